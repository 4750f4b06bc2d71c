// Large JSON texts read fast: a TextDocument parses a text once (with simdjson) into a
// read-only document whose values readers walk in place, without building a Json
// document — for the records of tens of thousands of items that front ends send back.
// It is as strict as json::parse_checked: nesting beyond kMaxNesting and a key repeated
// inside one object are refused. The fast parser refuses a few texts that json::parse
// reads (integers beyond 64 bits, a leading byte-order mark): those fail with
// ParseFault::Syntax, and a caller that must read exactly what json::parse reads then
// reads the text with json::parse_checked: read_text below does both.
// A document is immutable once parsed: any number of threads may read it at once.
#pragma once

#include <array>
#include <cstddef>
#include <expected>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

#include "engine/base/json.hpp"

namespace clarova::json {

class TextDocument;

// One value of a TextDocument, valid while the document lives. Readers of records look
// inside it (json_text_access.hpp); other code asks for what is below.
class TextValue {
 public:
  TextValue() = default;

  bool is_null() const;
  bool is_object() const;
  // The member `key` of an object; nullopt when it is absent or null or this is not an
  // object (the rule of json::optional).
  std::optional<TextValue> member(std::string_view key) const;
  // The text of a string value; nullopt for any other value.
  std::optional<std::string_view> string() const;
  // The value as a Json document: what json::parse gives for its text.
  Json to_json() const;

 private:
  friend struct TextAccess;
  // The parser's own handle on the value (a document and a position), kept opaque so that
  // only the readers' sources include the parser.
  alignas(8) std::array<std::byte, 16> handle_{};
};

class TextDocument {
 public:
  // Parses `text` (the text is copied: it need not outlive the document).
  static std::expected<TextDocument, ParseFailure> parse(std::string_view text);

  TextDocument(TextDocument&&) noexcept;
  TextDocument& operator=(TextDocument&&) noexcept;
  ~TextDocument();

  TextValue root() const;

 private:
  struct Parsed;
  explicit TextDocument(std::unique_ptr<Parsed> parsed);
  std::unique_ptr<Parsed> parsed_;
};

// A whole text from outside, for readers that must read exactly what json::parse_checked
// reads: a TextDocument when the fast parser reads it, else (a text only json::parse
// reads: a byte-order mark, an integer beyond 64 bits) the Json parse_checked gives. The
// refusals are parse_checked's.
using ReadText = std::variant<TextDocument, Json>;
std::expected<ReadText, ParseFailure> read_text(std::string_view text);

}  // namespace clarova::json
