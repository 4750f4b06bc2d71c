// The console tool's journal commands against a real journal on a temporary home:
// "historique" in text and JSON, "annuler" by id and "dernier", and "ranger --regles"
// with the rules the desktop program stores.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "cli/run_cli.hpp"
#include "engine/journal/history.hpp"
#include "engine/journal/journal.hpp"
#include "engine/platform/operation_lock.hpp"
#include "engine/rules/categories.hpp"
#include "engine/rules/rule_store.hpp"
#include "support/temp_home.hpp"

namespace clarova::cli {
namespace {

using clarova::testing::path_exists;
using clarova::testing::read_file;
using clarova::testing::TempHome;
using clarova::testing::write_file;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each test gets its own temporary home, so its journal starts without operations. Tests act
// through the console and then check both the files on disk and what the journal stored.
class JournalCommandsTest : public ::testing::Test {
 protected:
  TempHome home;
  std::string folder = home.dir("Bureau");
  // The journal the commands themselves use under this home, so a test can open it directly to
  // prepare or check a state.
  std::string journal_path = home.data_home() + "/ZEV Clarova/clarova.sqlite";

  // Tidies `folder` from the console and answers the new operation's id.
  std::string tidy(const std::string& dir) {
    // Without --go the command only shows what it would do, and no operation would exist to undo.
    const Outcome run = run_cli({"ranger", dir, "--go"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The output is French because no --lang is given. The id is read right after the last
    // occurrence of this word; size() counts bytes, so the accented letter is skipped correctly.
    const std::string marker = "Opération ";
    const std::size_t at = run.out.rfind(marker);
    // Callers that need the id check its length or look it up, so an empty answer shows up as a
    // failure there.
    if (at == std::string::npos) return {};
    // 36 characters is the length of an id in its text form: 32 hexadecimal digits and 4 hyphens,
    // as in 0f0f0f0f-0000-4000-8000-000000000000.
    return run.out.substr(at + marker.size(), 36);
  }

  // Opens a new handle at each call and hands its ownership to the caller, which closes it when it
  // goes out of scope.
  Journal journal() {
    auto opened = Journal::open(journal_path);
    EXPECT_TRUE(opened) << opened.error().detail;
    return std::move(*opened);
  }

  // Reads through a handle opened just for this call, so the answer is what the command really
  // stored. An unknown id records a failure and gives a default summary, which lets the test go
  // on.
  OperationSummary summary(const std::string& id) {
    Journal j = journal();
    auto op = known_operation(j, id);
    EXPECT_TRUE(op) << id;
    return op ? *op : OperationSummary{};
  }
};

TEST_F(JournalCommandsTest, HistoryListsTheJournalInEachLanguage) {
  struct Case {
    const char* lang;
    const char* empty;
    const char* label;
    const char* status;
    const char* counts;
    const char* undoable;
  };
  const Case cases[] = {
      {"fr", "Aucune opération dans le journal.\n", "Rangement de Bureau", "(terminée)",
       "2 déplacé(s) · 0 échec(s) · 0 ignoré(s)", " · annulable\n"},
      {"en", "No operations in the journal.\n", "Tidying of Bureau", "(completed)", "2 moved · 0 failed · 0 skipped",
       " · can be undone\n"},
      {"es", "Ninguna operación en el diario.\n", "Ordenación de Bureau", "(terminada)",
       "2 movido(s) · 0 error(es) · 0 omitido(s)", " · se puede deshacer\n"},
  };
  // Must run before the first tidying, while the journal has no operation. An empty history is a
  // normal answer with status 0, not an error.
  for (const Case& c : cases) {
    const Outcome empty = run_cli({"historique", "--lang", c.lang});
    EXPECT_EQ(empty.status, 0) << empty.err;
    EXPECT_EQ(empty.out, c.empty);
  }

  write_file(folder + "/photo.jpg", "pixels");
  write_file(folder + "/Facture.pdf", "paper");
  const std::string first = tidy(folder);
  const std::string other = home.dir("Téléchargements");
  write_file(other + "/notes.txt", "words");
  const std::string second = tidy(other);
  // An empty id would weaken the checks below, which would then look for two spaces and no id.
  ASSERT_EQ(first.size(), 36u);
  ASSERT_EQ(second.size(), 36u);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    const Outcome listed = run_cli({"historique", "--lang", c.lang});
    EXPECT_EQ(listed.status, 0) << listed.err;
    // Newest first, one line each, starting with the id the undo takes.
    ASSERT_TRUE(listed.out.starts_with(second + "  ")) << listed.out;
    // The line break before the id proves that the older operation starts a line of its own, after
    // the newer one.
    const std::size_t first_line = listed.out.find("\n" + first + "  ");
    ASSERT_NE(first_line, std::string::npos) << listed.out;
    const std::string line = listed.out.substr(first_line + 1);
    // What stands between the id and the label is not compared. For English the rest must read "
    // Tidying of Bureau (completed)  2 moved · 0 failed · 0 skipped · can be undone" and end the
    // line there.
    EXPECT_TRUE(contains(line, std::string("  ") + c.label + " " + c.status + "  " + c.counts + c.undoable)) << line;
  }

  // The same summaries the desktop program's history answers, as JSON.
  const Outcome json_out = run_cli({"historique", "--json"});
  EXPECT_EQ(json_out.status, 0);
  // Checked on the raw text because parsing would hide the two-space indentation and the place of
  // the id as first field.
  EXPECT_TRUE(json_out.out.starts_with("[\n  {\n    \"id\": ")) << json_out.out;
  const Json listed = Json::parse(json_out.out);
  Journal j = journal();
  auto expected = history(j, std::nullopt);
  ASSERT_TRUE(expected);
  ASSERT_EQ(listed.size(), 2u);
  // Each entry must equal the engine's own conversion of the same summary, in the same order, so
  // the console cannot drift to a format of its own.
  for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i], to_json((*expected)[i]));
  // Index 1 is the older operation, the list being newest first. It moved two files, hence the 2
  // below.
  EXPECT_EQ(listed[1]["id"], first);
  EXPECT_EQ(listed[1]["label"], "Rangement de Bureau");
  EXPECT_EQ(listed[1]["succeeded"], 2);
}

TEST_F(JournalCommandsTest, UndoByIdAndLastPutsFilesBackByContent) {
  write_file(folder + "/photo.jpg", "pixels");
  write_file(folder + "/Facture.pdf", "paper");
  const std::string first = tidy(folder);
  const std::string other = home.dir("Téléchargements");
  write_file(other + "/notes.txt", "words");
  const std::string second = tidy(other);
  // Makes sure the tidying did move the files; otherwise finding them in place after the undo
  // would prove nothing.
  ASSERT_FALSE(path_exists(folder + "/photo.jpg"));
  ASSERT_FALSE(path_exists(other + "/notes.txt"));

  // The older one by its id: the newer one stays tidied.
  const Outcome by_id = run_cli({"annuler", first, "--lang", "en"});
  EXPECT_EQ(by_id.status, 0) << by_id.err;
  EXPECT_EQ(by_id.out,
            "Undoing operation " + first + " — Tidying of Bureau\n2 put back · 0 left in place · 0 failed\n");
  EXPECT_EQ(by_id.err, "");
  // Contents are compared, not just presence, so a file put back under the wrong name would be
  // noticed.
  EXPECT_EQ(read_file(folder + "/photo.jpg"), "pixels");
  EXPECT_EQ(read_file(folder + "/Facture.pdf"), "paper");
  EXPECT_FALSE(path_exists(folder + "/Images"));  // created by the tidying, removed again
  EXPECT_FALSE(path_exists(other + "/notes.txt"));
  EXPECT_EQ(summary(first).status, OperationStatus::Undone);
  // Undoing one operation must leave the status of the other as it was.
  EXPECT_EQ(summary(second).status, OperationStatus::Completed);

  // "dernier" is the newest that can still be undone: the second one.
  const Outcome last = run_cli({"annuler", "dernier"});
  EXPECT_EQ(last.status, 0) << last.err;
  EXPECT_TRUE(last.out.starts_with("Annulation de l'opération " + second + " — Rangement de Téléchargements\n"))
      << last.out;
  EXPECT_TRUE(contains(last.out, "1 remis en place · 0 laissé(s) en place · 0 échec(s)\n")) << last.out;
  EXPECT_EQ(read_file(other + "/notes.txt"), "words");
  EXPECT_EQ(summary(second).status, OperationStatus::Undone);

  // Nothing is left to undo: "dernier" finds none, the id has nothing left, and neither
  // rewrites the status of what was undone.
  const Outcome none = run_cli({"annuler", "dernier"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "Aucune opération à annuler.\n");
  // The operation is still known, so the message differs from the one for an unknown id, and the
  // status is 1 because nothing could be put back.
  const Outcome again = run_cli({"annuler", first, "--lang", "es"});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "Nada que deshacer en la operación " + first + ".\n");
  EXPECT_EQ(summary(first).status, OperationStatus::Undone);

  // The history now says so.
  const Outcome listed = run_cli({"historique"});
  // The line break right after the counts shows that the " · annulable" ending is gone. The counts
  // remain those of the tidying: 2 moved, even though both files are back.
  EXPECT_TRUE(contains(listed.out, "Rangement de Bureau (annulée)  2 déplacé(s) · 0 échec(s) · 0 ignoré(s)\n"))
      << listed.out;
  EXPECT_FALSE(contains(listed.out, "annulable")) << listed.out;
}

// Each case tidies two files and spoils the return of one. The other must still be put back, so
// one obstacle does not stop the rest of the undo.
TEST_F(JournalCommandsTest, WhatCannotBePutBackIsLeftAndMakesStatusOne) {
  struct Case {
    const char* name;
    bool occupy;  // else the tidied file is gone from where it was put
    const char* lang;
    const char* message;
    const char* counts;
  };
  // The French messages put a space before the colon after the file name, the English and Spanish
  // ones do not.
  const Case cases[] = {
      {"occupied-fr", true, "fr",
       "  photo.jpg : un fichier occupe de nouveau l'emplacement d'origine, rien n'a été écrasé.\n",
       "1 remis en place · 1 laissé(s) en place · 0 échec(s)\n"},
      {"occupied-en", true, "en", "  photo.jpg: a file occupies the original place again, nothing was overwritten.\n",
       "1 put back · 1 left in place · 0 failed\n"},
      {"occupied-es", true, "es",
       "  photo.jpg: un archivo ocupa de nuevo el lugar original, no se ha sobrescrito nada.\n",
       "1 devuelto(s) a su sitio · 1 dejado(s) en su sitio · 0 error(es)\n"},
      {"gone-fr", false, "fr", "  photo.jpg : introuvable à l'emplacement rangé, sans doute déplacé depuis.\n",
       "1 remis en place · 1 laissé(s) en place · 0 échec(s)\n"},
      {"gone-en", false, "en", "  photo.jpg: not found where it was tidied, probably moved since.\n",
       "1 put back · 1 left in place · 0 failed\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder per case, so the files an earlier case could not put back do not disturb the next
    // one.
    const std::string dir = home.dir(c.name);
    write_file(dir + "/photo.jpg", "pixels");
    write_file(dir + "/Facture.pdf", "paper");
    const std::string id = tidy(dir);
    if (c.occupy) {
      // A new file takes the original name after the tidying. Its content differs from "pixels",
      // so an overwrite would show.
      write_file(dir + "/photo.jpg", "a new photo");
    } else {
      // std::remove answers 0 on success; the case only makes sense if the tidied file is really
      // gone.
      ASSERT_EQ(std::remove((dir + "/Images/photo.jpg").c_str()), 0);
    }

    // This case's operation is the newest, so "dernier" reaches it and not one left partly undone
    // by an earlier case.
    const Outcome undone = run_cli({"annuler", "dernier", "--lang", c.lang});
    // Status 1 although Facture.pdf is put back: one item left in place is enough to change the
    // exit status.
    EXPECT_EQ(undone.status, 1);
    EXPECT_TRUE(contains(undone.out, c.counts)) << undone.out;
    // The counts go to the output and the reason to the error output. Full equality means that
    // nothing is said about the file that went back normally.
    EXPECT_EQ(undone.err, c.message);
    EXPECT_EQ(read_file(dir + "/Facture.pdf"), "paper");
    if (c.occupy) {
      EXPECT_EQ(read_file(dir + "/photo.jpg"), "a new photo");  // nothing overwritten
      EXPECT_EQ(read_file(dir + "/Images/photo.jpg"), "pixels");
    }
    // One of the two moves is still not undone, so the operation must be marked neither Undone nor
    // Completed.
    EXPECT_EQ(summary(id).status, OperationStatus::PartiallyUndone);
  }
}

TEST_F(JournalCommandsTest, UnknownOrMissingOperations) {
  // A real operation that could be undone is in the journal, so a command that fell back on it for
  // a bad id would be caught by the last check.
  write_file(folder + "/photo.jpg", "pixels");
  tidy(folder);
  struct Case {
    std::vector<std::string> args;
    std::string err_start;
  };
  // A well-formed id the journal does not hold and a word that is no id get the same answer. With
  // no operation named at all, the message is followed by a blank line and text starting with the
  // program's name.
  const Case cases[] = {
      {{"annuler", "0f0f0f0f-0000-4000-8000-000000000000"},
       "Opération inconnue : 0f0f0f0f-0000-4000-8000-000000000000\n"},
      {{"annuler", "inconnue", "--lang", "en"}, "Unknown operation : inconnue\n"},
      {{"annuler"}, "Opération manquante.\n\nZEV Clarova — "},
      {{"annuler", "--lang", "es"}, "Falta la operación.\n\nZEV Clarova — "},
  };
  for (const Case& c : cases) {
    const Outcome run = run_cli(c.args);
    EXPECT_EQ(run.status, 1) << ::testing::PrintToString(c.args);
    EXPECT_TRUE(run.err.starts_with(c.err_start)) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_FALSE(path_exists(folder + "/photo.jpg"));  // still tidied
}

TEST_F(JournalCommandsTest, AnOperationALiveProcessHoldsIsNotUndone) {
  write_file(folder + "/photo.jpg", "pixels");
  const std::string id = tidy(folder);
  // What a live execution or undo in the desktop program holds for its whole run.
  auto held = platform::OperationLock::acquire(operation_lock_path(journal_path, id));
  ASSERT_TRUE(held);

  const Outcome refused = run_cli({"annuler", id});
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(refused.err.starts_with("Erreur : opération impossible — l'opération " + id + " est en cours"))
      << refused.err;
  EXPECT_FALSE(path_exists(folder + "/photo.jpg"));
  EXPECT_EQ(read_file(folder + "/Images/photo.jpg"), "pixels");
  // A refused undo changes nothing: the file stays tidied and the status remains Completed.
  EXPECT_EQ(summary(id).status, OperationStatus::Completed);
}

TEST_F(JournalCommandsTest, ARunCutShortIsSettledBeforeItIsUndone) {
  write_file(folder + "/photo.jpg", "pixels");
  write_file(folder + "/Facture.pdf", "paper");
  const std::string id = tidy(folder);
  {
    // As a process killed after its second move and before recording it would leave the
    // journal: the operation still running, that move still pending.
    Journal j = journal();
    // This handle lives only in the enclosing block, so it is closed before the console command
    // opens the journal.
    auto moves = j.moves_of(id);
    ASSERT_TRUE(moves);
    ASSERT_EQ(moves->size(), 2u);
    // Only the journal is altered. The file itself stays where the second move put it, and this is
    // what lets the recovery confirm the move.
    ASSERT_TRUE(j.update_move_status(moves->back().id, MoveStatus::Pending, std::nullopt));
    ASSERT_TRUE(j.set_operation_status(id, OperationStatus::Running));
  }
  const Outcome undone = run_cli({"annuler", id});
  EXPECT_EQ(undone.status, 0) << undone.err;
  // Both files count as put back. Had the pending move not been confirmed first, the undo would
  // have had only one recorded move to reverse.
  EXPECT_TRUE(contains(undone.out, "2 remis en place · 0 laissé(s) en place · 0 échec(s)\n")) << undone.out;
  // The recovery's notes come first, on the error output.
  EXPECT_TRUE(contains(undone.err, "  Déplacement confirmé après coupure : ")) << undone.err;
  EXPECT_EQ(read_file(folder + "/photo.jpg"), "pixels");
  EXPECT_EQ(read_file(folder + "/Facture.pdf"), "paper");
  EXPECT_EQ(summary(id).status, OperationStatus::Undone);
}

TEST_F(JournalCommandsTest, RangerReglesUsesTheStoredRules) {
  {
    // A personal rule, tried before the built-in ones, as the desktop program stores it.
    Journal j = journal();
    // The list stored holds the built-in rules together with the personal one.
    std::vector<Rule> rules = builtin_rules();
    // Added at the end of the list and yet tried first, so its place in the list does not decide.
    // It matches names containing "zorglub" and sends them to the category "travail".
    rules.push_back(Rule{"perso-zorglub", "Zorglub", true, -100, false, {NameContains{{"zorglub"}}}, "travail", false});
    ASSERT_TRUE(store_rules(j, rules));
  }
  // Both kinds of rule match this name: a built-in one sends it to Documents, the personal one to
  // Travail. The destination therefore tells which rules were used.
  write_file(folder + "/zorglub mensuel.txt", "words");

  // Stored rules are not applied unless --regles asks for them. Without --go the file also stays
  // in place for the next commands.
  const Outcome plain = run_cli({"ranger", folder});
  EXPECT_TRUE(contains(plain.out, "zorglub mensuel.txt  ->  Documents/\n")) << plain.out;
  const Outcome preview = run_cli({"analyser", folder, "--regles"});
  EXPECT_TRUE(contains(preview.out, "zorglub mensuel.txt  ->  Travail/\n")) << preview.out;

  // The language also names the folder created on disk: the same category gives Travail in French
  // and Work in English.
  const Outcome tidied = run_cli({"ranger", folder, "--regles", "--go", "--lang", "en"});
  EXPECT_EQ(tidied.status, 0) << tidied.err;
  EXPECT_TRUE(contains(tidied.out, "zorglub mensuel.txt  ->  Work/\n")) << tidied.out;
  EXPECT_EQ(read_file(folder + "/Work/zorglub mensuel.txt"), "words");
}

TEST_F(JournalCommandsTest, RangerReglesWithoutStoredRulesOrJournal) {
  write_file(folder + "/zorglub mensuel.txt", "words");
  // A journal without stored rules: the built-in ones.
  const Outcome builtin = run_cli({"ranger", folder, "--regles"});
  EXPECT_EQ(builtin.status, 0) << builtin.err;
  EXPECT_TRUE(contains(builtin.out, "zorglub mensuel.txt  ->  Documents/\n")) << builtin.out;

  // A journal that cannot be opened is said, and nothing is tidied.
  std::remove(journal_path.c_str());
  // The -wal and -shm files are SQLite's companions to the database and must not outlive the one
  // being replaced. The results are ignored because these files may not exist.
  std::remove((journal_path + "-wal").c_str());
  std::remove((journal_path + "-shm").c_str());
  // 4096 bytes of 'z' lack the header every SQLite database starts with, so the file exists but
  // cannot be read as a journal.
  write_file(journal_path, std::string(4096, 'z'));
  // Even with --go, the command must stop here and not fall back on the built-in rules as it did
  // for a journal without stored ones.
  const Outcome broken = run_cli({"ranger", folder, "--regles", "--go"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_TRUE(broken.err.starts_with("Journal inaccessible : ")) << broken.err;
  EXPECT_EQ(broken.out, "");
  EXPECT_EQ(read_file(folder + "/zorglub mensuel.txt"), "words");
}

// Starts the built program as a separate process, where the exit status is what a shell script
// would see.
TEST_F(JournalCommandsTest, TheProgramListsAndUndoesWithItsExitStatus) {
  const std::string cli = CLAROVA_CLI_PATH;
  ASSERT_FALSE(cli.empty());
  write_file(folder + "/photo.jpg", "pixels");
  // The output is discarded, as only the status matters here. The arguments go through the shell,
  // which is why the folder is quoted below.
  auto status_of = [&](const std::string& args) {
    const int raw = std::system((cli + " " + args + " > /dev/null 2>&1").c_str());
    // std::system answers a wait status, not the exit code, so the code has to be extracted. A
    // program ended by a signal gives -1, which no check expects.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  // The program finds the journal through HOME and XDG_DATA_HOME, as the desktop program does.
  EXPECT_EQ(status_of("ranger '" + folder + "' --go"), 0);
  EXPECT_FALSE(path_exists(folder + "/photo.jpg"));
  EXPECT_EQ(status_of("historique --json"), 0);
  // An unknown id fails without touching the operation just made, which the next command can still
  // undo.
  EXPECT_EQ(status_of("annuler 0f0f0f0f-0000-4000-8000-000000000000"), 1);
  EXPECT_EQ(status_of("annuler dernier"), 0);
  EXPECT_EQ(read_file(folder + "/photo.jpg"), "pixels");
  EXPECT_EQ(status_of("annuler dernier"), 1);  // nothing left
}

}  // namespace
}  // namespace clarova::cli
