// EngineError: the one failure value every engine operation may return.
// Each variant but Cancelled carries a detail (a path, a short French explanation or the
// system's description). Results are std::expected<T, EngineError>; nothing is thrown.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace clarova {

using Json = nlohmann::ordered_json;

enum class ErrorKind {
  NotFound,
  OutsideScope,
  DestinationOccupied,
  SourceChanged,
  PermissionDenied,
  Io,
  Db,
  Cancelled,
  Invalid,
};

struct EngineError {
  ErrorKind kind;
  std::string detail;  // always empty for Cancelled

  static EngineError not_found(std::string detail) { return {ErrorKind::NotFound, std::move(detail)}; }
  static EngineError outside_scope(std::string detail) { return {ErrorKind::OutsideScope, std::move(detail)}; }
  static EngineError occupied(std::string detail) { return {ErrorKind::DestinationOccupied, std::move(detail)}; }
  static EngineError source_changed(std::string detail) { return {ErrorKind::SourceChanged, std::move(detail)}; }
  static EngineError permission_denied(std::string detail) { return {ErrorKind::PermissionDenied, std::move(detail)}; }
  static EngineError io(std::string detail) { return {ErrorKind::Io, std::move(detail)}; }
  static EngineError db(std::string detail) { return {ErrorKind::Db, std::move(detail)}; }
  static EngineError cancelled() { return {ErrorKind::Cancelled, {}}; }
  static EngineError invalid(std::string detail) { return {ErrorKind::Invalid, std::move(detail)}; }

  // Stable code such as "moteur.notFound".
  std::string_view code() const;
  // The French display text with the detail substituted.
  std::string display() const;

  bool operator==(const EngineError&) const = default;
};

template <class T>
using Result = std::expected<T, EngineError>;
using Status = std::expected<void, EngineError>;

inline std::unexpected<EngineError> fail(EngineError error) { return std::unexpected(std::move(error)); }

// {"code", "detail", "text"} in that order.
Json to_json(const EngineError& error);

}  // namespace clarova
