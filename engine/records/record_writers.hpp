// The record writers, written once over any JSON sink: records_write.cpp runs them into
// Json documents (json::DocumentWriter), records_write_text.cpp straight into text
// (json::Writer), so both give every record's members in the same order with the same
// values. Each record's members are listed once, in its `write` below, in declaration
// order; a member's value is written by its type (`value`): texts, numbers and booleans
// as themselves, enumerations by their text, an absent optional as null, a list as an
// array, a pair as a two-item array, a record by its own `write`. Internal to
// engine/records.
//
// A Sink offers json::Writer's calls: begin_object() end_object() begin_array()
// end_array() key(name) string(text) number(u64 | i64 | u32) boolean(b) null().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/message.hpp"
#include "engine/records/records.hpp"

namespace clarova::record_writing {

// Every record's writer, declared before `value` calls them.
template <class Sink>
void write(Sink& w, const Risk& risk);
template <class Sink>
void write(Sink& w, const CategoryCount& count);
template <class Sink>
void write(Sink& w, const Location& l);
template <class Sink>
void write(Sink& w, const ScanEntry& e);
template <class Sink>
void write(Sink& w, const ScanSummary& s);
template <class Sink>
void write(Sink& w, const ScanResult& r);
template <class Sink>
void write(Sink& w, const PlanOptions& o);
template <class Sink>
void write(Sink& w, const PlanEntry& e);
template <class Sink>
void write(Sink& w, const Plan& p);

template <class T>
inline constexpr bool is_optional = false;
template <class T>
inline constexpr bool is_optional<std::optional<T>> = true;
template <class T>
inline constexpr bool is_list = false;
template <class T>
inline constexpr bool is_list<std::vector<T>> = true;
template <class T>
inline constexpr bool is_pair = false;
template <class A, class B>
inline constexpr bool is_pair<std::pair<A, B>> = true;

// One value, by its type.
template <class Sink, class T>
void value(Sink& w, const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    w.string(v);
  } else if constexpr (std::is_same_v<T, bool>) {
    w.boolean(v);
  } else if constexpr (std::is_same_v<T, std::uint64_t> || std::is_same_v<T, std::int64_t> ||
                       std::is_same_v<T, std::uint32_t>) {
    w.number(v);
  } else if constexpr (std::is_enum_v<T>) {
    w.string(to_text(v));
  } else if constexpr (is_optional<T>) {
    if (v) value(w, *v);
    else w.null();
  } else if constexpr (is_list<T>) {
    w.begin_array();
    for (const auto& item : v) value(w, item);
    w.end_array();
  } else if constexpr (is_pair<T>) {
    w.begin_array();
    value(w, v.first);
    value(w, v.second);
    w.end_array();
  } else if constexpr (std::is_same_v<T, Msg>) {
    write_json(w, v);
  } else {
    write(w, v);
  }
}

// One member of the open object.
template <class Sink, class T>
void member(Sink& w, std::string_view name, const T& v) {
  w.key(name);
  value(w, v);
}

// ---- the pieces of the records ---------------------------------------------------------

// Its text, or {"cloud-folder": provider}.
template <class Sink>
void write(Sink& w, const Risk& risk) {
  if (risk.kind != RiskKind::CloudFolder) {
    w.string(to_text(risk.kind));
    return;
  }
  w.begin_object();
  member(w, to_text(RiskKind::CloudFolder), risk.provider);
  w.end_object();
}

// [key, count, bytes].
template <class Sink>
void write(Sink& w, const CategoryCount& count) {
  w.begin_array();
  value(w, count.key);
  value(w, count.count);
  value(w, count.bytes);
  w.end_array();
}

// ---- the records ------------------------------------------------------------------------

template <class Sink>
void write(Sink& w, const Location& l) {
  w.begin_object();
  member(w, "id", l.id);
  member(w, "path", l.path);
  member(w, "label", l.label);
  member(w, "system_detected", l.system_detected);
  member(w, "exists", l.exists);
  member(w, "writable", l.writable);
  member(w, "risks", l.risks);
  w.end_object();
}

template <class Sink>
void write(Sink& w, const ScanEntry& e) {
  w.begin_object();
  member(w, "id", e.id);
  member(w, "path", e.path);
  member(w, "name", e.name);
  member(w, "parent", e.parent);
  member(w, "extension", e.extension);
  member(w, "mime", e.mime);
  member(w, "size", e.size);
  member(w, "modified_ms", e.modified_ms);
  member(w, "kind", e.kind);
  member(w, "category", e.category);
  member(w, "ignored", e.ignored);
  member(w, "risks", e.risks);
  member(w, "child_count", e.child_count);
  w.end_object();
}

template <class Sink>
void write(Sink& w, const ScanSummary& s) {
  w.begin_object();
  member(w, "files", s.files);
  member(w, "directories", s.directories);
  member(w, "ignored", s.ignored);
  member(w, "total_size", s.total_size);
  member(w, "sortable", s.sortable);
  member(w, "by_category", s.by_category);
  member(w, "duration_ms", s.duration_ms);
  member(w, "truncated_at", s.truncated_at);
  w.end_object();
}

template <class Sink>
void write(Sink& w, const ScanResult& r) {
  w.begin_object();
  member(w, "location", r.location);
  member(w, "entries", r.entries);
  member(w, "summary", r.summary);
  member(w, "warnings", r.warnings);
  w.end_object();
}

template <class Sink>
void write(Sink& w, const PlanOptions& o) {
  w.begin_object();
  member(w, "policy", o.policy);
  member(w, "destination_root", o.destination_root);
  member(w, "explicit_directories", o.explicit_directories);
  member(w, "max_selected", o.max_selected);
  member(w, "folder_names", o.folder_names);
  member(w, "folder_aliases", o.folder_aliases);
  member(w, "destinations", o.destinations);
  w.end_object();
}

template <class Sink>
void write(Sink& w, const PlanEntry& e) {
  w.begin_object();
  member(w, "id", e.id);
  member(w, "source", e.source);
  member(w, "destination", e.destination);
  member(w, "name", e.name);
  member(w, "final_name", e.final_name);
  member(w, "category", e.category);
  member(w, "size", e.size);
  member(w, "modified_ms", e.modified_ms);
  member(w, "kind", e.kind);
  member(w, "selected", e.selected);
  member(w, "collision", e.collision);
  member(w, "policy", e.policy);
  member(w, "matched_rule", e.matched_rule);
  member(w, "warnings", e.warnings);
  member(w, "blocked", e.blocked);
  w.end_object();
}

template <class Sink>
void write(Sink& w, const Plan& p) {
  w.begin_object();
  member(w, "id", p.id);
  member(w, "location_path", p.location_path);
  member(w, "destination_root", p.destination_root);
  member(w, "entries", p.entries);
  member(w, "blocked", p.blocked);
  member(w, "collisions", p.collisions);
  member(w, "total_size", p.total_size);
  member(w, "created_ms", p.created_ms);
  member(w, "limited_to", p.limited_to);
  member(w, "extra_roots", p.extra_roots);
  member(w, "kind", p.kind);
  w.end_object();
}

// The writer of a record as a callable, for json::document_of and the text writer.
inline constexpr auto write_record = [](auto& sink, const auto& record) { write(sink, record); };

}  // namespace clarova::record_writing
