// The duplicate commands through the dispatcher: the search with its progress and the
// common cancel flag, the quarantine plan, and the argument errors in the reader's
// wording.
#include <gtest/gtest.h>

#include "app_fixture.hpp"

namespace clarova::app::testing {
namespace {

class DuplicateCommands : public AppTest {
 protected:
  std::string folder = home.dir("home/Bureau");
  std::string put(const std::string& name, const std::string& content) {
    clarova::testing::write_file(folder + "/" + name, content);
    return folder + "/" + name;
  }
};

TEST_F(DuplicateCommands, FindDuplicatesAnswersTheReportAndEmitsProgress) {
  const std::string a = put("a.txt", "pareil"), b = put("b.txt", "pareil"), c = put("c.txt", "autre");
  // A cancel left over from an earlier operation does not stop this one.
  EXPECT_EQ(value_of("cancel_current"), Json(nullptr));
  const Json files = Json::array({Json::array({a, 6, 2000}), Json::array({b, 6, 1000}), Json::array({c, 5, 0})});
  const Json report = value_of("find_duplicates", Json{{"files", files}}.dump());
  const Json expected = Json::parse(R"({"groups":[{"hash":"HASH","size":6,"files":[
      {"path":"A","name":"a.txt","size":6,"modified_ms":2000,"keep_suggested":false},
      {"path":"B","name":"b.txt","size":6,"modified_ms":1000,"keep_suggested":true}],"reclaimable":6}],
      "files_compared":2,"bytes_hashed":24,"total_reclaimable":6,"cancelled":false})");
  Json want = expected;
  want["groups"][0]["hash"] = report["groups"][0]["hash"];
  want["groups"][0]["files"][0]["path"] = a;
  want["groups"][0]["files"][1]["path"] = b;
  EXPECT_EQ(report, want);
  EXPECT_EQ(report.dump().find("\"groups\""), 1u);  // members in their order
  EXPECT_EQ(report["groups"][0]["hash"].get<std::string>().size(), 64u);

  std::vector<std::string> phases;
  for (const auto& [name, payload] : sink.events()) {
    EXPECT_EQ(name, "clarova://progress");
    phases.push_back(payload["phase"].get<std::string>() + " " + payload["label"].get<std::string>());
  }
  EXPECT_EQ(phases, (std::vector<std::string>{"doublons-partiel a.txt", "doublons-partiel b.txt",
                                              "doublons-complet a.txt", "doublons-complet b.txt"}));
}

TEST_F(DuplicateCommands, QuarantinePlanAnswersThePlan) {
  const std::string copy = put("copie.txt", "abc");
  const Json plan = value_of("quarantine_plan", Json{{"root", folder}, {"pathsIn", Json::array({copy})}}.dump());
  EXPECT_EQ(plan["location_path"], folder);
  EXPECT_EQ(plan["kind"], "quarantaine");
  ASSERT_EQ(plan["entries"].size(), 1u);
  EXPECT_EQ(plan["entries"][0]["destination"], folder + "/Doublons en quarantaine/copie.txt");
  EXPECT_EQ(plan["entries"][0]["category"], "doublons");
  EXPECT_EQ(plan["entries"][0]["policy"], "keep-both");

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
      {"quarantine_plan", R"({"pathsIn":[]})", "argument manquant : root"},
      {"quarantine_plan", R"({"root":"/tmp"})", "argument manquant : pathsIn"},
      {"quarantine_plan", R"({"root":"/tmp","pathsIn":[1]})",
       "argument illisible « pathsIn » : JSON invalide : le membre « pathsIn » doit être un tableau de textes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(bridge_of(c.command, c.args), c.text);
  }
  EXPECT_TRUE(sink.events().empty());
}

}  // namespace
}  // namespace clarova::app::testing
