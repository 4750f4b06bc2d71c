// A rule and a rule list as JSON, read back naming the member and position of every fault.
#include "engine/rules/rules.hpp"

#include <optional>
#include <string>
#include <string_view>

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

// `error` with " (dans « {where} »)" added when `where` is not empty, so that a reader
// of a list can tell which item a member error concerns.
EngineError located_at(EngineError error, std::string_view where) {
  if (!where.empty()) error.detail += " (dans « " + std::string(where) + " »)";
  return error;
}

// Where a rule lies: "" for a lone rule, "[i]" for item `index` of a list. Positions are
// written out only for an error, never while reading a valid list.
std::string rule_position(std::optional<std::size_t> index) {
  return index ? "[" + std::to_string(*index) + "]" : std::string();
}

// "[2]" + 0 → "[2].conditions[0]"; "" + 0 → "conditions[0]".
std::string condition_position(std::string rule_where, std::size_t index) {
  if (!rule_where.empty()) rule_where += '.';
  return rule_where + "conditions[" + std::to_string(index) + "]";
}

// One rule, lone or item `index` of a list; every error names the member, then the
// position of the rule or of the condition concerned.
Result<Rule> read_rule(const Json& json, std::optional<std::size_t> index) {
  const auto refuse = [index](EngineError error) { return fail(located_at(std::move(error), rule_position(index))); };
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
    auto condition = condition_from_json((**conditions)[i]);
    if (!condition) return fail(located_at(std::move(condition.error()), condition_position(rule_position(index), i)));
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

Result<Rule> rule_from_json(const Json& json) { return read_rule(json, std::nullopt); }

Result<std::vector<Rule>> rules_from_json(const Json& json) {
  if (!json.is_array()) return fail(json::type_error("règles", "un tableau de règles"));
  std::vector<Rule> rules;
  rules.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    auto rule = read_rule(json[i], i);
    if (!rule) return fail(rule.error());
    rules.push_back(std::move(*rule));
  }
  return rules;
}

}  // namespace clarova
