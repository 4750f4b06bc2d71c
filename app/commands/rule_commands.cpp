// The classification rules the user keeps: reading the list in force, replacing it
// (as given, from the built-in rules, from an imported text or file, or by a profile),
// and the export text. Reads fall back to the built-in rules when the journal lock is
// poisoned; stores fail then. Each command holds the lock only for one read or one write.
#include "app/bridge/command_table.hpp"
#include "app/commands/stored_rules.hpp"
#include "engine/base/json.hpp"
#include "engine/rules/profiles.hpp"
#include "engine/rules/rule_file.hpp"
#include "engine/rules/rule_store.hpp"

namespace clarova::app {

namespace {

// Replaces the stored list with `rules`, then answers `result`.
Answer store_then(AppState& state, const std::vector<Rule>& rules, Json result) {
  auto stored = state.with_journal([&](Journal& journal) { return store_rules(journal, rules); });
  if (!stored) return stored.error();
  return result;
}

Result<std::vector<Rule>> read_rule_list(const Json& value, std::string_view) { return rules_from_json(value); }

Step get_rules(AppState& state, const Arguments&, const SinkPtr&) { return Answer(json_of(stored_rules(state))); }

Step save_rules(AppState& state, const Arguments& args, const SinkPtr&) {
  auto rules = args.get<std::vector<Rule>>("rulesIn", read_rule_list);
  if (!rules) return refuse(rules.error());
  return store_then(state, *rules, Json(nullptr));
}

Step reset_rules(AppState& state, const Arguments&, const SinkPtr&) {
  return answer_from(state.with_journal([](Journal& journal) { return clarova::reset_rules(journal); }));
}

// {path?}: the export text, also written to the new file `path` when given.
Step export_rules(AppState& state, const Arguments& args, const SinkPtr&) {
  auto path = args.get_optional<std::string>("path", json::as_string);
  if (!path) return refuse(path.error());
  std::string text = rules_export_text(stored_rules(state));
  if (*path) {
    if (auto written = export_rule_file(**path, text); !written) return Answer(written.error());
  }
  return Answer(Json(std::move(text)));
}

// {payload} or {path}, exactly one: the rules read, now stored. Nothing is stored when
// the text or file is refused.
Step import_rules(AppState& state, const Arguments& args, const SinkPtr&) {
  auto payload = args.get_optional<std::string>("payload", json::as_string);
  if (!payload) return refuse(payload.error());
  auto path = args.get_optional<std::string>("path", json::as_string);
  if (!path) return refuse(path.error());
  if (payload->has_value() == path->has_value())
    return Answer(EngineError::invalid(
        *payload ? "import de règles : donner le texte (payload) ou le fichier (path), pas les deux"
                 : "import de règles : il faut le texte (payload) ou le fichier (path)"));
  auto rules = *payload ? import_rules_text(**payload) : import_rule_file(**path);
  if (!rules) return Answer(rules.error());
  return store_then(state, *rules, json_of(*rules));
}

Step list_profiles(AppState&, const Arguments&, const SinkPtr&) { return Answer(json_of(profile_table())); }

// {id}: every rule enabled exactly when its category is in the profile, now stored. An
// unknown id is refused before the rules are read; the read and the write take the
// journal lock separately.
Step apply_profile(AppState& state, const Arguments& args, const SinkPtr&) {
  auto id = args.string("id");
  if (!id) return refuse(id.error());
  const Profile* profile = find_profile(*id);
  if (profile == nullptr) return Answer(EngineError::invalid("profil inconnu"));
  const std::vector<Rule> rules = with_profile(stored_rules(state), *profile);
  return store_then(state, rules, json_of(rules));
}

}  // namespace

void add_rule_commands(CommandTable& table) {
  table.emplace("get_rules", Command{Mode::Sync, get_rules, {}});
  table.emplace("save_rules", Command{Mode::Sync, save_rules, {"rulesIn"}});
  table.emplace("reset_rules", Command{Mode::Sync, reset_rules, {}});
  table.emplace("export_rules", Command{Mode::Sync, export_rules, {"path"}});
  table.emplace("import_rules", Command{Mode::Sync, import_rules, {"payload", "path"}});
  table.emplace("list_profiles", Command{Mode::Sync, list_profiles, {}});
  table.emplace("apply_profile", Command{Mode::Sync, apply_profile, {"id"}});
}

}  // namespace clarova::app
