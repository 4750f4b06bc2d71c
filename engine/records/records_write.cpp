// Writing the engine records as JSON: every member in declaration order, optional
// members as null, so a front end always finds the same shape.
#include "engine/base/json.hpp"
#include "engine/records/records.hpp"

namespace clarova {
namespace {

Json text_pairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
  Json out = Json::array();
  for (const auto& [first, second] : pairs) out.push_back(Json::array({first, second}));
  return out;
}

Json messages(const std::vector<Msg>& msgs) {
  Json out = Json::array();
  for (const Msg& msg : msgs) out.push_back(to_json(msg));
  return out;
}

Json plan_entries(const std::vector<PlanEntry>& entries) {
  Json out = Json::array();
  for (const PlanEntry& entry : entries) out.push_back(to_json(entry));
  return out;
}

Json strings(const std::vector<std::string>& values) {
  Json out = Json::array();
  for (const std::string& value : values) out.push_back(value);
  return out;
}

}  // namespace

Json to_json(const Risk& risk) {
  if (risk.kind == RiskKind::CloudFolder) {
    Json out = Json::object();
    out["cloud-folder"] = risk.provider;
    return out;
  }
  return Json(to_text(risk.kind));
}

Json to_json(const std::vector<Risk>& risks) {
  Json out = Json::array();
  for (const Risk& risk : risks) out.push_back(to_json(risk));
  return out;
}

Json to_json(const Location& location) {
  Json out = Json::object();
  out["id"] = location.id;
  out["path"] = location.path;
  out["label"] = location.label;
  out["system_detected"] = location.system_detected;
  out["exists"] = location.exists;
  out["writable"] = location.writable;
  out["risks"] = to_json(location.risks);
  return out;
}

Json to_json(const ScanEntry& entry) {
  Json out = Json::object();
  out["id"] = entry.id;
  out["path"] = entry.path;
  out["name"] = entry.name;
  out["parent"] = entry.parent;
  out["extension"] = json::or_null(entry.extension);
  out["mime"] = json::or_null(entry.mime);
  out["size"] = entry.size;
  out["modified_ms"] = entry.modified_ms;
  out["kind"] = to_text(entry.kind);
  out["category"] = json::or_null(entry.category);
  out["ignored"] = entry.ignored ? Json(to_text(*entry.ignored)) : Json(nullptr);
  out["risks"] = to_json(entry.risks);
  out["child_count"] = json::or_null(entry.child_count);
  return out;
}

Json to_json(const ScanSummary& summary) {
  Json by_category = Json::array();
  for (const CategoryCount& c : summary.by_category) by_category.push_back(Json::array({c.key, c.count, c.bytes}));
  Json out = Json::object();
  out["files"] = summary.files;
  out["directories"] = summary.directories;
  out["ignored"] = summary.ignored;
  out["total_size"] = summary.total_size;
  out["sortable"] = summary.sortable;
  out["by_category"] = std::move(by_category);
  out["duration_ms"] = summary.duration_ms;
  out["truncated_at"] = json::or_null(summary.truncated_at);
  return out;
}

Json to_json(const ScanResult& result) {
  Json entries = Json::array();
  for (const ScanEntry& entry : result.entries) entries.push_back(to_json(entry));
  Json out = Json::object();
  out["location"] = to_json(result.location);
  out["entries"] = std::move(entries);
  out["summary"] = to_json(result.summary);
  out["warnings"] = messages(result.warnings);
  return out;
}

Json to_json(const PlanOptions& options) {
  Json aliases = Json::array();
  for (const auto& [key, names] : options.folder_aliases) aliases.push_back(Json::array({key, strings(names)}));
  Json out = Json::object();
  out["policy"] = to_text(options.policy);
  out["destination_root"] = json::or_null(options.destination_root);
  out["explicit_directories"] = strings(options.explicit_directories);
  out["max_selected"] = json::or_null(options.max_selected);
  out["folder_names"] = text_pairs(options.folder_names);
  out["folder_aliases"] = std::move(aliases);
  out["destinations"] = text_pairs(options.destinations);
  return out;
}

Json to_json(const PlanEntry& entry) {
  Json out = Json::object();
  out["id"] = entry.id;
  out["source"] = entry.source;
  out["destination"] = entry.destination;
  out["name"] = entry.name;
  out["final_name"] = entry.final_name;
  out["category"] = entry.category;
  out["size"] = entry.size;
  out["modified_ms"] = entry.modified_ms;
  out["kind"] = to_text(entry.kind);
  out["selected"] = entry.selected;
  out["collision"] = entry.collision;
  out["policy"] = to_text(entry.policy);
  out["matched_rule"] = json::or_null(entry.matched_rule);
  out["warnings"] = messages(entry.warnings);
  out["blocked"] = entry.blocked ? to_json(*entry.blocked) : Json(nullptr);
  return out;
}

Json to_json(const Plan& plan) {
  Json out = Json::object();
  out["id"] = plan.id;
  out["location_path"] = plan.location_path;
  out["destination_root"] = plan.destination_root;
  out["entries"] = plan_entries(plan.entries);
  out["blocked"] = plan_entries(plan.blocked);
  out["collisions"] = plan.collisions;
  out["total_size"] = plan.total_size;
  out["created_ms"] = plan.created_ms;
  out["limited_to"] = json::or_null(plan.limited_to);
  out["extra_roots"] = strings(plan.extra_roots);
  out["kind"] = plan.kind ? Json(std::string(to_text(*plan.kind))) : Json(nullptr);
  return out;
}

}  // namespace clarova
