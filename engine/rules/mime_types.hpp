// The MIME type usually given to a file extension, from a fixed built-in table of a few
// hundred common types (documents, images, audio, video, archives, installers, code).
// Each extension has one entry, its most usual type. Pure lookup; any thread.
#pragma once

#include <optional>
#include <string_view>

namespace clarova {

// The MIME type of `lower_extension` (lower case, without the dot: "pdf"), or nullopt
// for an extension the table does not know. The caller lower-cases beforehand.
std::optional<std::string_view> mime_type_for(std::string_view lower_extension);

}  // namespace clarova
