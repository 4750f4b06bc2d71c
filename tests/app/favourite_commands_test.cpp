// Sending items to a favourite folder through the dispatcher: the favourites come from
// the setting "favoris", the plan runs and is undone by the plan commands, and a folder
// that is not a favourite is refused both when planning and as an extra root at run time.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app_fixture.hpp"

namespace clarova::app::testing {
namespace {

using clarova::testing::path_exists;
using clarova::testing::read_file;
using clarova::testing::write_file;

// Sets the list of favourites, asks for a plan that sends items to one of them, then runs and
// undoes that plan, checking the disk at each stage. The favourites have to be saved before
// planning, because send_to_favorite_plan accepts only a folder found in that setting. Several
// tests alter a valid plan or the setting to prove that a refusal leaves both the files and the
// history untouched.
class FavouriteCommands : public AppTest {
 protected:
  std::string favourite = home.dir("home/Favoris");
  std::string desktop = home.dir("home/Bureau");

  void set_favourites(const Json& list) {
    // The setting's value is a string, so the list is turned into JSON text first and then
    // embedded as a string in the arguments.
    EXPECT_EQ(value_of("set_setting", Json{{"key", "favoris"}, {"value", list.dump()}}.dump()), Json(nullptr));
  }
  // Expects success; tests that await a refusal go through error_of or call instead.
  Json send(const Json& paths, const std::string& to) {
    return value_of("send_to_favorite_plan", Json{{"pathsIn", paths}, {"favorite", to}}.dump());
  }
};

TEST_F(FavouriteCommands, APlanIsRunAndUndoneByThePlanCommands) {
  set_favourites(Json::array({Json{{"path", favourite}, {"label", "Mes favoris"}}}));
  write_file(desktop + "/a.txt", "contenu de a");
  write_file(desktop + "/Projet/plan.txt", "plan");
  // Occupies the name a.txt in the favourite, which forces the collision: the file sent becomes "a
  // (2).txt" and this one must survive both the run and the undo.
  write_file(favourite + "/a.txt", "déjà là");

  const Json plan = send(Json::array({desktop + "/a.txt", desktop + "/Projet"}), favourite);
  EXPECT_EQ(plan["destination_root"], favourite);
  // Empty because the favourite is already the plan's destination root.
  EXPECT_EQ(plan["extra_roots"], Json::array());
  EXPECT_EQ(plan["collisions"], 1);
  // A folder is one entry whatever it contains, so the file and the project make two, and only the
  // file collides.
  ASSERT_EQ(plan["entries"].size(), 2u);
  EXPECT_EQ(plan["entries"][0]["final_name"], "a (2).txt");
  EXPECT_EQ(plan["entries"][0]["collision"], true);
  EXPECT_EQ(plan["entries"][0]["category"], "favori");
  EXPECT_EQ(plan["entries"][1]["kind"], "directory");
  EXPECT_EQ(plan["kind"], "envoi");

  const Json result = value_of("execute_plan", Json{{"plan", plan}}.dump());
  EXPECT_EQ(result["succeeded"], 2);
  EXPECT_EQ(read_file(favourite + "/a (2).txt"), "contenu de a");
  EXPECT_EQ(read_file(favourite + "/Projet/plan.txt"), "plan");
  EXPECT_EQ(read_file(favourite + "/a.txt"), "déjà là");
  // The history names the folder by the last part of its path, "Favoris", and not by the label
  // "Mes favoris" saved in the setting.
  EXPECT_EQ(value_of("history")[0]["label"], "Envoi vers Favoris");
  EXPECT_EQ(value_of("history")[0]["kind"], "envoi");

  const Json undone = value_of("undo_operation", Json{{"id", result["operation_id"]}}.dump());
  EXPECT_EQ(undone["restored"], 2);
  EXPECT_EQ(read_file(desktop + "/a.txt"), "contenu de a");
  EXPECT_EQ(read_file(desktop + "/Projet/plan.txt"), "plan");
  EXPECT_FALSE(path_exists(favourite + "/a (2).txt"));
  EXPECT_EQ(read_file(favourite + "/a.txt"), "déjà là");
}

TEST_F(FavouriteCommands, AFolderThatIsNotAFavouriteIsRefused) {
  write_file(desktop + "/a.txt", "a");
  const Json paths = Json::array({desktop + "/a.txt"});
  // No setting, an unreadable one, then one naming another folder.
  EXPECT_EQ(error_of("send_to_favorite_plan", Json{{"pathsIn", paths}, {"favorite", favourite}}.dump()),
            EngineError::outside_scope(favourite));
  // The setting is stored without being checked as a list. Planning then treats the unreadable
  // text as having no favourites and refuses, rather than failing with a parse error.
  EXPECT_EQ(value_of("set_setting", Json{{"key", "favoris"}, {"value", "pas du JSON"}}.dump()), Json(nullptr));
  EXPECT_EQ(error_of("send_to_favorite_plan", Json{{"pathsIn", paths}, {"favorite", favourite}}.dump()),
            EngineError::outside_scope(favourite));
  // A readable list now exists, but it names only the source folder, so being the origin of the
  // files gives no right to the destination.
  set_favourites(Json::array({Json{{"path", desktop}, {"label", "Bureau"}}}));
  const Answer refused = call("send_to_favorite_plan", Json{{"pathsIn", paths}, {"favorite", favourite}}.dump());
  EXPECT_EQ(to_envelope(refused)["error"]["code"], "moteur.outsideScope");
  EXPECT_EQ(to_envelope(refused)["error"]["detail"], favourite);
  EXPECT_TRUE(path_exists(desktop + "/a.txt"));
}

TEST_F(FavouriteCommands, ARunRefusesAnExtraRootThatIsNotAFavourite) {
  set_favourites(Json::array({Json{{"path", favourite}, {"label", "F"}}}));
  write_file(desktop + "/a.txt", "a");
  Json plan = send(Json::array({desktop + "/a.txt"}), favourite);
  // The folder really exists, so the refusal cannot come from a missing destination.
  const std::string elsewhere = home.dir("home/Ailleurs");
  // Both the extra root and the entry's destination are changed, to keep the plan consistent with
  // itself; the error must name the root that is no favourite.
  plan["extra_roots"] = Json::array({elsewhere});
  plan["entries"][0]["destination"] = elsewhere + "/a.txt";
  EXPECT_EQ(error_of("execute_plan", Json{{"plan", plan}}.dump()), EngineError::outside_scope(elsewhere));
  EXPECT_TRUE(path_exists(desktop + "/a.txt"));
  EXPECT_FALSE(path_exists(elsewhere + "/a.txt"));
  // The refusal comes before any operation is recorded.
  EXPECT_EQ(value_of("history"), Json::array());
}

// A plan made by hand: one entry marked "favori" takes a file from outside every location
// to a folder that is no favourite, with no extra root for the command's guard to see.
TEST_F(FavouriteCommands, ACraftedSendMovesNothing) {
  set_favourites(Json::array({Json{{"path", favourite}, {"label", "F"}}}));
  write_file(desktop + "/a.txt", "a");
  // A genuine plan serves as the model, so every field not overwritten below keeps a valid form,
  // including its empty list of extra roots.
  const Json sent = send(Json::array({desktop + "/a.txt"}), favourite);
  const std::string secret = home.dir("hors") + "/secret.txt";
  write_file(secret, "secret");
  const std::string taken = home.dir("home/Pris");
  // The empty string stands for a plan with no "kind" member at all, which is erased further down.
  for (const char* kind : {"", "envoi", "rangement"}) {
    SCOPED_TRACE(kind);
    // Each round starts again from the untouched plan, so an erased or replaced kind does not
    // carry over.
    Json plan = sent;
    plan["destination_root"] = taken;
    plan["location_path"] = taken;
    plan["entries"][0]["source"] = secret;
    plan["entries"][0]["name"] = "secret.txt";
    // The length of the text "secret" in bytes, matching the file on disk.
    plan["entries"][0]["size"] = 6;
    plan["entries"][0]["modified_ms"] = 0;
    plan["entries"][0]["destination"] = taken + "/secret.txt";
    if (*kind == '\0') plan.erase("kind");
    else plan["kind"] = kind;
    const Answer refused = call("execute_plan", Json{{"plan", plan}}.dump());
    // Only "rangement" begins with r: under that kind the plan is refused as invalid, while a
    // send, or a plan without a kind, is refused as outside the scope.
    const std::string expected = *kind == 'r' ? "moteur.invalid" : "moteur.outsideScope";
    EXPECT_EQ(to_envelope(refused)["error"]["code"], expected);
    EXPECT_EQ(read_file(secret), "secret");
    EXPECT_FALSE(path_exists(taken + "/secret.txt"));
  }
  EXPECT_EQ(value_of("history"), Json::array());
}

TEST_F(FavouriteCommands, APoisonedJournalLockRefusesThePlan) {
  set_favourites(Json::array({Json{{"path", favourite}, {"label", "F"}}}));
  write_file(desktop + "/a.txt", "a");
  // An exception leaving the callback passes through with_journal and makes the journal unusable
  // from then on. The return type is spelled out because a lambda that only throws would otherwise
  // be deduced as returning void.
  EXPECT_THROW(state->with_journal([](Journal&) -> Status { throw std::runtime_error("holder failed"); }),
               std::runtime_error);
  const Json args{{"pathsIn", Json::array({desktop + "/a.txt"})}, {"favorite", favourite}};
  // Planning itself needs the journal, so the command answers an error here and never reaches the
  // stage of moving files.
  EXPECT_EQ(error_of("send_to_favorite_plan", args.dump()), EngineError::db("journal momentanément indisponible"));
  EXPECT_EQ(read_file(desktop + "/a.txt"), "a");
  EXPECT_FALSE(path_exists(favourite + "/a.txt"));
}

TEST_F(FavouriteCommands, UnreadableArgumentsAreTheBridgesRefusals) {
  struct Case {
    const char* args;
    const char* text;
  };
  // No favourite is set in this test: these refusals concern the form of the arguments, and the
  // last case gives a single text where an array is required.
  const Case cases[] = {
      {R"({"favorite":"/tmp"})", "argument manquant : pathsIn"},
      {R"({"pathsIn":[]})", "argument manquant : favorite"},
      {R"({"pathsIn":"/a","favorite":"/tmp"})",
       "argument illisible « pathsIn » : JSON invalide : le membre « pathsIn » doit être un tableau de textes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    EXPECT_EQ(bridge_of("send_to_favorite_plan", c.args), c.text);
  }
}

}  // namespace
}  // namespace clarova::app::testing
