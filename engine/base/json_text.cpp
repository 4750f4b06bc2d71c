// The simdjson document of a large text: repeated keys and nesting checked, values read in place.
#include "engine/base/json_text.hpp"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_set>
#include <vector>

#include "engine/base/json_text_access.hpp"
#include "engine/platform/large_memory.hpp"

namespace clarova::json {

namespace dom = simdjson::dom;

struct TextDocument::Parsed {
  dom::document document;
};

namespace {

// The first key repeated inside one object, in the order of the text (the order in which
// parse_checked meets it). The depth is bounded by kMaxNesting, checked before parsing.
std::optional<std::string_view> repeated_key(dom::element value) {
  if (value.type() == dom::element_type::ARRAY) {
    for (dom::element item : dom::array(value))
      if (auto key = repeated_key(item)) return key;
    return std::nullopt;
  }
  if (value.type() != dom::element_type::OBJECT) return std::nullopt;
  const dom::object object(value);
  // Records hold a dozen members: comparing with the keys before is quicker than hashing.
  constexpr std::size_t kCompared = 24;
  std::array<std::string_view, kCompared> seen;
  std::unordered_set<std::string_view> many;
  std::size_t count = 0;
  for (const dom::key_value_pair member : object) {
    const std::string_view key = member.key;
    if (count < kCompared) {
      for (std::size_t i = 0; i < count; ++i)
        if (seen[i] == key) return key;
      seen[count] = key;
    } else {
      if (count == kCompared) many.insert(seen.begin(), seen.end());
      if (!many.insert(key).second) return key;
    }
    ++count;
    if (auto inner = repeated_key(member.value)) return inner;
  }
  return std::nullopt;
}

Json to_json_value(dom::element value) {
  switch (value.type()) {
    case dom::element_type::ARRAY: {
      Json out = Json::array();
      for (dom::element item : dom::array(value)) out.push_back(to_json_value(item));
      return out;
    }
    case dom::element_type::OBJECT: {
      Json out = Json::object();
      for (const dom::key_value_pair member : dom::object(value))
        out[std::string(member.key)] = to_json_value(member.value);
      return out;
    }
    case dom::element_type::INT64: {
      // Json keeps every integer written without a sign as unsigned.
      const std::int64_t number = std::int64_t(value);
      if (number >= 0) return Json(static_cast<std::uint64_t>(number));
      return Json(number);
    }
    case dom::element_type::UINT64: return Json(std::uint64_t(value));
    case dom::element_type::DOUBLE: return Json(double(value));
    case dom::element_type::STRING: return Json(std::string(std::string_view(value)));
    case dom::element_type::BOOL: return Json(bool(value));
    case dom::element_type::NULL_VALUE: break;
  }
  return Json(nullptr);
}

}  // namespace

bool TextValue::is_null() const { return TextAccess::element(*this).is_null(); }

bool TextValue::is_object() const { return TextAccess::element(*this).type() == dom::element_type::OBJECT; }

std::optional<TextValue> TextValue::member(std::string_view key) const {
  dom::object object;
  if (TextAccess::element(*this).get_object().get(object) != simdjson::SUCCESS) return std::nullopt;
  for (const dom::key_value_pair member : object)
    if (member.key == key) {
      if (member.value.is_null()) return std::nullopt;
      return TextAccess::value(member.value);
    }
  return std::nullopt;
}

std::optional<std::string_view> TextValue::string() const {
  std::string_view text;
  if (TextAccess::element(*this).get_string().get(text) != simdjson::SUCCESS) return std::nullopt;
  return text;
}

Json TextValue::to_json() const { return to_json_value(TextAccess::element(*this)); }

std::expected<TextDocument, ParseFailure> TextDocument::parse(std::string_view text) {
  // Nesting is bounded by the parser itself: it passes kMaxNesting - 1 levels of
  // containers that hold something, plus an empty one inside, so whatever it reads is
  // within kMaxNesting (a text at exactly kMaxNesting is left to parse_checked). The text
  // is scanned only to tell why a text was refused.
  const auto refused = [text] {
    return ParseFailure{nesting_within_limit(text) ? ParseFault::Syntax : ParseFault::TooDeep, {}};
  };
  auto parsed = std::make_unique<Parsed>();
  dom::element root;
  {
    // The parser's working memory goes with it; the document keeps only the values. Both
    // are sized for the text at once, as the parser would size them.
    constexpr std::size_t kSmallest = 32;
    const std::size_t length = text.size();
    const std::size_t capacity = std::max(length, kSmallest);
    dom::parser parser;
    if (parser.allocate(capacity, kMaxNesting) != simdjson::SUCCESS ||
        parsed->document.allocate(capacity) != simdjson::SUCCESS)
      return std::unexpected(refused());
    // Each buffer is at least as long as said here (structural indexes, values, strings).
    platform::prefer_huge_pages(parser.implementation->structural_indexes.get(), length * sizeof(std::uint32_t));
    platform::prefer_huge_pages(parsed->document.tape.get(), length * sizeof(std::uint64_t));
    platform::prefer_huge_pages(parsed->document.string_buf.get(), length);
    // The parser reads a little past the end of its text: a copy with room for that.
    std::unique_ptr<char[]> padded(new (std::nothrow) char[length + simdjson::SIMDJSON_PADDING]);
    if (!padded) return std::unexpected(refused());
    platform::prefer_huge_pages(padded.get(), length + simdjson::SIMDJSON_PADDING);
    std::memcpy(padded.get(), text.data(), length);
    std::memset(padded.get() + length, ' ', simdjson::SIMDJSON_PADDING);
    if (parser.parse_into_document(parsed->document, padded.get(), length, /*realloc_if_needed=*/false).get(root) !=
        simdjson::SUCCESS)
      return std::unexpected(refused());
  }
  if (auto key = repeated_key(root)) return std::unexpected(ParseFailure{ParseFault::RepeatedKey, std::string(*key)});
  return TextDocument(std::move(parsed));
}

TextDocument::TextDocument(std::unique_ptr<Parsed> parsed) : parsed_(std::move(parsed)) {}
TextDocument::TextDocument(TextDocument&&) noexcept = default;
TextDocument& TextDocument::operator=(TextDocument&&) noexcept = default;
TextDocument::~TextDocument() = default;

TextValue TextDocument::root() const { return TextAccess::value(parsed_->document.root()); }

std::expected<ReadText, ParseFailure> read_text(std::string_view text) {
  auto document = TextDocument::parse(text);
  if (document) return ReadText(std::move(*document));
  if (document.error().fault != ParseFault::Syntax) return std::unexpected(std::move(document.error()));
  auto parsed = parse_checked(text);
  if (!parsed) return std::unexpected(std::move(parsed.error()));
  return ReadText(std::move(*parsed));
}

}  // namespace clarova::json
