// Writing the large records straight to JSON text: the same members, order and values as
// their to_json, through json::Writer, so that a front end receives exactly the bytes
// json::dump(to_json(record)) would give, without the Json document in between.
#include "engine/base/json_writer.hpp"
#include "engine/platform/large_memory.hpp"
#include "engine/records/records.hpp"

namespace clarova {
namespace {

using json::Writer;

void write_strings(Writer& w, const std::vector<std::string>& values) {
  w.begin_array();
  for (const std::string& value : values) w.string(value);
  w.end_array();
}

void write_msg(Writer& w, const Msg& msg) {
  w.begin_object();
  w.key("code");
  w.string(msg.code);
  w.key("params");
  w.begin_array();
  for (const auto& [name, value] : msg.params) {
    w.begin_array();
    w.string(name);
    w.string(value);
    w.end_array();
  }
  w.end_array();
  w.key("text");
  w.string(msg.text);
  w.end_object();
}

void write_msgs(Writer& w, const std::vector<Msg>& msgs) {
  w.begin_array();
  for (const Msg& msg : msgs) write_msg(w, msg);
  w.end_array();
}

void write_risks(Writer& w, const std::vector<Risk>& risks) {
  w.begin_array();
  for (const Risk& risk : risks) {
    if (risk.kind == RiskKind::CloudFolder) {
      w.begin_object();
      w.key(to_text(RiskKind::CloudFolder));
      w.string(risk.provider);
      w.end_object();
    } else {
      w.string(to_text(risk.kind));
    }
  }
  w.end_array();
}

void write_location(Writer& w, const Location& l) {
  w.begin_object();
  w.key("id");
  w.string(l.id);
  w.key("path");
  w.string(l.path);
  w.key("label");
  w.string(l.label);
  w.key("system_detected");
  w.boolean(l.system_detected);
  w.key("exists");
  w.boolean(l.exists);
  w.key("writable");
  w.boolean(l.writable);
  w.key("risks");
  write_risks(w, l.risks);
  w.end_object();
}

void write_scan_entry(Writer& w, const ScanEntry& e) {
  w.begin_object();
  w.key("id");
  w.string(e.id);
  w.key("path");
  w.string(e.path);
  w.key("name");
  w.string(e.name);
  w.key("parent");
  w.string(e.parent);
  w.key("extension");
  w.optional_string(e.extension);
  w.key("mime");
  w.optional_string(e.mime);
  w.key("size");
  w.number(e.size);
  w.key("modified_ms");
  w.number(e.modified_ms);
  w.key("kind");
  w.string(to_text(e.kind));
  w.key("category");
  w.optional_string(e.category);
  w.key("ignored");
  if (e.ignored) w.string(to_text(*e.ignored));
  else w.null();
  w.key("risks");
  write_risks(w, e.risks);
  w.key("child_count");
  w.optional_number(e.child_count);
  w.end_object();
}

void write_scan_summary(Writer& w, const ScanSummary& s) {
  w.begin_object();
  w.key("files");
  w.number(s.files);
  w.key("directories");
  w.number(s.directories);
  w.key("ignored");
  w.number(s.ignored);
  w.key("total_size");
  w.number(s.total_size);
  w.key("sortable");
  w.number(s.sortable);
  w.key("by_category");
  w.begin_array();
  for (const CategoryCount& c : s.by_category) {
    w.begin_array();
    w.string(c.key);
    w.number(c.count);
    w.number(c.bytes);
    w.end_array();
  }
  w.end_array();
  w.key("duration_ms");
  w.number(s.duration_ms);
  w.key("truncated_at");
  w.optional_number(s.truncated_at);
  w.end_object();
}

void write_text_pairs(Writer& w, const std::vector<std::pair<std::string, std::string>>& pairs) {
  w.begin_array();
  for (const auto& [first, second] : pairs) {
    w.begin_array();
    w.string(first);
    w.string(second);
    w.end_array();
  }
  w.end_array();
}

void write_plan_options(Writer& w, const PlanOptions& o) {
  w.begin_object();
  w.key("policy");
  w.string(to_text(o.policy));
  w.key("destination_root");
  w.optional_string(o.destination_root);
  w.key("explicit_directories");
  write_strings(w, o.explicit_directories);
  w.key("max_selected");
  w.optional_number(o.max_selected);
  w.key("folder_names");
  write_text_pairs(w, o.folder_names);
  w.key("folder_aliases");
  w.begin_array();
  for (const auto& [key, names] : o.folder_aliases) {
    w.begin_array();
    w.string(key);
    write_strings(w, names);
    w.end_array();
  }
  w.end_array();
  w.key("destinations");
  write_text_pairs(w, o.destinations);
  w.end_object();
}

void write_plan_entry(Writer& w, const PlanEntry& e) {
  w.begin_object();
  w.key("id");
  w.string(e.id);
  w.key("source");
  w.string(e.source);
  w.key("destination");
  w.string(e.destination);
  w.key("name");
  w.string(e.name);
  w.key("final_name");
  w.string(e.final_name);
  w.key("category");
  w.string(e.category);
  w.key("size");
  w.number(e.size);
  w.key("modified_ms");
  w.number(e.modified_ms);
  w.key("kind");
  w.string(to_text(e.kind));
  w.key("selected");
  w.boolean(e.selected);
  w.key("collision");
  w.boolean(e.collision);
  w.key("policy");
  w.string(to_text(e.policy));
  w.key("matched_rule");
  w.optional_string(e.matched_rule);
  w.key("warnings");
  write_msgs(w, e.warnings);
  w.key("blocked");
  if (e.blocked) write_msg(w, *e.blocked);
  else w.null();
  w.end_object();
}

void write_plan_entries(Writer& w, const std::vector<PlanEntry>& entries) {
  w.begin_array();
  for (const PlanEntry& entry : entries) write_plan_entry(w, entry);
  w.end_array();
}

void write_plan(Writer& w, const Plan& p) {
  w.begin_object();
  w.key("id");
  w.string(p.id);
  w.key("location_path");
  w.string(p.location_path);
  w.key("destination_root");
  w.string(p.destination_root);
  w.key("entries");
  write_plan_entries(w, p.entries);
  w.key("blocked");
  write_plan_entries(w, p.blocked);
  w.key("collisions");
  w.number(p.collisions);
  w.key("total_size");
  w.number(p.total_size);
  w.key("created_ms");
  w.number(p.created_ms);
  w.key("limited_to");
  w.optional_number(p.limited_to);
  w.key("extra_roots");
  write_strings(w, p.extra_roots);
  w.key("kind");
  if (p.kind) w.string(to_text(*p.kind));
  else w.null();
  w.end_object();
}

// Room for the whole text at once: the strings, what the members around them take, and a
// margin for escapes. Growing a string of megabytes copies it into fresh memory, which
// costs more than the writing itself.
std::size_t text_size_hint(const Msg& m) {
  std::size_t size = 40 + m.code.size() + m.text.size();
  for (const auto& [name, value] : m.params) size += 8 + name.size() + value.size();
  return size;
}

std::size_t text_size_hint(const ScanEntry& e) {
  std::size_t size = 260 + e.id.size() + e.path.size() + e.name.size() + e.parent.size() +
                     e.extension.value_or("").size() + e.mime.value_or("").size() + e.category.value_or("").size();
  for (const Risk& risk : e.risks) size += 24 + risk.provider.size();
  return size;
}

std::size_t text_size_hint(const PlanEntry& e) {
  std::size_t size = 300 + e.id.size() + e.source.size() + e.destination.size() + e.name.size() +
                     e.final_name.size() + e.category.size() + e.matched_rule.value_or("").size();
  for (const Msg& msg : e.warnings) size += text_size_hint(msg);
  if (e.blocked) size += text_size_hint(*e.blocked);
  return size;
}

template <class Item>
std::size_t text_size_hint(const std::vector<Item>& items) {
  std::size_t size = 0;
  for (const Item& item : items) size += text_size_hint(item);
  return size + size / 8;
}

std::size_t text_size_hint(const ScanResult& r) {
  return 4096 + text_size_hint(r.entries) + text_size_hint(r.warnings);
}

template <class Record, class Write>
std::string text_of(const Record& record, int indent, json::NonAscii non_ascii, std::size_t hint, Write write) {
  std::string out;
  out.reserve(indent >= 0 ? hint * 2 : hint);
  platform::prefer_huge_pages(out.data(), out.capacity());
  Writer writer(out, indent, non_ascii);
  write(writer, record);
  return out;
}

}  // namespace

std::string to_json_text(const ScanResult& result, int indent, json::NonAscii non_ascii) {
  return text_of(result, indent, non_ascii, text_size_hint(result), [](Writer& w, const ScanResult& r) {
    w.begin_object();
    w.key("location");
    write_location(w, r.location);
    w.key("entries");
    w.begin_array();
    for (const ScanEntry& entry : r.entries) write_scan_entry(w, entry);
    w.end_array();
    w.key("summary");
    write_scan_summary(w, r.summary);
    w.key("warnings");
    write_msgs(w, r.warnings);
    w.end_object();
  });
}

std::string to_json_text(const Plan& plan, int indent, json::NonAscii non_ascii) {
  std::size_t hint = 4096 + text_size_hint(plan.entries) + text_size_hint(plan.blocked);
  for (const std::string& root : plan.extra_roots) hint += 8 + root.size();
  return text_of(plan, indent, non_ascii, hint, write_plan);
}

std::string to_json_text(const PlanOptions& options, int indent, json::NonAscii non_ascii) {
  return text_of(options, indent, non_ascii, 256, write_plan_options);
}

}  // namespace clarova
