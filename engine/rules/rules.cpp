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

namespace {

// "[2]" + "conditions" + 0 → "[2].conditions[0]"; "" + "conditions" + 0 → "conditions[0]".
std::string condition_position(std::string_view rule_where, std::size_t index) {
  std::string where(rule_where);
  if (!where.empty()) where += '.';
  return where + "conditions[" + std::to_string(index) + "]";
}

// One rule found at `where` ("" for a lone rule, "[i]" inside a list); every error names
// the member, then that position.
Result<Rule> read_rule(const Json& json, std::string_view where) {
  const auto refuse = [where](EngineError error) { return fail(located_at(std::move(error), where)); };
  if (!json.is_object()) return refuse(json::type_error("règle", "un objet"));
  Rule rule;
  auto id = json::get_string(json, "id");
  if (!id) return refuse(id.error());
  rule.id = std::move(*id);
  auto name = json::get_string(json, "name");
  if (!name) return refuse(name.error());
  rule.name = std::move(*name);
  auto enabled = json::get_bool(json, "enabled");
  if (!enabled) return refuse(enabled.error());
  rule.enabled = *enabled;
  auto priority = json::get_i32(json, "priority");
  if (!priority) return refuse(priority.error());
  rule.priority = *priority;
  auto match_all = json::get_bool(json, "match_all");
  if (!match_all) return refuse(match_all.error());
  rule.match_all = *match_all;

  auto conditions = json::require(json, "conditions");
  if (!conditions) return refuse(conditions.error());
  if (!(*conditions)->is_array()) return refuse(json::type_error("conditions", "un tableau d'objets"));
  for (std::size_t i = 0; i < (*conditions)->size(); ++i) {
    auto condition = condition_from_json((**conditions)[i], condition_position(where, i));
    if (!condition) return fail(condition.error());
    rule.conditions.push_back(std::move(*condition));
  }

  auto category = json::get_string(json, "category");
  if (!category) return refuse(category.error());
  rule.category = std::move(*category);
  auto builtin = json::get_bool(json, "builtin");
  if (!builtin) return refuse(builtin.error());
  rule.builtin = *builtin;
  return rule;
}

}  // namespace

Result<Rule> rule_from_json(const Json& json) { return read_rule(json, ""); }

Result<std::vector<Rule>> rules_from_json(const Json& json) {
  if (!json.is_array()) return fail(json::type_error("règles", "un tableau de règles"));
  std::vector<Rule> rules;
  rules.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    auto rule = read_rule(json[i], "[" + std::to_string(i) + "]");
    if (!rule) return fail(rule.error());
    rules.push_back(std::move(*rule));
  }
  return rules;
}

}  // namespace clarova
