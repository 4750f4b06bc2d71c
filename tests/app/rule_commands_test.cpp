// The rule commands: reading, saving, resetting, exporting (to a text and to a new file),
// importing (from a text or a file) and profiles, each checked against the raw stored
// setting; every refused import leaves that setting byte for byte as it was, and a saved
// rule changes what an analysis of a real folder finds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <stdexcept>

#include "app_fixture.hpp"
#include "engine/rules/categories.hpp"
#include "engine/rules/profiles.hpp"
#include "engine/rules/rule_file.hpp"

namespace clarova::app::testing {
namespace {

namespace fs = std::filesystem;
using clarova::testing::read_file;
using clarova::testing::write_file;

// Calls the rule commands through the dispatcher and compares their answers with the raw "rules"
// setting, so a command that answers well but stores something else is caught. This helper builds
// a rule with a single extension condition, and the fixture adds a scratch folder and a guarded
// call for imports that could block. Tests usually save a known list first, then export, import,
// reset or switch profiles over it and read the result back.
Rule personal(std::string id, std::int32_t priority, std::vector<std::string> extensions, std::string category) {
  // `id` is copied because the name needs it again; the extensions and the category are used once
  // and can be moved.
  return Rule{id,   "Règle " + id, true, priority, false, {ExtensionIs{std::move(extensions)}}, std::move(category),
              false};
}

class RuleCommands : public AppTest {
 protected:
  // The stored "rules" setting as raw text, or null when there is none.
  Json stored_setting() { return value_of("get_setting", R"({"key":"rules"})"); }

  // Runs `command`; a call still running after 30 s has blocked (on a FIFO): the FIFO
  // `release` is then opened for writing so that the call can end, and the test fails.
  Answer call_unblocked(std::string_view command, const Json& args, const std::string& release) {
    // Runs on its own thread so that this one can time out. Capturing by reference is sound
    // because the function does not return before the call has ended.
    auto running = std::async(std::launch::async, [&] { return call(command, args.dump()); });
    if (running.wait_for(std::chrono::seconds(30)) == std::future_status::timeout) {
      ADD_FAILURE() << command << " " << args.dump() << " blocked";
      // O_NONBLOCK makes this open fail at once when nobody is reading the FIFO, instead of
      // blocking in turn. If there is a reader, opening and closing the write end gives it an end
      // of file.
      const int writer = ::open(release.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (writer >= 0) ::close(writer);
    }
    // Waits for the call even after a timeout, which is why the FIFO must be released first. An
    // exception thrown by the call comes out here.
    return running.get();
  }

  // Initialised during construction, before SetUp; `home` belongs to the base class and so already
  // exists.
  const std::string folder = home.dir("fichiers");
};

TEST_F(RuleCommands, AFreshJournalGivesTheBuiltInRulesAndStoresNothing) {
  EXPECT_EQ(value_of("get_rules"), json_of(builtin_rules()));
  const Json exported = value_of("export_rules");
  ASSERT_TRUE(exported.is_string());
  EXPECT_EQ(exported, rules_export_text(builtin_rules()));
  // Fixes the layout of the exported text: two-space indentation, with the id before the name.
  EXPECT_TRUE(exported.get<std::string>().starts_with("[\n  {\n    \"id\": \"builtin-captures\",\n    \"name\": "));
  // Neither reading nor exporting may write the built-in rules into the setting; a null here tells
  // "never saved" from "saved as the defaults".
  EXPECT_EQ(stored_setting(), Json(nullptr));
}

TEST_F(RuleCommands, SaveStoresTheListExactlyAsGiven) {
  // Unsorted priorities, a repeated id and a disabled built-in rule stay as they are.
  std::vector<Rule> rules{personal("b", 90, {"dwg"}, "travail"), builtin_rules()[3], personal("b", -4, {"x"}, "z")};
  // Index 1 is the built-in rule placed between the two personal ones that share the id "b".
  rules[1].enabled = false;
  EXPECT_EQ(value_of("save_rules", Json{{"rulesIn", json_of(rules)}}.dump()), Json(nullptr));
  EXPECT_EQ(value_of("get_rules"), json_of(rules));
  // The setting holds the compact dump, unlike the indented text that export_rules gives.
  EXPECT_EQ(stored_setting(), json_of(rules).dump());

  // An argument that is not a rule list is the bridge's refusal, and nothing changes.
  const Json before = stored_setting();
  EXPECT_EQ(bridge_of("save_rules"), "argument manquant : rulesIn");
  Json missing_member = json_of(rules);
  // One member missing from the third rule refuses the whole list; the two complete rules before
  // it are not stored either.
  missing_member[2].erase("category");
  EXPECT_TRUE(
      bridge_of("save_rules", Json{{"rulesIn", missing_member}}.dump()).starts_with("argument illisible « rulesIn »"));
  EXPECT_TRUE(bridge_of("save_rules", R"({"rulesIn":{}})").starts_with("argument illisible « rulesIn »"));
  EXPECT_EQ(stored_setting(), before);

  EXPECT_EQ(value_of("save_rules", R"({"rulesIn":[]})"), Json(nullptr));
  // A saved empty list stays empty. The built-in rules stand in when nothing is stored, not when
  // the stored list has no rules.
  EXPECT_EQ(value_of("get_rules"), Json::array());
}

TEST_F(RuleCommands, ResetStoresAndAnswersTheBuiltInRules) {
  // Replaces the defaults first, so that the reset has something to change.
  ASSERT_EQ(value_of("save_rules", R"({"rulesIn":[]})"), Json(nullptr));
  EXPECT_EQ(value_of("reset_rules"), json_of(builtin_rules()));
  // The reset writes the built-in list out in full and does not remove the setting, so the raw
  // value is text and not null.
  EXPECT_EQ(stored_setting(), json_of(builtin_rules()).dump());
  EXPECT_EQ(value_of("get_rules"), json_of(builtin_rules()));
}

TEST_F(RuleCommands, ExportThenImportGivesTheSameList) {
  std::vector<Rule> rules = builtin_rules();
  // Placed at the front of the list, so a round trip that lost the order would show.
  rules.insert(rules.begin(), personal("plans", 1, {"dwg", "dxf"}, "travail"));
  ASSERT_EQ(value_of("save_rules", Json{{"rulesIn", json_of(rules)}}.dump()), Json(nullptr));
  const Json text = value_of("export_rules");

  // Through the text.
  ASSERT_EQ(value_of("save_rules", R"({"rulesIn":[]})"), Json(nullptr));
  // The stored list was emptied just before, so the rules can only have come from the imported
  // text.
  EXPECT_EQ(value_of("import_rules", Json{{"payload", text}}.dump()), json_of(rules));
  EXPECT_EQ(value_of("get_rules"), json_of(rules));
  EXPECT_EQ(stored_setting(), json_of(rules).dump());

  // Through a file: the export writes the text it answers.
  const std::string path = folder + "/mes règles.json";
  // Also shows that the import lost nothing: the list it stored exports to the same text as the
  // original.
  EXPECT_EQ(value_of("export_rules", Json{{"path", path}}.dump()), text);
  EXPECT_EQ(read_file(path), text.get<std::string>());
  ASSERT_EQ(value_of("save_rules", R"({"rulesIn":[]})"), Json(nullptr));
  EXPECT_EQ(value_of("import_rules", Json{{"path", path}}.dump()), json_of(rules));
  EXPECT_EQ(value_of("get_rules"), json_of(rules));
}

TEST_F(RuleCommands, ImportingAnEmptyArrayStoresAnEmptyList) {
  // The payload is a JSON text inside a string, hence "[]" in quotes and not an array.
  EXPECT_EQ(value_of("import_rules", R"({"payload":"[]"})"), Json::array());
  EXPECT_EQ(stored_setting(), "[]");
  EXPECT_EQ(value_of("get_rules"), Json::array());
  EXPECT_EQ(value_of("export_rules"), "[]");
}

TEST_F(RuleCommands, EveryRefusedImportLeavesTheStoredSettingUnchanged) {
  const std::string rule = to_json(personal("plans", 1, {"dwg"}, "travail")).dump();
  // Makes a rule file text from the valid rule by changing one passage. `from` must occur in the
  // rule: otherwise find gives npos and replace throws. For example, replacing `"enabled":true`
  // with the same member twice gives a duplicate inside otherwise valid JSON.
  auto with = [&](std::string_view from, std::string_view to) {
    std::string changed = rule;
    return "[" + changed.replace(changed.find(from), from.size(), to) + "]";
  };

  // Files of every kind but a readable rule file of at most 1 MiB.
  const std::string valid = folder + "/valides.json";
  write_file(valid, "[" + rule + "]");
  const std::string not_json = folder + "/texte.json";
  write_file(not_json, "Mes règles :\n- dwg → travail\n");
  const std::string sparse = folder + "/enorme.json";
  write_file(sparse, "[]");
  // Extends the file to one byte over the limit without writing that much data, so the refusal
  // rests on size alone.
  ASSERT_EQ(::truncate(sparse.c_str(), static_cast<off_t>(kMaxRuleFileBytes) + 1), 0);
  const std::string fifo = folder + "/tube";
  // Opening a FIFO for plain reading blocks until a writer appears, so an import that opened it
  // without care would hang here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string socket_path = folder + "/prise";
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copying one byte less than the array holds leaves the last zero of the cleared structure as
  // the terminator.
  std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
  // Binding is enough to create the socket's entry in the folder; nothing needs to listen on it.
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  const std::string link = folder + "/lien.json";
  // Points to the valid file, so the refusal can only be due to the link itself and not to the
  // content behind it.
  ASSERT_EQ(::symlink(valid.c_str(), link.c_str()), 0);
  // Named like a rule file, to show that the extension does not make a folder acceptable.
  const std::string subfolder = home.dir("fichiers/dossier.json");

  const std::string unreadable = "fichier de règles illisible : ";
  // `args` is the complete argument object of the call, so a case can give a text, a path, both or
  // neither.
  struct Case {
    Json args;
    ErrorKind kind;
    std::string detail;  // the whole detail, or its start when it ends with "…"
  };
  // Two refused texts (bad syntax, a member given twice) stand for every refusal of a text,
  // whose wording the engine's import tests check.
  const Case cases[] = {
      {{{"payload", "nul"}}, ErrorKind::Invalid, unreadable + "JSON incorrect à la ligne 1, colonne 4"},
      {{{"payload", with(R"("enabled":true)", R"("enabled":true,"enabled":false)")}},
       ErrorKind::Invalid,
       unreadable + "le membre « [0].enabled » apparaît deux fois"},
      {{{"path", not_json}}, ErrorKind::Invalid, unreadable + "JSON incorrect à la ligne 1, colonne 1"},
      {{{"path", sparse}},
       ErrorKind::Invalid,
       "fichier trop volumineux pour un fichier de règles (plus de 1 Mio) : " + sparse},
      {{{"path", subfolder}}, ErrorKind::Invalid, "pas un fichier ordinaire : " + subfolder},
      {{{"path", fifo}}, ErrorKind::Invalid, "pas un fichier ordinaire : " + fifo},
      {{{"path", socket_path}}, ErrorKind::Invalid, "pas un fichier ordinaire : " + socket_path},
      {{{"path", link}}, ErrorKind::Invalid, "pas un fichier ordinaire : " + link},
      {{{"path", folder + "/absent.json"}}, ErrorKind::NotFound, folder + "/absent.json"},
      {{{"path", "valides.json"}}, ErrorKind::Invalid, "Chemin non absolu refusé : valides.json"},
      {{{"path", valid + std::string(1, '\0')}}, ErrorKind::Invalid, "Chemin refusé : il contient un caractère nul …"},
      {{{"payload", "[]"}, {"path", valid}}, ErrorKind::Invalid, "import de règles : donner le texte (payload) ou …"},
      {Json::object(), ErrorKind::Invalid, "import de règles : il faut le texte (payload) ou le fichier (path)"},
      {{{"payload", nullptr}, {"path", nullptr}}, ErrorKind::Invalid, "import de règles : il faut …"},
  };

  // Once with nothing stored yet, once over a stored list.
  for (const bool stored_before : {false, true}) {
    if (stored_before) {
      // The valid file holds one rule. Importing it also shows that the refusals below do not come
      // from the base rule or from the folder.
      ASSERT_EQ(value_of("import_rules", Json{{"path", valid}}.dump()).size(), 1u);
    }
    const Json before = stored_setting();
    // Checks the starting point of each round: null in the first, a stored text in the second.
    ASSERT_EQ(before.is_null(), !stored_before);
    // In the first case "nul" starts like null but ends after three characters, so the error is
    // placed at column 4.
    for (const Case& c : cases) {
      // Each case goes through the guarded call, so one that blocks is reported by name and the
      // loop can go on.
      const Answer answer = call_unblocked("import_rules", c.args, fifo);
      const EngineError* error = std::get_if<EngineError>(&answer);
      ASSERT_NE(error, nullptr) << c.args.dump() << " → " << dump_json(to_envelope(answer));
      EXPECT_EQ(error->kind, c.kind) << c.args.dump() << " → " << error->detail;
      if (c.detail.ends_with("…")) {
        // The ellipsis takes several bytes in UTF-8, so its length is measured instead of dropping
        // a single character.
        EXPECT_TRUE(error->detail.starts_with(c.detail.substr(0, c.detail.size() - std::strlen("…"))))
            << c.args.dump() << " → " << error->detail;
      } else {
        EXPECT_EQ(error->detail, c.detail) << c.args.dump();
      }
      // Compared after each case, so an unwanted write is blamed on the import that caused it.
      EXPECT_EQ(stored_setting(), before) << c.args.dump();
    }
  }
  // A value of the wrong type stops at the bridge, while null counts as not given and reaches the
  // engine's own refusal, as in the last case above.
  EXPECT_TRUE(bridge_of("import_rules", R"({"payload":42})").starts_with("argument illisible « payload »"));
  EXPECT_TRUE(bridge_of("import_rules", R"({"path":true})").starts_with("argument illisible « path »"));
  ::close(listener);
}

TEST_F(RuleCommands, ExportToATakenNameIsRefusedAndTheFileUntouched) {
  const std::string path = folder + "/règles.json";
  write_file(path, "mes notes à garder");
  // A taken name is an error of its own kind, and the existing content is checked next because the
  // export must not replace it.
  EXPECT_EQ(error_of("export_rules", Json{{"path", path}}.dump()), EngineError::occupied(path));
  EXPECT_EQ(read_file(path), "mes notes à garder");
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"règles.json"});  // no hidden temporary file left
  EXPECT_TRUE(error_of("export_rules", R"({"path":"relatif.json"})").detail.starts_with("Chemin non absolu"));
  EXPECT_TRUE(bridge_of("export_rules", R"({"path":1})").starts_with("argument illisible « path »"));
}

TEST_F(RuleCommands, ProfilesSwitchExactlyTheirCategories) {
  const Json profiles = value_of("list_profiles");
  ASSERT_EQ(profiles.size(), 6u);
  std::vector<std::string> ids;
  for (const Json& profile : profiles) ids.push_back(profile["id"].get<std::string>());
  // The order is part of the answer, so the ids are compared as a list.
  EXPECT_EQ(ids, (std::vector<std::string>{"complet", "personnel", "professionnel", "photos", "developpement",
                                           "administratif"}));
  EXPECT_EQ(profiles[4].dump(),
            R"({"id":"developpement","label":"Développement","description":"Code, archives et installateurs.",)"
            R"("categories":["code","archives","installateurs","documents"]})");

  std::vector<Rule> rules = builtin_rules();
  // The three personal rules have the categories "travail", "images" and "a-classer", so a
  // profile's effect on them shows whether it goes by category.
  rules.push_back(personal("mes-plans", 1, {"dwg"}, "travail"));
  rules.push_back(personal("mes-photos", 2, {"cr3"}, "images"));
  rules.push_back(personal("vrac", 3, {"tmp"}, "a-classer"));
  ASSERT_EQ(value_of("save_rules", Json{{"rulesIn", json_of(rules)}}.dump()), Json(nullptr));

  const Json photos = value_of("apply_profile", R"({"id":"photos"})");
  std::vector<std::string> enabled;
  for (const Json& rule : photos)
    if (rule["enabled"] == true) enabled.push_back(rule["id"].get<std::string>());
  // The profile goes by category and not by origin: mes-photos stays on because its category is
  // "images", while mes-plans and vrac, saved as enabled, are switched off.
  EXPECT_EQ(enabled, (std::vector<std::string>{"builtin-captures", "builtin-images", "mes-photos"}));
  EXPECT_EQ(value_of("get_rules"), photos);
  EXPECT_EQ(stored_setting(), photos.dump());
  // Only `enabled` changed.
  for (std::size_t i = 0; i < rules.size(); ++i) {
    // Takes `enabled` from the answer and the rest from the saved rule, so a change to another
    // member or to the order of the rules fails.
    Json expected = json_of(rules[i]);
    expected["enabled"] = photos[i]["enabled"];
    EXPECT_EQ(photos[i], expected);
  }

  const Json complete = value_of("apply_profile", R"({"id":"complet"})");
  // Switches back on the rules that "photos" had turned off, but leaves vrac disabled because its
  // category is "a-classer".
  for (const Json& rule : complete) EXPECT_EQ(rule["enabled"], rule["category"] != "a-classer") << rule["id"];
  EXPECT_EQ(value_of("get_rules"), complete);

  // Only the exact id names a profile; an unknown one stores nothing.
  const Json before = stored_setting();
  // Includes a real id in capitals and one with a leading space, so neither case folding nor
  // trimming may find a profile.
  for (const char* id : {"vacances", "", "inconnu", "PHOTOS", " photos"}) {
    EXPECT_EQ(error_of("apply_profile", Json{{"id", id}}.dump()), EngineError::invalid("profil inconnu")) << id;
  }
  EXPECT_EQ(stored_setting(), before);
  EXPECT_EQ(bridge_of("apply_profile"), "argument manquant : id");
}

TEST_F(RuleCommands, APoisonedJournalLockRefusesStoresAndReadsTheBuiltInRules) {
  const std::string valid = folder + "/valides.json";
  write_file(valid, "[]");
  // The exception leaves the callback while the journal is held, and the journal then stays
  // unavailable for the rest of the test. The return type is spelled out because a body that only
  // throws would deduce void.
  EXPECT_THROW(state->with_journal([](Journal&) -> Status { throw std::runtime_error("holder failed"); }),
               std::runtime_error);
  const EngineError unavailable = EngineError::db("journal momentanément indisponible");
  EXPECT_EQ(error_of("save_rules", R"({"rulesIn":[]})"), unavailable);
  EXPECT_EQ(error_of("reset_rules"), unavailable);
  EXPECT_EQ(error_of("import_rules", R"({"payload":"[]"})"), unavailable);
  // The file is valid, so the error can only come from the journal.
  EXPECT_EQ(error_of("import_rules", Json{{"path", valid}}.dump()), unavailable);
  EXPECT_EQ(error_of("apply_profile", R"({"id":"photos"})"), unavailable);
  // Reading falls back to the built-in rules instead of failing, so answers stay usable while
  // stores are refused.
  EXPECT_EQ(value_of("get_rules"), json_of(builtin_rules()));
  EXPECT_EQ(value_of("export_rules"), rules_export_text(builtin_rules()));
  EXPECT_EQ(value_of("list_profiles").size(), 6u);
}

TEST_F(RuleCommands, ASavedRuleChangesTheAnalysisOfARealFolder) {
  const std::string plans = home.dir("home/Plans");
  write_file(plans + "/x.dwg", "plan");
  // Scans again on each call, so the category reflects the rules stored at that moment. x.dwg is
  // the folder's single file, hence entry 0.
  auto category_of_x = [&] {
    const Json scan = value_of("scan_location", Json{{"path", plans}}.dump());
    return scan["entries"][0]["category"];
  };
  // No built-in rule claims this file, so it gets the fallback category; this is the baseline for
  // the changes below.
  EXPECT_EQ(category_of_x(), "a-classer");

  std::vector<Rule> rules = builtin_rules();
  rules.insert(rules.begin(), personal("plans", 1, {"dwg"}, "travail"));
  ASSERT_EQ(value_of("save_rules", Json{{"rulesIn", json_of(rules)}}.dump()), Json(nullptr));
  EXPECT_EQ(category_of_x(), "travail");

  // The answer keeps the full list, with the "travail" rule disabled and not removed, so the file
  // falls back to "a-classer".
  ASSERT_EQ(value_of("apply_profile", R"({"id":"photos"})").size(), rules.size());
  EXPECT_EQ(category_of_x(), "a-classer");
  ASSERT_EQ(value_of("reset_rules").size(), builtin_rules().size());
  // The same category as before the reset but for another reason: the personal rule is now gone,
  // not just disabled.
  EXPECT_EQ(category_of_x(), "a-classer");
}

}  // namespace
}  // namespace clarova::app::testing
