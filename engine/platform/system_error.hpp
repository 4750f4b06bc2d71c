// Turning a failed system call's errno into an EngineError: not found, permission
// denied and already exists get their own variants, everything else is Io. The detail
// is the system's description of the failure.
#pragma once

#include "engine/error.hpp"

namespace clarova::platform {

EngineError error_from_errno(int err);
// The system's description of errno `err` ("No such file or directory").
std::string describe_errno(int err);

}  // namespace clarova::platform
