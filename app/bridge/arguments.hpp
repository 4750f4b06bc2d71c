// Reading a command's arguments from the JSON object the page sent. Keys are read
// exactly as named; unknown keys are ignored; an optional argument may be absent or
// null. Any failure is the bridge's own error (plain text), never an engine error.
// The transports hand over the request text itself (read_arguments, read_request): a
// text the fast parser reads is kept parsed, its small arguments become Json when a
// handler asks for them and its large records (an analysis, a plan) are read from the
// text by get_record, without a Json document of the whole request. An Arguments is used
// by one thread at a time (the handler's).
#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/bridge/answer.hpp"
#include "engine/base/json_text.hpp"

namespace clarova::app {

template <class T>
using Decoded = std::expected<T, BridgeError>;

class Arguments {
 public:
  // `object` must outlive the Arguments; a non-object reads as having no keys.
  explicit Arguments(const Json& object) : object_(&object) {}
  // The arguments in `object`, an object value of `text`, which they keep alive.
  Arguments(std::shared_ptr<const json::TextDocument> text, json::TextValue object);
  // Arguments that own their Json object.
  static Arguments owning(Json object);

  // The value under `key`, which must be present and not null.
  Decoded<const Json*> require(std::string_view key) const;
  // The value under `key`, or nullptr when absent or null.
  const Json* optional(std::string_view key) const;
  // Whether `key` is present and not null, its value left unread (it may be a large record).
  bool has(std::string_view key) const;
  // The whole object as Json (for the few callers that want it so, with small arguments).
  Json to_json() const;

  // From now on only the keys in `names` (which must outlive the Arguments) are read: any
  // other reads as absent, as if the page had not sent it. The dispatcher gives each
  // handler only the arguments its command declares, so that a name a handler reads
  // without declaring it fails the command's own tests.
  void accept_only(const std::vector<std::string_view>& names) { accepted_ = &names; }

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
  // A required argument holding a large record: read from the request text with
  // `from_text` (const json::TextValue&) → Result<T> when the arguments came as text,
  // else as get does with `from_json`. Both readers must refuse alike.
  template <class T, class TextReader, class JsonReader>
  Decoded<T> get_record(std::string_view key, TextReader from_text, JsonReader from_json) const {
    if (!text_) return get<T>(key, from_json);
    auto value = accepts(key) ? text_object_.member(key) : std::nullopt;
    if (!value) return std::unexpected(missing_argument(key));
    return convert<T>(key, from_text(*value));
  }

  Decoded<std::string> string(std::string_view key) const;
  Decoded<std::vector<std::string>> strings(std::string_view key) const;
  Decoded<std::uint64_t> u64(std::string_view key) const;
  Decoded<std::optional<std::uint32_t>> optional_u32(std::string_view key) const;

 private:
  // Whether `key` may be read (see accept_only).
  bool accepts(std::string_view key) const;

  template <class T, class R>
  static Decoded<T> convert(std::string_view key, R&& result) {
    if (!result) return std::unexpected(bad_argument(key, result.error().detail));
    return T(std::move(*result));
  }

  const Json* object_ = nullptr;
  std::shared_ptr<const Json> owned_;
  // When the arguments came as text: the parsed text, the object, and the values already
  // asked for as Json (kept so that the pointers handed out stay valid).
  std::shared_ptr<const json::TextDocument> text_;
  json::TextValue text_object_;
  mutable std::map<std::string, Json, std::less<>> converted_;
  const std::vector<std::string_view>* accepted_ = nullptr;  // null: every key
};

// Parses the argument text sent by the page: empty text is {}; anything but a JSON
// object, an object with a key given twice at any depth, or text nested deeper than
// json::kMaxNesting (checked before parsing) is refused.
Decoded<Json> parse_arguments(std::string_view text);

// The same refusals with the same texts as parse_arguments, the arguments kept as text
// when the fast parser reads it (else as the Json parse_arguments gives).
Decoded<Arguments> read_arguments(std::string_view text);

// A message of the window's page: {"command": name, "args": {…}}. The same refusals as
// parse_arguments for the text; a command that is missing or not a text is the missing
// argument "command"; args absent or null stand for {}, anything but an object is refused.
struct Request {
  std::string command;
  Arguments args;
};
Decoded<Request> read_request(std::string_view text);

}  // namespace clarova::app
