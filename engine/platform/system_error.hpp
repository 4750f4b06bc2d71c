// Turning a failed system call's errno into an EngineError: not found, permission
// denied and already exists get their own variants, everything else is Io. The detail
// is a short French description of the failure, like every text of the engine: the
// system's own (strerror) is English and would show inside French messages.
#pragma once

#include "engine/base/error.hpp"

namespace clarova::platform {

EngineError error_from_errno(int err);
// The French description of errno `err` ("fichier ou dossier introuvable"); a value
// without its own text gives "erreur système n° {err}".
std::string describe_errno(int err);

}  // namespace clarova::platform
