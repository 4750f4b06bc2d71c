#include "engine/rules/rules.hpp"

#include "engine/base/json.hpp"

namespace clarova {

Json to_json(const Rule& rule) {
  Json conditions = Json::array();
  for (const Condition& condition : rule.conditions) conditions.push_back(to_json(condition));
  Json json = Json::object();
  json["id"] = rule.id;
  json["name"] = rule.name;
  json["enabled"] = rule.enabled;
  json["priority"] = rule.priority;
  json["match_all"] = rule.match_all;
  json["conditions"] = std::move(conditions);
  json["category"] = rule.category;
  json["builtin"] = rule.builtin;
  return json;
}

Json to_json(const std::vector<Rule>& rules) {
  Json json = Json::array();
  for (const Rule& rule : rules) json.push_back(to_json(rule));
  return json;
}

Result<Rule> rule_from_json(const Json& json) {
  if (!json.is_object()) return fail(json::type_error("règle", "un objet"));
  Rule rule;
  auto id = json::get_string(json, "id");
  if (!id) return fail(id.error());
  rule.id = std::move(*id);
  auto name = json::get_string(json, "name");
  if (!name) return fail(name.error());
  rule.name = std::move(*name);
  auto enabled = json::get_bool(json, "enabled");
  if (!enabled) return fail(enabled.error());
  rule.enabled = *enabled;
  auto priority = json::get_i32(json, "priority");
  if (!priority) return fail(priority.error());
  rule.priority = *priority;
  auto match_all = json::get_bool(json, "match_all");
  if (!match_all) return fail(match_all.error());
  rule.match_all = *match_all;

  auto conditions = json::require(json, "conditions");
  if (!conditions) return fail(conditions.error());
  if (!(*conditions)->is_array()) return fail(json::type_error("conditions", "un tableau d'objets"));
  for (const Json& item : **conditions) {
    auto condition = condition_from_json(item);
    if (!condition) return fail(condition.error());
    rule.conditions.push_back(std::move(*condition));
  }

  auto category = json::get_string(json, "category");
  if (!category) return fail(category.error());
  rule.category = std::move(*category);
  auto builtin = json::get_bool(json, "builtin");
  if (!builtin) return fail(builtin.error());
  rule.builtin = *builtin;
  return rule;
}

Result<std::vector<Rule>> rules_from_json(const Json& json) {
  if (!json.is_array()) return fail(json::type_error("règles", "un tableau de règles"));
  std::vector<Rule> rules;
  rules.reserve(json.size());
  for (const Json& item : json) {
    auto rule = rule_from_json(item);
    if (!rule) return fail(rule.error());
    rules.push_back(std::move(*rule));
  }
  return rules;
}

}  // namespace clarova
