// The duplicate commands through the dispatcher: the search with its progress and the
// common cancel flag, the quarantine plan, and the argument errors in the reader's
// wording.
#include <gtest/gtest.h>

#include "app_fixture.hpp"

namespace clarova::app::testing {
namespace {

// Sends find_duplicates and quarantine_plan their arguments as JSON text and compares the answers
// with files written under a temporary home. A search report groups equal files and marks the one
// to keep. The paths of the others go into quarantine_plan, whose answer is handed unchanged to
// execute_plan, and the operation id of that run is what undo_operation needs. Progress events
// gather in the fixture's sink and are read once the call has returned.
class DuplicateCommands : public AppTest {
 protected:
  std::string folder = home.dir("home/Bureau");
  // The name may contain sub-folders, as "Factures/2024/..." does further down, so this relies on
  // write_file creating missing parents. The full path is returned because the commands take and
  // report full paths.
  std::string put(const std::string& name, const std::string& content) {
    clarova::testing::write_file(folder + "/" + name, content);
    return folder + "/" + name;
  }
};

TEST_F(DuplicateCommands, FindDuplicatesAnswersTheReportAndEmitsProgress) {
  // Two files share both size and content, 6 bytes each; the third has 5 bytes, a size no other
  // file has, so it never needs to be read.
  const std::string a = put("a.txt", "pareil"), b = put("b.txt", "pareil"), c = put("c.txt", "autre");
  // A cancel left over from an earlier operation does not stop this one.
  EXPECT_EQ(value_of("cancel_current"), Json(nullptr));
  // Each row is path, size, modification time in milliseconds. The times are invented here rather
  // than set on disk, and the report repeats them, so the choice of the file to keep rests on the
  // caller's rows.
  const Json files = Json::array({Json::array({a, 6, 2000}), Json::array({b, 6, 1000}), Json::array({c, 5, 0})});
  const Json report = value_of("find_duplicates", Json{{"files", files}}.dump());
  // With no rule given, the older file is kept: b.txt at 1000 against a.txt at 2000. The 24 bytes
  // hashed are two files of 6 bytes, each read once in the partial pass and once in the complete
  // one; 6 bytes are reclaimable because one of the two copies can go.
  const Json expected = Json::parse(R"({"groups":[{"hash":"HASH","size":6,"files":[
      {"path":"A","name":"a.txt","size":6,"modified_ms":2000,"keep_suggested":false},
      {"path":"B","name":"b.txt","size":6,"modified_ms":1000,"keep_suggested":true}],"reclaimable":6}],
      "files_compared":2,"bytes_hashed":24,"total_reclaimable":6,"cancelled":false})");
  Json want = expected;
  // The hash is taken from the report itself and the paths depend on the temporary home, so the
  // placeholders are replaced before comparing. The equality therefore proves nothing about the
  // hash, which is why its length is checked separately below.
  want["groups"][0]["hash"] = report["groups"][0]["hash"];
  want["groups"][0]["files"][0]["path"] = a;
  want["groups"][0]["files"][1]["path"] = b;
  EXPECT_EQ(report, want);
  // Position 1 is just after the opening brace, so "groups" has to be the first member of the text
  // sent to the page.
  EXPECT_EQ(report.dump().find("\"groups\""), 1u);  // members in their order
  EXPECT_EQ(report["groups"][0]["hash"].get<std::string>().size(), 64u);

  std::vector<std::string> phases;
  for (const auto& [name, payload] : sink.events()) {
    EXPECT_EQ(name, "clarova://progress");
    phases.push_back(payload["phase"].get<std::string>() + " " + payload["label"].get<std::string>());
  }
  // The partial pass covers both candidates before the complete pass begins, and c.txt appears in
  // neither.
  EXPECT_EQ(phases, (std::vector<std::string>{"doublons-partiel a.txt", "doublons-partiel b.txt",
                                              "doublons-complet a.txt", "doublons-complet b.txt"}));
}

TEST_F(DuplicateCommands, QuarantinePlanAnswersThePlan) {
  const std::string copy = put("copie.txt", "abc");
  const Json plan = value_of("quarantine_plan", Json{{"root", folder}, {"pathsIn", Json::array({copy})}}.dump());
  EXPECT_EQ(plan["location_path"], folder);
  EXPECT_EQ(plan["kind"], "quarantaine");
  ASSERT_EQ(plan["entries"].size(), 1u);
  // The quarantine folder sits directly under the root given, and the copy keeps its own name in
  // it.
  EXPECT_EQ(plan["entries"][0]["destination"], folder + "/Doublons en quarantaine/copie.txt");
  EXPECT_EQ(plan["entries"][0]["category"], "doublons");
  EXPECT_EQ(plan["entries"][0]["policy"], "keep-both");

  // The order of the next two refusals matters: while "sous" does not exist the root itself is not
  // found. Once the folder is made, the same call fails because the copy lies in its parent,
  // outside the root.
  const EngineError outside =
      error_of("quarantine_plan", Json{{"root", folder + "/sous"}, {"pathsIn", Json::array({copy})}}.dump());
  EXPECT_EQ(outside.kind, ErrorKind::NotFound);
  clarova::testing::make_dirs(folder + "/sous");
  EXPECT_EQ(error_of("quarantine_plan", Json{{"root", folder + "/sous"}, {"pathsIn", Json::array({copy})}}.dump()),
            EngineError::outside_scope(copy));
}

TEST_F(DuplicateCommands, ArgumentErrorsUseTheReadersWording) {
  struct Case {
    const char* command;
    const char* args;
    const char* text;
  };
  // Positions in the messages count from zero: "files[1][1]" is the size in the second row.
  // "files" and "root" are reported missing only when "places" is absent too, since either command
  // accepts "places" instead.
  const std::vector<Case> cases = {
      {"find_duplicates", "{}", "argument manquant : files"},
      {"find_duplicates", R"({"files":{}})",
       "argument illisible « files » : JSON invalide : le membre « files » doit être un tableau"},
      {"find_duplicates", R"({"files":[["/a",1]]})",
       "argument illisible « files » : JSON invalide : le membre « files[0] » doit être un tableau de trois valeurs "
       "[chemin, taille, date]"},
      {"find_duplicates", R"({"files":[["/a",1,2],["/b",-1,2]]})",
       "argument illisible « files » : JSON invalide : le membre « files[1][1] » doit être un entier positif"},
      {"find_duplicates", R"({"files":[[3,1,2]]})",
       "argument illisible « files » : JSON invalide : le membre « files[0][0] » doit être un texte"},
      {"find_duplicates", R"({"files":[["/a",1,"hier"]]})",
       "argument illisible « files » : JSON invalide : le membre « files[0][2] » doit être un entier"},
      {"find_duplicates", R"({"files":[],"keep":{"rule":"biggest"}})",
       "argument illisible « keep » : JSON invalide : valeur « biggest » inconnue pour « rule »"},
      {"find_duplicates", R"({"places":"/tmp"})",
       "argument illisible « places » : JSON invalide : le membre « places » doit être un tableau de textes"},
      {"find_duplicates", R"({"places":["/tmp"],"includeHidden":"oui"})",
       "argument illisible « includeHidden » : JSON invalide : le membre « includeHidden » doit être un booléen"},
      {"find_duplicates", R"({"places":["/tmp"],"keep":{"rule":"inside-folder"}})",
       "argument illisible « keep » : JSON invalide : le membre « folder » manque"},
      {"quarantine_plan", R"({"places":[2],"pathsIn":[]})",
       "argument illisible « places » : JSON invalide : le membre « places » doit être un tableau de textes"},
      {"quarantine_plan", R"({"pathsIn":[]})", "argument manquant : root"},
      {"quarantine_plan", R"({"root":"/tmp"})", "argument manquant : pathsIn"},
      {"quarantine_plan", R"({"root":"/tmp","pathsIn":[1]})",
       "argument illisible « pathsIn » : JSON invalide : le membre « pathsIn » doit être un tableau de textes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(bridge_of(c.command, c.args), c.text);
  }
  // Checked after the whole table: no refused call got as far as reporting progress.
  EXPECT_TRUE(sink.events().empty());
}

// Two tracked folders searched to their full depth: the copies in their sub-folders are
// found, the copy the rule names is kept, each other copy goes to its own folder's
// quarantine through one plan, and one undo brings all of them back.
TEST_F(DuplicateCommands, DuplicatesOfSeveralFoldersAreSetAsideInEachFoldersQuarantine) {
  const std::string downloads = home.dir("home/Téléchargements");
  const std::string documents = home.dir("home/Documents");
  const std::string devis = "devis du plombier";
  // Two levels down and marked "copie", so finding it proves the search descends, and the rule has
  // a reason to pass it over.
  const std::string on_desktop = put("Factures/2024/devis-plombier copie.pdf", devis);
  const std::string in_documents = documents + "/Maison/devis-plombier.pdf";
  const std::string in_downloads = downloads + "/devis-plombier (2).pdf";
  clarova::testing::write_file(in_documents, devis);
  clarova::testing::write_file(in_downloads, devis);
  // Makes the desktop copy the oldest by far. A search that ignored the rule and kept the oldest
  // would pick it, so the test can tell the two rules apart.
  clarova::testing::set_mtime_ms(on_desktop, 1000);
  // Same content in a hidden folder: it must stay out of the first report and appear only in the
  // one that asks for hidden files.
  put(".cache/devis.pdf", devis);

  const Json places = Json::array({folder, documents, downloads});
  // The null folder is accepted here because this rule needs none, whereas "inside-folder" without
  // one is refused.
  const Json args = {{"places", places}, {"keep", {{"rule", "no-copy-marker"}, {"folder", nullptr}}}};
  const Json report = value_of("find_duplicates", args.dump());
  ASSERT_EQ(report["groups"].size(), 1u) << report.dump();
  std::vector<std::string> copies;
  std::string kept;
  for (const Json& file : report["groups"][0]["files"]) {
    if (file["keep_suggested"].get<bool>()) kept = file["path"];
    else copies.push_back(file["path"]);
  }
  EXPECT_EQ(kept, in_documents);  // not the oldest: the one without a copy mark
  EXPECT_EQ(copies, (std::vector<std::string>{on_desktop, in_downloads}));
  // Searching places starts with a listing phase, which a search over rows supplied by the caller
  // does not have.
  EXPECT_EQ(sink.events().front().second["phase"], "doublons-liste");

  // Hidden files only when asked for.
  const Json with_hidden = value_of("find_duplicates", Json{{"places", places}, {"includeHidden", true}}.dump());
  // The three visible files plus the one under .cache.
  EXPECT_EQ(with_hidden["groups"][0]["files"].size(), 4u);

  const Json plan = value_of("quarantine_plan", Json{{"places", places}, {"pathsIn", copies}}.dump());
  EXPECT_EQ(plan["kind"], "quarantaine");
  // Only the downloads folder is an extra root: the desktop is not repeated there, and the
  // documents folder holds the kept file, so nothing in it moves.
  EXPECT_EQ(plan["extra_roots"], Json::array({downloads}));
  const Json result = value_of("execute_plan", Json{{"plan", plan}}.dump());
  EXPECT_EQ(result["succeeded"], 2) << result.dump();
  // The copy lands directly in the quarantine folder; its "Factures/2024" sub-folders are not
  // reproduced there.
  EXPECT_EQ(clarova::testing::read_file(folder + "/Doublons en quarantaine/devis-plombier copie.pdf"), devis);
  EXPECT_EQ(clarova::testing::read_file(downloads + "/Doublons en quarantaine/devis-plombier (2).pdf"), devis);
  EXPECT_FALSE(clarova::testing::path_exists(on_desktop));

  // The id comes from the run's report, not from the plan, so undoing is possible only after
  // execute_plan has answered.
  const Json undone = value_of("undo_operation", Json{{"id", result["operation_id"]}}.dump());
  EXPECT_EQ(undone["restored"], 2) << undone.dump();
  for (const std::string& path : {on_desktop, in_documents, in_downloads})
    EXPECT_EQ(clarova::testing::read_file(path), devis) << path;
}

// The files of an analysis, as before, with the rule the person chose.
TEST_F(DuplicateCommands, TheKeepRuleAlsoAppliesToTheFilesOfAnAnalysis) {
  // The second name carries a copy mark, yet the default still keeps that file because it is
  // older: without a rule, dates decide and names do not.
  const std::string a = put("a.txt", "pareil"), b = put("b copie.txt", "pareil");
  const Json files = Json::array({Json::array({a, 6, 2000}), Json::array({b, 6, 1000})});
  const Json oldest = value_of("find_duplicates", Json{{"files", files}}.dump());
  EXPECT_TRUE(oldest["groups"][0]["files"][1]["keep_suggested"].get<bool>());
  // Same rows, opposite choice: 2000 is later than 1000, so the suggestion moves from the second
  // file to the first.
  const Json newest = value_of("find_duplicates", Json{{"files", files}, {"keep", {{"rule", "newest"}}}}.dump());
  EXPECT_TRUE(newest["groups"][0]["files"][0]["keep_suggested"].get<bool>());
  EXPECT_FALSE(newest["groups"][0]["files"][1]["keep_suggested"].get<bool>());
}

}  // namespace
}  // namespace clarova::app::testing
