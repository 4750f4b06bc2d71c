// Readable failure output for the engine's values in GoogleTest messages.
#pragma once

#include <ostream>

#include "engine/base/error.hpp"
#include "engine/base/message.hpp"

namespace clarova {

[[maybe_unused]] inline void PrintTo(const Msg& msg, std::ostream* out) {
  *out << msg.code << " \"" << msg.text << '"';
}

[[maybe_unused]] inline void PrintTo(const EngineError& error, std::ostream* out) {
  *out << error.code() << " \"" << error.detail << '"';
}

}  // namespace clarova
