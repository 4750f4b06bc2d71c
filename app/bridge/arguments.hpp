// Reading a command's arguments from the JSON object the page sent. Keys are read
// exactly as named; unknown keys are ignored; an optional argument may be absent or
// null. Any failure is the bridge's own error (plain text), never an engine error.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/bridge/answer.hpp"

namespace clarova::app {

template <class T>
using Decoded = std::expected<T, BridgeError>;

class Arguments {
 public:
  // `object` must outlive the Arguments; a non-object reads as having no keys.
  explicit Arguments(const Json& object) : object_(object) {}

  // The value under `key`, which must be present and not null.
  Decoded<const Json*> require(std::string_view key) const;
  // The value under `key`, or nullptr when absent or null.
  const Json* optional(std::string_view key) const;

  // Decodes a required argument with an engine reader (const Json&, key) → Result<T>;
  // the reader's error detail becomes the bridge text.
  template <class T, class Reader>
  Decoded<T> get(std::string_view key, Reader read) const {
    auto value = require(key);
    if (!value) return std::unexpected(value.error());
    return convert<T>(key, read(**value, key));
  }
  // The same for an optional argument: nullopt when absent or null.
  template <class T, class Reader>
  Decoded<std::optional<T>> get_optional(std::string_view key, Reader read) const {
    const Json* value = optional(key);
    if (value == nullptr) return std::optional<T>();
    auto decoded = convert<T>(key, read(*value, key));
    if (!decoded) return std::unexpected(decoded.error());
    return std::optional<T>(std::move(*decoded));
  }

  Decoded<std::string> string(std::string_view key) const;
  Decoded<std::vector<std::string>> strings(std::string_view key) const;
  Decoded<std::uint64_t> u64(std::string_view key) const;
  Decoded<std::optional<std::uint32_t>> optional_u32(std::string_view key) const;

 private:
  template <class T, class R>
  static Decoded<T> convert(std::string_view key, R&& result) {
    if (!result) return std::unexpected(bad_argument(key, result.error().detail));
    return T(std::move(*result));
  }

  const Json& object_;
};

// Parses the argument text sent by the page: empty text is {}; anything but a JSON
// object, an object with a key given twice at any depth, or text nested deeper than
// json::kMaxNesting (checked before parsing) is refused.
Decoded<Json> parse_arguments(std::string_view text);

}  // namespace clarova::app
