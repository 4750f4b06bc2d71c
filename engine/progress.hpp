// Progress of a long operation, reported item by item to whoever watches it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include "engine/error.hpp"
namespace clarova {
struct ProgressEvent { std::string phase; std::uint64_t current = 0; std::uint64_t total = 0; std::string label; bool operator==(const ProgressEvent&) const = default; };
Json to_json(const ProgressEvent& event);   // {"phase","current","total","label"}
using ProgressSink = std::function<void(const ProgressEvent&)>;   // may be empty
}
