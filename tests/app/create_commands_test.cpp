// Creating items through the dispatcher: the check's codes as the page receives them,
// the creation's report and journal entry, its undo by the plan commands, and the
// bridge's refusals of unreadable arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "app_fixture.hpp"

namespace clarova::app::testing {
namespace {

using clarova::testing::path_exists;
using clarova::testing::write_file;

class CreateCommands : public AppTest {
 protected:
  // The base class holds the home, so it is already built when this initializer runs. The last
  // part of the path, "Bureau", comes back in the journal label checked below.
  std::string folder = home.dir("home/Bureau");

  // The arguments are built as JSON and then dumped, so a name holding quotes or backslashes would
  // still reach the command properly escaped.
  Json check(const std::string& name) {
    return value_of("create_check", Json{{"parent", folder}, {"name", name}}.dump());
  }
  Json create_args(const std::string& name, const std::string& kind) const {
    return Json{{"parent", folder}, {"name", name}, {"kind", kind}};
  }
};

TEST_F(CreateCommands, TheCheckAnswersACodeOrNull) {
  write_file(folder + "/pris.txt", "x");
  // A null code means the name may be used. The "existe" case depends on the file written just
  // above, while the other refusals follow from the name alone.
  const std::pair<const char*, Json> cases[] = {
      {"con.txt", "reserve-windows"}, {"rapport.", "fin-point-espace"}, {"a|b", "caractere-interdit"}, {"", "vide"},
      {"pris.txt", "existe"},         {"Nouveau fichier.txt", nullptr},
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(check(name), code) << name;
  // A missing parent folder is an engine error with the folder as its detail, not one of the codes
  // about the name.
  EXPECT_EQ(error_of("create_check", Json{{"parent", folder + "/absent"}, {"name", "a"}}.dump()),
            EngineError::not_found(folder + "/absent"));
}

TEST_F(CreateCommands, ACreatedFolderIsJournalledAndUndone) {
  const Json report = value_of("create_item", create_args("Nouveau dossier", "directory").dump());
  ASSERT_TRUE(report.is_object());
  // The id differs from run to run, so it is read from the report and spliced into the expected
  // text. Everything else, including the order of the fields, is compared exactly. If the id were
  // absent it would read as "" here and the comparison below would fail.
  const std::string id = report.value("operation_id", "");
  EXPECT_EQ(report.dump(),
            R"({"operation_id":")" + id + R"(","succeeded":1,"failed":0,"skipped":0,"errors":[],"cancelled":false})");
  EXPECT_TRUE(path_exists(folder + "/Nouveau dossier"));

  const Json history = value_of("history");
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0]["id"], id);
  EXPECT_EQ(history[0]["label"], "Création dans Bureau");
  EXPECT_EQ(history[0]["kind"], "creation");
  EXPECT_EQ(history[0]["succeeded"], 1);
  // A fresh home has no other operation, so the creation is both the only history entry and the
  // one offered for undoing.
  EXPECT_EQ(value_of("last_undoable")["id"], id);

  const Json undone = value_of("undo_operation", Json{{"id", id}}.dump());
  EXPECT_EQ(undone["restored"], 1);
  EXPECT_EQ(undone["skipped"], 0);
  EXPECT_FALSE(path_exists(folder + "/Nouveau dossier"));
}

TEST_F(CreateCommands, AChangedFileStaysWhenItsCreationIsUndone) {
  const Json report = value_of("create_item", create_args("notes.txt", "file").dump());
  // The created file gets new content before the undo. The undo then counts it as skipped with a
  // code saying why, and leaves the content in place: restored 0, skipped 1.
  write_file(folder + "/notes.txt", "écrit depuis");
  const Json undone = value_of("undo_operation", Json{{"id", report["operation_id"]}}.dump());
  EXPECT_EQ(undone["restored"], 0);
  EXPECT_EQ(undone["skipped"], 1);
  EXPECT_EQ(undone["details"][0]["code"], "undo.creeModifie");
  EXPECT_EQ(clarova::testing::read_file(folder + "/notes.txt"), "écrit depuis");
}

TEST_F(CreateCommands, ATakenNameIsRefusedWithoutAnOperation) {
  write_file(folder + "/pris.txt", "x");
  // The raw answer is taken instead of error_of because the code appears only once the error is
  // put in its envelope. The detail names the occupied path, not just the file name.
  const Answer refused = call("create_item", create_args("pris.txt", "file").dump());
  const Json error = to_envelope(refused)["error"];
  EXPECT_EQ(error["code"], "moteur.destinationOccupied");
  EXPECT_EQ(error["detail"], folder + "/pris.txt");
  // The creation applies the same name rules as the check, and the check's code appears between
  // the parentheses.
  EXPECT_EQ(error_of("create_item", create_args("con.txt", "directory").dump()),
            EngineError::invalid("nom refusé (reserve-windows)"));
  // Both refusals come before anything is journalled, so there is no entry to undo, and the file
  // already there keeps its content.
  EXPECT_EQ(value_of("history"), Json::array());
  EXPECT_EQ(clarova::testing::read_file(folder + "/pris.txt"), "x");
}

TEST_F(CreateCommands, APoisonedJournalLockRefusesTheCreationButNotTheCheck) {
  // An exception leaving the callback while the journal is held passes through to the caller and
  // poisons the lock. From then on a command that needs the journal answers a db error.
  EXPECT_THROW(state->with_journal([](Journal&) -> Status { throw std::runtime_error("holder failed"); }),
               std::runtime_error);
  const EngineError unavailable = EngineError::db("journal momentanément indisponible");
  EXPECT_EQ(error_of("create_item", create_args("Nouveau dossier", "directory").dump()), unavailable);
  EXPECT_EQ(error_of("create_item", create_args("notes.txt", "file").dump()), unavailable);
  // The folder being empty shows that the journal is asked for before the disk is touched. In the
  // other order, an item could exist with no entry to undo it.
  EXPECT_TRUE(std::filesystem::is_empty(folder));  // nothing was created
  // The check reads the disk only.
  EXPECT_EQ(check("Nouveau dossier"), Json(nullptr));
  EXPECT_EQ(check("con.txt"), "reserve-windows");
}

TEST_F(CreateCommands, UnreadableArgumentsAreTheBridgesRefusals) {
  struct Case {
    const char* command;
    Json args;
    const char* text;
  };
  // Each case but the last leaves out one required argument. The last gives a string of the right
  // type but an unknown value, so the message names the argument and goes on with the reason.
  const Case cases[] = {
      {"create_check", Json{{"name", "a"}}, "argument manquant : parent"},
      {"create_check", Json{{"parent", "/tmp"}}, "argument manquant : name"},
      {"create_item", Json{{"parent", "/tmp"}, {"name", "a"}}, "argument manquant : kind"},
      {"create_item", Json{{"name", "a"}, {"kind", "file"}}, "argument manquant : parent"},
      {"create_item", Json{{"parent", "/tmp"}, {"name", "a"}, {"kind", "lien"}},
       "argument illisible « kind » : JSON invalide : valeur « lien » inconnue pour « kind »"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.dump());
    EXPECT_EQ(bridge_of(c.command, c.args.dump()), c.text);
  }
}

}  // namespace
}  // namespace clarova::app::testing
