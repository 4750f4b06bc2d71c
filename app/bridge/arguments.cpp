// A command's arguments read from the request text; large records straight from the text.
#include "app/bridge/arguments.hpp"

#include <algorithm>

#include "engine/base/json.hpp"

namespace clarova::app {

namespace {

// One refusal serves both the top-level value and a request's "args", so [] gets this text in
// either place.
const BridgeError kNotAnObject{"arguments illisibles : un objet JSON est attendu"};

// True for empty text as well, since the search then finds nothing; the four characters are the
// whitespace JSON allows.
bool blank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

BridgeError refusal(const json::ParseFailure& failure) {
  switch (failure.fault) {
    case json::ParseFault::TooDeep:
      return {"arguments illisibles : plus de " + std::to_string(json::kMaxNesting) + " niveaux imbriqués"};
    case json::ParseFault::RepeatedKey: return {"arguments illisibles : clé en double"};
    // Syntax leaves the switch for the general text below.
    case json::ParseFault::Syntax: break;
  }
  return {"arguments illisibles : JSON invalide"};
}

// The request text as the readers need it: parsed fast, or — when the fast parser does
// not read it — as parse_arguments reads it.
Decoded<json::ReadText> read_whole(std::string_view text) {
  auto read = json::read_text(text);
  if (!read) return std::unexpected(refusal(read.error()));
  return std::move(*read);
}

// The parsed text, shared with the Arguments that read from it.
std::shared_ptr<const json::TextDocument> shared(json::ReadText& read) {
  // std::get throws if the variant holds the Json fallback, so callers rule that case out with
  // get_if first.
  return std::make_shared<const json::TextDocument>(std::move(std::get<json::TextDocument>(read)));
}

}  // namespace

// object_ stays null here, which is why each reader tests text_ before it touches object_.
Arguments::Arguments(std::shared_ptr<const json::TextDocument> text, json::TextValue object)
    : text_(std::move(text)), text_object_(object) {}

Arguments Arguments::owning(Json object) {
  auto owned = std::make_shared<const Json>(std::move(object));
  // Borrows the heap object, not the parameter: object_ stays valid when the Arguments is moved,
  // because owned_ moves along with it.
  Arguments arguments(*owned);
  arguments.owned_ = std::move(owned);
  return arguments;
}

// Absent, null and undeclared keys all come back from optional as nullptr, so they share one
// refusal.
Decoded<const Json*> Arguments::require(std::string_view key) const {
  const Json* value = optional(key);
  if (value == nullptr) return std::unexpected(missing_argument(key));
  return value;
}

bool Arguments::accepts(std::string_view key) const {
  // No list means every key may be read, while an empty list lets none through.
  if (accepted_ == nullptr) return true;
  return std::ranges::find(*accepted_, key) != accepted_->end();
}

const Json* Arguments::optional(std::string_view key) const {
  // With create_check's names {"parent", "name"}, asking for "kind" gives nullptr even if the page
  // sent it.
  if (!accepts(key)) return nullptr;
  if (!text_) return json::optional(*object_, key);
  if (auto known = converted_.find(key); known != converted_.end()) return &known->second;
  auto value = text_object_.member(key);
  if (!value) return nullptr;
  // Converted once, then served from the map. Map nodes do not move on later insertions, so
  // pointers returned earlier hold. This const method writes to converted_, hence the one-thread
  // rule.
  return &converted_.emplace(std::string(key), value->to_json()).first->second;
}

bool Arguments::has(std::string_view key) const {
  if (!accepts(key)) return false;
  if (!text_) return json::optional(*object_, key) != nullptr;
  return text_object_.member(key).has_value();
}

// Does not consult accepts: keys outside the accepted names are included.
Json Arguments::to_json() const { return text_ ? text_object_.to_json() : *object_; }

Decoded<std::string> Arguments::string(std::string_view key) const { return get<std::string>(key, json::as_string); }

Decoded<std::vector<std::string>> Arguments::strings(std::string_view key) const {
  return get<std::vector<std::string>>(key, json::as_string_array);
}

Decoded<std::uint64_t> Arguments::u64(std::string_view key) const { return get<std::uint64_t>(key, json::as_u64); }

// Only an absent or null value gives nullopt; one that as_u32 refuses is still an error.
Decoded<std::optional<std::uint32_t>> Arguments::optional_u32(std::string_view key) const {
  return get_optional<std::uint32_t>(key, json::as_u32);
}

Decoded<Json> parse_arguments(std::string_view text) {
  if (blank(text)) return Json::object();
  auto value = json::parse_checked(text);
  if (!value) return std::unexpected(refusal(value.error()));
  if (!value->is_object()) return std::unexpected(kNotAnObject);
  return std::move(*value);
}

Decoded<Arguments> read_arguments(std::string_view text) {
  if (blank(text)) return Arguments::owning(Json::object());
  auto read = read_whole(text);
  if (!read) return std::unexpected(read.error());
  if (Json* fallback = std::get_if<Json>(&*read)) {
    if (!fallback->is_object()) return std::unexpected(kNotAnObject);
    return Arguments::owning(std::move(*fallback));
  }
  auto document = shared(*read);
  // Taken before document is moved into the Arguments, as the pointer is null afterwards.
  const json::TextValue root = document->root();
  if (!root.is_object()) return std::unexpected(kNotAnObject);
  return Arguments(std::move(document), root);
}

Decoded<Request> read_request(std::string_view text) {
  // Unlike read_arguments, blank text cannot stand for {} here, since a message has to name a
  // command.
  if (blank(text)) return std::unexpected(missing_argument("command"));
  auto read = read_whole(text);
  if (!read) return std::unexpected(read.error());
  if (const Json* envelope = std::get_if<Json>(&*read)) {
    if (!envelope->is_object()) return std::unexpected(kNotAnObject);
    const Json* command = json::optional(*envelope, "command");
    if (command == nullptr || !command->is_string()) return std::unexpected(missing_argument("command"));
    const Json* args = json::optional(*envelope, "args");
    if (args != nullptr && !args->is_object()) return std::unexpected(kNotAnObject);
    // The envelope is const, so the args object is copied out of it before it goes.
    return Request{command->get<std::string>(), Arguments::owning(args != nullptr ? *args : Json::object())};
  }
  auto document = shared(*read);
  const json::TextValue root = document->root();
  if (!root.is_object()) return std::unexpected(kNotAnObject);
  const auto command = root.member("command");
  // An absent command and one that is not a text both leave name empty and meet the same refusal.
  const auto name = command ? command->string() : std::nullopt;
  if (!name) return std::unexpected(missing_argument("command"));
  const auto args = root.member("args");
  // Nothing points into the document here, so it is released on return.
  if (!args) return Request{std::string(*name), Arguments::owning(Json::object())};
  if (!args->is_object()) return std::unexpected(kNotAnObject);
  // The Arguments shares the whole message's document, not just the args part, and keeps it until
  // released.
  return Request{std::string(*name), Arguments(std::move(document), *args)};
}

}  // namespace clarova::app
