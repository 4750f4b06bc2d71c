// The record readers, written once over any JSON value type: records_read.cpp runs them on
// Json documents, records_read_text.cpp on the values of a parsed text (json::TextDocument),
// so both refuse exactly the same inputs with exactly the same texts. Nothing here throws:
// every fault (missing member, wrong type, unknown enumeration text, negative or oversized
// number) becomes an Invalid error naming the member by its full position, such as
// "entries[3].kind"; the first fault in the order the members are declared is the one
// reported. Internal to engine/records.
//
// A Node type (cheap to copy, default-constructible) offers:
//   is_null() is_object() is_array() is_string() is_bool()
//   string() → std::string_view           when is_string()
//   boolean() → bool                      when is_bool()
//   unsigned_value(std::uint64_t&) → bool  true for an integer stored as unsigned
//   signed_value(std::int64_t&) → bool     true for an integer stored as signed
//   size() → std::size_t                  items of an array, members of an object
//   item(k) → Node                        when is_array() and k < size()
//   for_each_item(f), for_each_member(f)  f(Node) or f(std::string_view key, Node), in order
// Integers without a fraction or exponent are stored as one of the two integer kinds; any
// other number as neither (a fraction is never an integer, as with Json).
#pragma once

#include <array>
#include <cassert>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/json.hpp"
#include "engine/duplicates/duplicate_report.hpp"
#include "engine/platform/large_memory.hpp"
#include "engine/records/records.hpp"

namespace clarova::record_reading {

// A position in the record, turned into text only when an error names it:
// "" + "kind" → "kind"; "entries" + 3 → "entries[3]"; "entries[3]" + "kind" → "entries[3].kind".
// A Where refers to its parent: it lives no longer than the parent's.
class Where {
 public:
  // The top of a record: "" or the name a reader gives its value ("risk").
  explicit Where(std::string_view top = {}) : name_(top) {}

  Where member(std::string_view name) const { return Where(this, Kind::Member, name, 0); }
  Where item(std::size_t index) const { return Where(this, Kind::Item, {}, index); }

  std::string text() const {
    switch (kind_) {
      case Kind::Top: break;
      case Kind::Member: {
        std::string parent = parent_->text();
        if (parent.empty()) return std::string(name_);
        return parent + "." + std::string(name_);
      }
      case Kind::Item: return parent_->text() + "[" + std::to_string(index_) + "]";
    }
    return std::string(name_);
  }
  // The position, or `record` for the top of an unnamed record.
  std::string text_or(std::string_view record) const {
    std::string out = text();
    return out.empty() ? std::string(record) : out;
  }

 private:
  enum class Kind { Top, Member, Item };
  Where(const Where* parent, Kind kind, std::string_view name, std::size_t index)
      : parent_(parent), kind_(kind), name_(name), index_(index) {}

  const Where* parent_ = nullptr;
  Kind kind_ = Kind::Top;
  std::string_view name_;
  std::size_t index_ = 0;
};

// The value type T of a reader (const Node&, const Where&) → Result<T>.
template <class Read, class Node>
using ReadValue = typename std::invoke_result_t<Read, const Node&, const Where&>::value_type;

// ---- values ----------------------------------------------------------------------------

inline constexpr auto as_string = [](const auto& v, const Where& at) -> Result<std::string> {
  if (!v.is_string()) return fail(json::type_error(at.text(), "un texte"));
  return std::string(v.string());
};

inline constexpr auto as_u64 = [](const auto& v, const Where& at) -> Result<std::uint64_t> {
  std::uint64_t u = 0;
  if (v.unsigned_value(u)) return u;
  std::int64_t i = 0;
  if (v.signed_value(i) && i >= 0) return static_cast<std::uint64_t>(i);
  return fail(json::type_error(at.text(), "un entier positif"));
};

inline constexpr auto as_i64 = [](const auto& v, const Where& at) -> Result<std::int64_t> {
  std::uint64_t u = 0;
  if (v.unsigned_value(u)) {
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return fail(json::type_error(at.text(), "un entier de 64 bits"));
    return static_cast<std::int64_t>(u);
  }
  std::int64_t i = 0;
  if (v.signed_value(i)) return i;
  return fail(json::type_error(at.text(), "un entier"));
};

inline constexpr auto as_u32 = [](const auto& v, const Where& at) -> Result<std::uint32_t> {
  auto value = as_u64(v, at);
  if (!value) return fail(std::move(value.error()));
  if (*value > std::numeric_limits<std::uint32_t>::max())
    return fail(json::type_error(at.text(), "un entier de 32 bits"));
  return static_cast<std::uint32_t>(*value);
};

inline constexpr auto as_bool = [](const auto& v, const Where& at) -> Result<bool> {
  if (!v.is_bool()) return fail(json::type_error(at.text(), "un booléen"));
  return v.boolean();
};

inline constexpr auto as_string_array = [](const auto& v, const Where& at) -> Result<std::vector<std::string>> {
  if (!v.is_array()) return fail(json::type_error(at.text(), "un tableau de textes"));
  std::vector<std::string> out;
  out.reserve(v.size());
  bool all_texts = true;
  v.for_each_item([&](const auto& item) {
    if (!item.is_string()) return all_texts = false;
    out.emplace_back(item.string());
    return true;
  });
  if (!all_texts) return fail(json::type_error(at.text(), "un tableau de textes"));
  return out;
};

// An enumeration read through its table's lookup (text → optional value).
template <class Lookup>
auto enumeration(Lookup lookup) {
  return [lookup](const auto& v,
                  const Where& at) -> Result<typename std::invoke_result_t<Lookup, std::string_view>::value_type> {
    if (!v.is_string()) return fail(json::type_error(at.text(), "un texte"));
    if (auto found = lookup(v.string())) return *found;
    return fail(json::unknown_value_error(at.text(), v.string()));
  };
}

inline const auto read_entry_kind = enumeration(entry_kind_of);
inline const auto read_ignore_reason = enumeration(ignore_reason_of);
inline const auto read_policy = enumeration(collision_policy_of);
inline const auto read_operation_kind = enumeration(operation_kind_of);

// ---- objects ---------------------------------------------------------------------------

// Reads the members of one JSON object, declared up front in the order the record reads
// them: the reader asks for each member once, in exactly that order (each request takes
// the next declared slot). Members absent or null are absent; unknown members are
// ignored. A member that cannot be read leaves the default value; the first error is kept
// and the members after it are not read, so a record reader reads every member and checks
// once at the end.
template <class Node, std::size_t N>
class Members {
 public:
  // `record` names the object in the error when it is not one and sits at the top.
  Members(const Node& object, const Where& where, std::string_view record, const std::array<std::string_view, N>& names)
      : where_(where), names_(names) {
    if (!object.is_object()) {
      note(json::type_error(where.text_or(record), "un objet"));
      return;
    }
    std::size_t expected = 0;  // members usually come in the declared order
    object.for_each_member([&](std::string_view key, const Node& value) {
      const std::size_t slot = expected < N && names_[expected] == key ? expected : index_of(key);
      if (slot < N) {
        slots_[slot] = value;
        present_[slot] = !value.is_null();
        expected = slot + 1;
      }
      return true;
    });
  }

  // A member that must be present and not null.
  template <class Read>
  ReadValue<Read, Node> required(std::string_view member, Read read) {
    const std::size_t slot = next_slot(member);
    if (error_ || slot == N) return {};
    if (!present_[slot]) {
      note(json::missing_error(where_.member(member).text()));
      return {};
    }
    return take(slots_[slot], member, read);
  }

  // A member that may be omitted or null.
  template <class Read>
  std::optional<ReadValue<Read, Node>> optional(std::string_view member, Read read) {
    const std::size_t slot = next_slot(member);
    if (error_ || slot == N || !present_[slot]) return std::nullopt;
    return take(slots_[slot], member, read);
  }

  // A member that may be omitted or null, standing then for the empty value.
  template <class Read>
  ReadValue<Read, Node> or_empty(std::string_view member, Read read) {
    return optional(member, read).value_or(ReadValue<Read, Node>{});
  }

  template <class T>
  Result<T> finish(T record) {
    if (error_) return fail(std::move(*error_));
    return record;
  }

 private:
  // The slot of a key met in the object; N for a key the record does not read.
  std::size_t index_of(std::string_view key) const {
    for (std::size_t i = 0; i < N; ++i)
      if (names_[i] == key) return i;
    return N;
  }

  // The slot of the member the reader asks for: the next one declared. A reader that asks
  // for more members than declared gets N (read as absent), never a slot past the arrays.
  std::size_t next_slot([[maybe_unused]] std::string_view member) {
    assert(asked_ < N && names_[asked_] == member && "members are read once each, in declared order");
    return asked_ < N ? asked_++ : N;
  }

  template <class Read>
  ReadValue<Read, Node> take(const Node& value, std::string_view member, Read read) {
    auto result = read(value, where_.member(member));
    if (!result) {
      note(std::move(result.error()));
      return {};
    }
    return std::move(*result);
  }

  void note(EngineError error) {
    if (!error_) error_ = std::move(error);
  }

  const Where& where_;
  const std::array<std::string_view, N>& names_;
  std::array<Node, N> slots_{};
  std::array<bool, N> present_{};
  std::size_t asked_ = 0;  // the members the reader has asked for so far
  std::optional<EngineError> error_;
};

template <class Node, std::size_t N>
Members(const Node&, const Where&, std::string_view, const std::array<std::string_view, N>&) -> Members<Node, N>;

// A reader of a JSON array whose items are read by `read_item`; the first bad item fails it.
template <class ReadItem>
auto list_of(ReadItem read_item) {
  return [read_item](const auto& v, const Where& at) {
    using Node = std::remove_cvref_t<decltype(v)>;
    using Item = ReadValue<ReadItem, Node>;
    Result<std::vector<Item>> out = std::vector<Item>();
    if (!v.is_array()) return Result<std::vector<Item>>(fail(json::type_error(at.text(), "un tableau")));
    out->reserve(v.size());
    platform::prefer_huge_pages(out->data(), out->capacity() * sizeof(Item));
    std::size_t index = 0;
    v.for_each_item([&](const Node& item) {
      auto read = read_item(item, at.item(index++));
      if (!read) {
        out = fail(std::move(read.error()));
        return false;
      }
      out->push_back(std::move(*read));
      return true;
    });
    return out;
  };
}

// ---- the pieces of the records ---------------------------------------------------------

// A message: {"code", "params": [[name, value]...], "text"}. Its faults name the inner
// member, followed by the message's position: "… « params » … (dans « blocked »)".
template <class Node>
Result<Msg> read_msg(const Node& v, const Where& at) {
  if (!v.is_object()) return fail(json::type_error(at.text(), "un message"));
  std::optional<Node> code, params, text;
  v.for_each_member([&](std::string_view key, const Node& value) {
    std::optional<Node>* slot = key == "code" ? &code : key == "params" ? &params : key == "text" ? &text : nullptr;
    if (slot != nullptr) *slot = value.is_null() ? std::nullopt : std::optional<Node>(value);
    return true;
  });
  const auto within = [&](const EngineError& error) {
    return EngineError::invalid(error.detail + " (dans « " + at.text() + " »)");
  };
  Msg msg;
  const Where top;
  if (!code) return fail(within(json::missing_error("code")));
  auto code_text = as_string(*code, top.member("code"));
  if (!code_text) return fail(within(code_text.error()));
  msg.code = std::move(*code_text);
  if (!params) return fail(within(json::missing_error("params")));
  if (!params->is_array()) return fail(within(json::type_error("params", "un tableau")));
  bool pairs = true;
  params->for_each_item([&](const Node& pair) {
    if (!pair.is_array() || pair.size() != 2 || !pair.item(0).is_string() || !pair.item(1).is_string())
      return pairs = false;
    msg.params.emplace_back(pair.item(0).string(), pair.item(1).string());
    return true;
  });
  if (!pairs) return fail(within(json::type_error("params", "une liste de paires de textes")));
  if (!text) return fail(within(json::missing_error("text")));
  auto text_value = as_string(*text, top.member("text"));
  if (!text_value) return fail(within(text_value.error()));
  msg.text = std::move(*text_value);
  return msg;
}

inline constexpr auto read_msg_at = [](const auto& v, const Where& at) { return read_msg(v, at); };

// A risk: its text, or {"cloud-folder": provider}.
template <class Node>
Result<Risk> read_risk(const Node& v, const Where& at) {
  constexpr std::string_view kExpected = "un risque : un texte ou {\"cloud-folder\": fournisseur}";
  if (v.is_string()) {
    const std::string_view text = v.string();
    for (RiskKind kind :
         {RiskKind::ExternalVolume, RiskKind::ReadOnlyLocation, RiskKind::LargeDirectory, RiskKind::RecentlyModified})
      if (to_text(kind) == text) return Risk{kind, {}};
    return fail(json::unknown_value_error(at.text(), text));
  }
  if (!v.is_object() || v.size() != 1) return fail(json::type_error(at.text(), kExpected));
  const std::string_view cloud = to_text(RiskKind::CloudFolder);
  Result<Risk> out = fail(json::type_error(at.text(), kExpected));
  v.for_each_member([&](std::string_view key, const Node& value) {
    if (key != cloud) {
      out = fail(json::unknown_value_error(at.text(), key));
      return false;
    }
    auto provider = as_string(value, at.member(cloud));
    if (!provider) out = fail(std::move(provider.error()));
    else out = Risk::cloud(std::move(*provider));
    return false;
  });
  return out;
}

inline constexpr auto read_risk_at = [](const auto& v, const Where& at) { return read_risk(v, at); };

// [first, second], two texts.
inline constexpr auto read_text_pair = [](const auto& v,
                                          const Where& at) -> Result<std::pair<std::string, std::string>> {
  if (!v.is_array() || v.size() != 2 || !v.item(0).is_string() || !v.item(1).is_string())
    return fail(json::type_error(at.text(), "une paire de textes"));
  return std::pair{std::string(v.item(0).string()), std::string(v.item(1).string())};
};

// [category key, [folder names...]].
inline constexpr auto read_alias = [](const auto& v,
                                      const Where& at) -> Result<std::pair<std::string, std::vector<std::string>>> {
  if (!v.is_array() || v.size() != 2 || !v.item(0).is_string())
    return fail(json::type_error(at.text(), "une paire [catégorie, noms de dossiers]"));
  auto names = as_string_array(v.item(1), at.item(1));
  if (!names) return fail(std::move(names.error()));
  return std::pair{std::string(v.item(0).string()), std::move(*names)};
};

// [key, count, bytes].
inline constexpr auto read_category_count = [](const auto& v, const Where& at) -> Result<CategoryCount> {
  if (!v.is_array() || v.size() != 3 || !v.item(0).is_string())
    return fail(json::type_error(at.text(), "un triplet [catégorie, nombre, octets]"));
  auto count = as_u64(v.item(1), at.item(1));
  if (!count) return fail(std::move(count.error()));
  auto bytes = as_u64(v.item(2), at.item(2));
  if (!bytes) return fail(std::move(bytes.error()));
  return CategoryCount{std::string(v.item(0).string()), *count, *bytes};
};

// [path, size, modified_ms]: a file offered to the duplicate search.
inline constexpr auto read_duplicate_candidate = [](const auto& v, const Where& at) -> Result<DuplicateCandidate> {
  if (!v.is_array() || v.size() != 3)
    return fail(json::type_error(at.text(), "un tableau de trois valeurs [chemin, taille, date]"));
  auto path = as_string(v.item(0), at.item(0));
  if (!path) return fail(std::move(path.error()));
  auto size = as_u64(v.item(1), at.item(1));
  if (!size) return fail(std::move(size.error()));
  auto modified = as_i64(v.item(2), at.item(2));
  if (!modified) return fail(std::move(modified.error()));
  return DuplicateCandidate{std::move(*path), *size, *modified};
};

// ---- the records ------------------------------------------------------------------------

inline constexpr std::array<std::string_view, 7> kLocationMembers = {"id",     "path",     "label", "system_detected",
                                                                     "exists", "writable", "risks"};
inline constexpr std::array<std::string_view, 13> kScanEntryMembers = {
    "id",          "path", "name",     "parent",  "extension", "mime",       "size",
    "modified_ms", "kind", "category", "ignored", "risks",     "child_count"};
inline constexpr std::array<std::string_view, 8> kSummaryMembers = {
    "files", "directories", "ignored", "total_size", "sortable", "by_category", "duration_ms", "truncated_at"};
inline constexpr std::array<std::string_view, 4> kScanMembers = {"location", "entries", "summary", "warnings"};
inline constexpr std::array<std::string_view, 7> kOptionsMembers = {
    "policy",       "destination_root", "explicit_directories", "max_selected",
    "folder_names", "folder_aliases",   "destinations"};
inline constexpr std::array<std::string_view, 15> kPlanEntryMembers = {
    "id",   "source",   "destination", "name",   "final_name",   "category", "size",   "modified_ms",
    "kind", "selected", "collision",   "policy", "matched_rule", "warnings", "blocked"};
inline constexpr std::array<std::string_view, 11> kPlanMembers = {
    "id",         "location_path", "destination_root", "entries",     "blocked", "collisions",
    "total_size", "created_ms",    "limited_to",       "extra_roots", "kind"};

template <class Node>
Result<Location> read_location(const Node& v, const Where& at) {
  Members m(v, at, "location", kLocationMembers);
  Location l;
  l.id = m.required("id", as_string);
  l.path = m.required("path", as_string);
  l.label = m.required("label", as_string);
  l.system_detected = m.required("system_detected", as_bool);
  l.exists = m.required("exists", as_bool);
  l.writable = m.required("writable", as_bool);
  l.risks = m.required("risks", list_of(read_risk_at));
  return m.finish(std::move(l));
}

template <class Node>
Result<ScanEntry> read_scan_entry(const Node& v, const Where& at) {
  Members m(v, at, "entry", kScanEntryMembers);
  ScanEntry e;
  e.id = m.required("id", as_string);
  e.path = m.required("path", as_string);
  e.name = m.required("name", as_string);
  e.parent = m.required("parent", as_string);
  e.extension = m.optional("extension", as_string);
  e.mime = m.optional("mime", as_string);
  e.size = m.required("size", as_u64);
  e.modified_ms = m.required("modified_ms", as_i64);
  e.kind = m.required("kind", read_entry_kind);
  e.category = m.optional("category", as_string);
  e.ignored = m.optional("ignored", read_ignore_reason);
  e.risks = m.required("risks", list_of(read_risk_at));
  e.child_count = m.optional("child_count", as_u64);
  return m.finish(std::move(e));
}

template <class Node>
Result<ScanSummary> read_scan_summary(const Node& v, const Where& at) {
  Members m(v, at, "summary", kSummaryMembers);
  ScanSummary s;
  s.files = m.required("files", as_u64);
  s.directories = m.required("directories", as_u64);
  s.ignored = m.required("ignored", as_u64);
  s.total_size = m.required("total_size", as_u64);
  s.sortable = m.required("sortable", as_u64);
  s.by_category = m.required("by_category", list_of(read_category_count));
  s.duration_ms = m.required("duration_ms", as_u64);
  s.truncated_at = m.optional("truncated_at", as_u64);
  return m.finish(std::move(s));
}

template <class Node>
Result<ScanResult> read_scan_result(const Node& v, const Where& at) {
  Members m(v, at, "scan", kScanMembers);
  ScanResult r;
  r.location = m.required("location", [](const Node& n, const Where& w) { return read_location(n, w); });
  r.entries = m.required("entries", list_of([](const Node& n, const Where& w) { return read_scan_entry(n, w); }));
  r.summary = m.required("summary", [](const Node& n, const Where& w) { return read_scan_summary(n, w); });
  r.warnings = m.required("warnings", list_of(read_msg_at));
  return m.finish(std::move(r));
}

template <class Node>
Result<PlanOptions> read_plan_options(const Node& v, const Where& at) {
  Members m(v, at, "options", kOptionsMembers);
  PlanOptions o;
  o.policy = m.required("policy", read_policy);
  o.destination_root = m.optional("destination_root", as_string);
  o.explicit_directories = m.required("explicit_directories", as_string_array);
  o.max_selected = m.optional("max_selected", as_u32);
  o.folder_names = m.or_empty("folder_names", list_of(read_text_pair));
  o.folder_aliases = m.or_empty("folder_aliases", list_of(read_alias));
  o.destinations = m.or_empty("destinations", list_of(read_text_pair));
  return m.finish(std::move(o));
}

template <class Node>
Result<PlanEntry> read_plan_entry(const Node& v, const Where& at) {
  Members m(v, at, "entry", kPlanEntryMembers);
  PlanEntry e;
  e.id = m.required("id", as_string);
  e.source = m.required("source", as_string);
  e.destination = m.required("destination", as_string);
  e.name = m.required("name", as_string);
  e.final_name = m.required("final_name", as_string);
  e.category = m.required("category", as_string);
  e.size = m.required("size", as_u64);
  e.modified_ms = m.required("modified_ms", as_i64);
  e.kind = m.required("kind", read_entry_kind);
  e.selected = m.required("selected", as_bool);
  e.collision = m.required("collision", as_bool);
  e.policy = m.required("policy", read_policy);
  e.matched_rule = m.optional("matched_rule", as_string);
  e.warnings = m.required("warnings", list_of(read_msg_at));
  e.blocked = m.optional("blocked", read_msg_at);
  return m.finish(std::move(e));
}

template <class Node>
Result<Plan> read_plan(const Node& v, const Where& at) {
  Members m(v, at, "plan", kPlanMembers);
  const auto entries = list_of([](const Node& n, const Where& w) { return read_plan_entry(n, w); });
  Plan p;
  p.id = m.required("id", as_string);
  p.location_path = m.required("location_path", as_string);
  p.destination_root = m.required("destination_root", as_string);
  p.entries = m.required("entries", entries);
  p.blocked = m.required("blocked", entries);
  p.collisions = m.required("collisions", as_u64);
  p.total_size = m.required("total_size", as_u64);
  p.created_ms = m.required("created_ms", as_i64);
  p.limited_to = m.optional("limited_to", as_u32);
  p.extra_roots = m.or_empty("extra_roots", as_string_array);
  p.kind = m.optional("kind", read_operation_kind);
  return m.finish(std::move(p));
}

}  // namespace clarova::record_reading
