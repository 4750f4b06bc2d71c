// The refusal of a path because of a symbolic link: the one error every layer gives when a
// path is, or is reached through, a link that may lead out of the folders the user chose
// (the scope checks, the folders opened without links, a move that meets a link). Kept
// beside the error kinds so that the platform layer and the layers above it share it.
#pragma once

#include <string_view>

#include "engine/base/error.hpp"

namespace clarova {

// OutsideScope "{path} (lien symbolique)".
EngineError through_link_error(std::string_view path);

}  // namespace clarova
