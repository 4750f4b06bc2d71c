// Reading the engine records from JSON sent back by a front end. Nothing here throws:
// every fault (missing member, wrong type, unknown enumeration text, negative or
// oversized number) becomes an Invalid error naming the member by its full position,
// such as "entries[3].kind", so the user can be told what was wrong.
#include <type_traits>

#include "engine/base/json.hpp"
#include "engine/records/records.hpp"

namespace clarova {
namespace {

// "entries" + 3 → "entries[3]"; "" + "kind" → "kind"; "entries[3]" + "kind" → "entries[3].kind".
std::string item_name(std::string_view list, std::size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

std::string member_name(std::string_view where, std::string_view member) {
  if (where.empty()) return std::string(member);
  return std::string(where) + "." + std::string(member);
}

// The value type T of a reader returning Result<T>.
template <class Read>
using ReadValue = typename std::invoke_result_t<Read, const Json&, std::string_view>::value_type;

// Reads the members of one JSON object. A member that cannot be read leaves the
// default value and its error is kept; the first error is the one reported, so a
// record reader reads every member and checks once at the end.
class Members {
 public:
  // `where` is the object's position ("" at the top); `record` names it when at the top.
  Members(const Json& object, std::string_view where, std::string_view record) : object_(object), where_(where) {
    if (!object.is_object()) note(json::type_error(where.empty() ? record : where, "un objet"));
  }

  // A member that must be present and not null.
  template <class Read>
  ReadValue<Read> required(std::string_view member, Read read) {
    const Json* value = json::optional(object_, member);
    if (value == nullptr) {
      note(json::missing_error(member_name(where_, member)));
      return {};
    }
    return take(*value, member, read);
  }

  // A member that may be omitted or null.
  template <class Read>
  std::optional<ReadValue<Read>> optional(std::string_view member, Read read) {
    const Json* value = json::optional(object_, member);
    if (value == nullptr) return std::nullopt;
    return take(*value, member, read);
  }

  // A member that may be omitted or null, standing then for the empty value.
  template <class Read>
  ReadValue<Read> or_empty(std::string_view member, Read read) {
    return optional(member, read).value_or(ReadValue<Read>{});
  }

  const std::optional<EngineError>& error() const { return error_; }

 private:
  template <class Read>
  ReadValue<Read> take(const Json& value, std::string_view member, Read read) {
    auto result = read(value, member_name(where_, member));
    if (!result) {
      note(std::move(result.error()));
      return {};
    }
    return std::move(*result);
  }

  void note(EngineError error) {
    if (!error_) error_ = std::move(error);
  }

  const Json& object_;
  std::string where_;
  std::optional<EngineError> error_;
};

// A reader of a JSON array whose items are read by `read_item`.
template <class ReadItem>
auto list_of(ReadItem read_item) {
  return [read_item](const Json& value, std::string_view where) -> Result<std::vector<ReadValue<ReadItem>>> {
    if (!value.is_array()) return fail(json::type_error(where, "un tableau"));
    std::vector<ReadValue<ReadItem>> out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      auto item = read_item(value[i], item_name(where, i));
      if (!item) return fail(std::move(item.error()));
      out.push_back(std::move(*item));
    }
    return out;
  };
}

// A message inside a record; its own reader names only its inner member, so the
// position is added to the detail.
Result<Msg> read_msg(const Json& value, std::string_view where) {
  if (!value.is_object()) return fail(json::type_error(where, "un message"));
  auto msg = msg_from_json(value);
  if (!msg) return fail(EngineError::invalid(msg.error().detail + " (dans « " + std::string(where) + " »)"));
  return msg;
}

Result<Risk> read_risk(const Json& value, std::string_view where) {
  constexpr std::string_view kExpected = "un risque : un texte ou {\"cloud-folder\": fournisseur}";
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    for (RiskKind kind : {RiskKind::ExternalVolume, RiskKind::ReadOnlyLocation, RiskKind::LargeDirectory,
                          RiskKind::RecentlyModified})
      if (to_text(kind) == text) return Risk{kind, {}};
    return fail(json::unknown_value_error(where, text));
  }
  if (!value.is_object()) return fail(json::type_error(where, kExpected));
  const std::string_view cloud = to_text(RiskKind::CloudFolder);
  if (value.size() != 1) return fail(json::type_error(where, kExpected));
  const auto member = value.begin();
  if (member.key() != cloud) return fail(json::unknown_value_error(where, member.key()));
  auto provider = json::as_string(member.value(), member_name(where, cloud));
  if (!provider) return fail(std::move(provider.error()));
  return Risk::cloud(std::move(*provider));
}

// [first, second], two texts.
Result<std::pair<std::string, std::string>> read_text_pair(const Json& value, std::string_view where) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_string() || !value[1].is_string())
    return fail(json::type_error(where, "une paire de textes"));
  return std::pair{value[0].get<std::string>(), value[1].get<std::string>()};
}

// [category key, [folder names...]].
Result<std::pair<std::string, std::vector<std::string>>> read_alias(const Json& value, std::string_view where) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_string())
    return fail(json::type_error(where, "une paire [catégorie, noms de dossiers]"));
  auto names = json::as_string_array(value[1], item_name(where, 1));
  if (!names) return fail(std::move(names.error()));
  return std::pair{value[0].get<std::string>(), std::move(*names)};
}

// [key, count, bytes].
Result<CategoryCount> read_category_count(const Json& value, std::string_view where) {
  if (!value.is_array() || value.size() != 3 || !value[0].is_string())
    return fail(json::type_error(where, "un triplet [catégorie, nombre, octets]"));
  auto count = json::as_u64(value[1], item_name(where, 1));
  if (!count) return fail(std::move(count.error()));
  auto bytes = json::as_u64(value[2], item_name(where, 2));
  if (!bytes) return fail(std::move(bytes.error()));
  return CategoryCount{value[0].get<std::string>(), *count, *bytes};
}

template <class T>
Result<T> finish(const Members& members, T record) {
  if (members.error()) return fail(*members.error());
  return record;
}

Result<Location> read_location(const Json& value, std::string_view where) {
  Members m(value, where, "location");
  Location l;
  l.id = m.required("id", json::as_string);
  l.path = m.required("path", json::as_string);
  l.label = m.required("label", json::as_string);
  l.system_detected = m.required("system_detected", json::as_bool);
  l.exists = m.required("exists", json::as_bool);
  l.writable = m.required("writable", json::as_bool);
  l.risks = m.required("risks", list_of(read_risk));
  return finish(m, std::move(l));
}

Result<ScanEntry> read_scan_entry(const Json& value, std::string_view where) {
  Members m(value, where, "entry");
  ScanEntry e;
  e.id = m.required("id", json::as_string);
  e.path = m.required("path", json::as_string);
  e.name = m.required("name", json::as_string);
  e.parent = m.required("parent", json::as_string);
  e.extension = m.optional("extension", json::as_string);
  e.mime = m.optional("mime", json::as_string);
  e.size = m.required("size", json::as_u64);
  e.modified_ms = m.required("modified_ms", json::as_i64);
  e.kind = m.required("kind", entry_kind_from);
  e.category = m.optional("category", json::as_string);
  e.ignored = m.optional("ignored", ignore_reason_from);
  e.risks = m.required("risks", list_of(read_risk));
  e.child_count = m.optional("child_count", json::as_u64);
  return finish(m, std::move(e));
}

Result<ScanSummary> read_scan_summary(const Json& value, std::string_view where) {
  Members m(value, where, "summary");
  ScanSummary s;
  s.files = m.required("files", json::as_u64);
  s.directories = m.required("directories", json::as_u64);
  s.ignored = m.required("ignored", json::as_u64);
  s.total_size = m.required("total_size", json::as_u64);
  s.sortable = m.required("sortable", json::as_u64);
  s.by_category = m.required("by_category", list_of(read_category_count));
  s.duration_ms = m.required("duration_ms", json::as_u64);
  s.truncated_at = m.optional("truncated_at", json::as_u64);
  return finish(m, std::move(s));
}

Result<ScanResult> read_scan_result(const Json& value, std::string_view where) {
  Members m(value, where, "scan");
  ScanResult r;
  r.location = m.required("location", read_location);
  r.entries = m.required("entries", list_of(read_scan_entry));
  r.summary = m.required("summary", read_scan_summary);
  r.warnings = m.required("warnings", list_of(read_msg));
  return finish(m, std::move(r));
}

Result<PlanOptions> read_plan_options(const Json& value, std::string_view where) {
  Members m(value, where, "options");
  PlanOptions o;
  o.policy = m.required("policy", collision_policy_from);
  o.destination_root = m.optional("destination_root", json::as_string);
  o.explicit_directories = m.required("explicit_directories", json::as_string_array);
  o.max_selected = m.optional("max_selected", json::as_u32);
  o.folder_names = m.or_empty("folder_names", list_of(read_text_pair));
  o.folder_aliases = m.or_empty("folder_aliases", list_of(read_alias));
  o.destinations = m.or_empty("destinations", list_of(read_text_pair));
  return finish(m, std::move(o));
}

Result<PlanEntry> read_plan_entry(const Json& value, std::string_view where) {
  Members m(value, where, "entry");
  PlanEntry e;
  e.id = m.required("id", json::as_string);
  e.source = m.required("source", json::as_string);
  e.destination = m.required("destination", json::as_string);
  e.name = m.required("name", json::as_string);
  e.final_name = m.required("final_name", json::as_string);
  e.category = m.required("category", json::as_string);
  e.size = m.required("size", json::as_u64);
  e.modified_ms = m.required("modified_ms", json::as_i64);
  e.kind = m.required("kind", entry_kind_from);
  e.selected = m.required("selected", json::as_bool);
  e.collision = m.required("collision", json::as_bool);
  e.policy = m.required("policy", collision_policy_from);
  e.matched_rule = m.optional("matched_rule", json::as_string);
  e.warnings = m.required("warnings", list_of(read_msg));
  e.blocked = m.optional("blocked", read_msg);
  return finish(m, std::move(e));
}

Result<Plan> read_plan(const Json& value, std::string_view where) {
  Members m(value, where, "plan");
  Plan p;
  p.id = m.required("id", json::as_string);
  p.location_path = m.required("location_path", json::as_string);
  p.destination_root = m.required("destination_root", json::as_string);
  p.entries = m.required("entries", list_of(read_plan_entry));
  p.blocked = m.required("blocked", list_of(read_plan_entry));
  p.collisions = m.required("collisions", json::as_u64);
  p.total_size = m.required("total_size", json::as_u64);
  p.created_ms = m.required("created_ms", json::as_i64);
  p.limited_to = m.optional("limited_to", json::as_u32);
  p.extra_roots = m.or_empty("extra_roots", json::as_string_array);
  return finish(m, std::move(p));
}

}  // namespace

Result<Risk> risk_from_json(const Json& json) { return read_risk(json, "risk"); }
Result<Location> location_from_json(const Json& json) { return read_location(json, ""); }
Result<ScanEntry> scan_entry_from_json(const Json& json) { return read_scan_entry(json, ""); }
Result<ScanSummary> scan_summary_from_json(const Json& json) { return read_scan_summary(json, ""); }
Result<ScanResult> scan_result_from_json(const Json& json) { return read_scan_result(json, ""); }
Result<PlanOptions> plan_options_from_json(const Json& json) { return read_plan_options(json, ""); }
Result<PlanEntry> plan_entry_from_json(const Json& json) { return read_plan_entry(json, ""); }
Result<Plan> plan_from_json(const Json& json) { return read_plan(json, ""); }

}  // namespace clarova
