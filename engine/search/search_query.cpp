// The search records as JSON: the query read from a front end, the hits and result
// written back in member order, and the payload of one batch event.
#include "engine/base/json.hpp"
#include "engine/search/search.hpp"

namespace clarova {

namespace {

// Assigns the value read for a member, or keeps the first error met.
template <class T>
void take(Result<T> read, T& into, std::optional<EngineError>& error) {
  // On failure `into` keeps its value, and an error already held is not replaced, so the order of
  // the calls decides which one is reported.
  if (!read) {
    if (!error) error = std::move(read.error());
    return;
  }
  into = std::move(*read);
}

// Separates two cases that both lack a value: a failed read records its error, while an empty
// optional leaves `into` at the default set by SearchQuery.
template <class T>
void take_or_default(Result<std::optional<T>> read, T& into, std::optional<EngineError>& error) {
  if (!read) {
    if (!error) error = std::move(read.error());
    return;
  }
  // The first dereference unwraps the Result, the second the optional inside it.
  if (*read) into = std::move(**read);
}

// A null pointer stands for a member that is omitted or null. That gives a successful, empty
// optional, whereas a value of the wrong type gives an error, so the caller can tell the two
// apart.
Result<std::optional<bool>> optional_bool(const Json& object, std::string_view member) {
  const Json* value = json::optional(object, member);
  if (value == nullptr) return std::optional<bool>();
  auto read = json::as_bool(*value, member);
  if (!read) return fail(read.error());
  return std::optional<bool>(*read);
}

// An empty optional means the member was not given; an array with no entries comes back as a
// present, empty vector.
Result<std::optional<std::vector<std::string>>> optional_strings(const Json& object, std::string_view member) {
  const Json* value = json::optional(object, member);
  if (value == nullptr) return std::optional<std::vector<std::string>>();
  auto read = json::as_string_array(*value, member);
  if (!read) return fail(read.error());
  return std::optional<std::vector<std::string>>(std::move(*read));
}

Result<std::optional<EntryKind>> optional_kind(const Json& object, std::string_view member) {
  const Json* value = json::optional(object, member);
  if (value == nullptr) return std::optional<EntryKind>();
  auto read = entry_kind_from(*value, member);
  // The error is wrapped again because the Result read here and the one returned hold different
  // value types.
  if (!read) return fail(read.error());
  return std::optional<EntryKind>(*read);
}

// Keeps the order of the hits; an empty vector is written as an empty array, not as null.
Json hits_json(const std::vector<SearchHit>& hits) {
  Json array = Json::array();
  for (const SearchHit& hit : hits) array.push_back(to_json(hit));
  return array;
}

}  // namespace

Result<SearchQuery> search_query_from_json(const Json& json) {
  // Rejected before any member is looked up, since the reads below need an object.
  if (!json.is_object()) return fail(json::type_error("query", "un objet"));
  SearchQuery query;
  // Shared by all the reads below, which go on after a failure. If "roots" is missing and
  // "min_size" has the wrong type, the error for "roots" is returned, being read first.
  std::optional<EngineError> error;
  take_or_default(json::get_optional_string(json, "text"), query.text, error);
  // Uses the plain `take` with a non-optional read, so leaving this member out is an error rather
  // than a default.
  take(json::get_string_array(json, "roots"), query.roots, error);
  take(optional_kind(json, "kind"), query.kind, error);
  take_or_default(optional_strings(json, "extensions"), query.extensions, error);
  // The target is itself an optional, so an absent bound is stored as empty and within_bounds
  // skips it.
  take(json::get_optional_i64(json, "modified_after_ms"), query.modified_after_ms, error);
  take(json::get_optional_i64(json, "modified_before_ms"), query.modified_before_ms, error);
  take(json::get_optional_u64(json, "min_size"), query.min_size, error);
  take(json::get_optional_u64(json, "max_size"), query.max_size, error);
  // When omitted, the field stays at kDefaultMaxResults, 2000.
  take_or_default(json::get_optional_u32(json, "max_results"), query.max_results, error);
  take_or_default(optional_bool(json, "include_hidden"), query.include_hidden, error);
  // A query filled only in part never leaves the function.
  if (error) return fail(std::move(*error));
  return query;
}

// Writes unset filters as null instead of leaving them out; search_query_from_json reads null as
// not given.
Json to_json(const SearchQuery& query) {
  Json json = Json::object();
  json["text"] = query.text;
  json["roots"] = query.roots;
  // Both branches are made Json because the conditional operator needs a common type.
  json["kind"] = query.kind ? Json(to_text(*query.kind)) : Json(nullptr);
  json["extensions"] = query.extensions;
  json["modified_after_ms"] = json::or_null(query.modified_after_ms);
  json["modified_before_ms"] = json::or_null(query.modified_before_ms);
  json["min_size"] = json::or_null(query.min_size);
  json["max_size"] = json::or_null(query.max_size);
  json["max_results"] = query.max_results;
  json["include_hidden"] = query.include_hidden;
  return json;
}

Json to_json(const SearchHit& hit) {
  Json json = Json::object();
  json["path"] = hit.path;
  json["name"] = hit.name;
  json["parent"] = hit.parent;
  json["kind"] = to_text(hit.kind);
  json["size"] = hit.size;
  json["modified_ms"] = hit.modified_ms;
  return json;
}

Json to_json(const SearchResult& result) {
  Json json = Json::object();
  json["hits"] = hits_json(result.hits);
  json["scanned"] = result.scanned;
  json["truncated"] = result.truncated;
  json["cancelled"] = result.cancelled;
  json["duration_ms"] = result.duration_ms;
  return json;
}

// Carries what a BatchCallback receives, plus the id; the truncated and cancelled flags and the
// duration are written only with a SearchResult.
Json search_event_json(std::uint64_t id, const std::vector<SearchHit>& hits, std::uint64_t scanned) {
  Json json = Json::object();
  json["id"] = id;
  json["hits"] = hits_json(hits);
  json["scanned"] = scanned;
  return json;
}

}  // namespace clarova
