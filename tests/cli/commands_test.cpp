// The console tool in process and as a program: help, "analyser", "ranger", "chercher".
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "cli/commands.hpp"
#include "cli/run_cli.hpp"
#include "engine/journal/history.hpp"
#include "engine/journal/journal.hpp"
#include "engine/paths/paths.hpp"
#include "engine/undo/undo.hpp"
#include "support/temp_home.hpp"

namespace clarova::cli {
namespace {

using clarova::testing::path_exists;
using clarova::testing::read_file;
using clarova::testing::TempHome;
using clarova::testing::write_file;

// Runs the tool in process through run_cli, which gives back the status and both output texts and
// can take a map as the environment. Each test has its own temporary home, holding the folder to
// tidy and the data home where the journal is kept. The tests write files, run a command, then
// look at the texts, the files and, after a tidying, the journal opened directly. The last test
// starts the built program through the shell instead, to see the exit status a real process
// returns.
class CliTest : public ::testing::Test {
 protected:
  // Must stay declared before the folder, whose initializer uses it: members are initialized in
  // the order of their declaration.
  TempHome home;
  std::string folder = home.dir("Bureau");
};

TEST_F(CliTest, HelpAndVersionAndMissingFolder) {
  auto none = run_cli({});
  // The same help text is a failure when nothing was asked and a success when it was requested.
  EXPECT_EQ(none.status, 1);
  EXPECT_TRUE(none.out.starts_with("ZEV Clarova — rangement en ligne de commande\n"));

  EXPECT_EQ(run_cli({"--aide"}).status, 0);
  auto help = run_cli({"analyser", "--help", "--lang", "en"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("ZEV Clarova — command-line tidying\n"));

  auto version = run_cli({"-V"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "zev-clarova-cli 0.6.2\n");

  for (auto args : {std::vector<std::string>{"ranger"}, std::vector<std::string>{"ranger", "--go"}}) {
    auto missing = run_cli(args);
    EXPECT_EQ(missing.status, 1);
    // The message and the help after it both go to the error text, so the normal output stays
    // empty.
    EXPECT_TRUE(missing.err.starts_with("Dossier manquant.\n\nZEV Clarova — ")) << missing.err;
    EXPECT_EQ(missing.out, "");
  }
}

TEST_F(CliTest, AnalyserPrintsThePlanAndWritesNothing) {
  write_file(folder + "/Facture EDF.pdf", "x");
  write_file(folder + "/photo.jpg", "xx");
  auto result = run_cli({"analyser", folder});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("Facture EDF.pdf  ->  Administratif/\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("photo.jpg  ->  Images/\n"), std::string::npos);
  EXPECT_NE(result.out.find("\n\n2 fichier(s) à déplacer · 0 bloqué(s) · 0 collision(s)\n"), std::string::npos);
  EXPECT_TRUE(path_exists(folder + "/photo.jpg"));
  // Analysing must not create the journal, even though the plan is complete.
  EXPECT_FALSE(path_exists(home.data_home() + "/ZEV Clarova/clarova.sqlite"));
}

TEST_F(CliTest, AnalyserJsonIsThePlanIndentedByTwo) {
  write_file(folder + "/notes.txt", "x");
  auto result = run_cli({"analyser", folder, "--json"});
  ASSERT_EQ(result.status, 0);
  auto plan = Json::parse(result.out);
  EXPECT_EQ(plan["entries"][0]["category"], "documents");
  // Checked on the raw text, because parsing drops the indentation.
  EXPECT_TRUE(result.out.starts_with("{\n  \"id\": "));
}

TEST_F(CliTest, FolderNamesFollowTheLanguage) {
  write_file(folder + "/photo.jpg", "x");
  struct Case {
    std::vector<std::string> extra;
    std::map<std::string, std::string> env;
    std::string expected;
  };
  // The option wins over the environment, but an unknown value such as "de" leaves the choice to
  // LANG, hence the Spanish name in the third case.
  const Case cases[] = {
      {{}, {{"LANG", "es_ES.UTF-8"}}, "photo.jpg  ->  Imágenes/"},
      {{"--lang", "EN"}, {{"LANG", "es_ES.UTF-8"}}, "photo.jpg  ->  Images/"},
      {{"--lang", "de"}, {{"LANG", "es_ES.UTF-8"}}, "photo.jpg  ->  Imágenes/"},
      {{}, {{"LC_ALL", "C"}}, "photo.jpg  ->  Images/"},
  };
  for (const Case& c : cases) {
    // Without --go nothing moves, so the same photo serves all the cases.
    std::vector<std::string> args{"ranger", folder};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    auto result = run_cli(args, c.env);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find(c.expected), std::string::npos) << result.out;
  }
  // "Images" is the same word in French and English, so a screenshot is needed to show that the
  // English names are used.
  write_file(folder + "/capture.png", "x");
  auto en = run_cli({"ranger", folder, "--lang", "en"});
  EXPECT_NE(en.out.find("capture.png  ->  Screenshots/"), std::string::npos) << en.out;
  EXPECT_NE(en.out.find("Preview only — nothing has been moved. Add --go to run it.\n"), std::string::npos);
}

TEST_F(CliTest, RangerWithoutGoMovesNothingAndOpensNoJournal) {
  write_file(folder + "/a.pdf", "x");
  auto result = run_cli({"ranger", folder});
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("\n\nAperçu seulement — rien n'a été déplacé. Ajouter --go pour exécuter.\n"),
            std::string::npos);
  EXPECT_TRUE(path_exists(folder + "/a.pdf"));
  // A preview does not even create the data folder, let alone the journal inside it.
  EXPECT_FALSE(path_exists(home.data_home() + "/ZEV Clarova"));
}

TEST_F(CliTest, RangerGoTidiesAndJournalsInEachLanguage) {
  struct Case {
    const char* lang;
    const char* folder_name;
    const char* counts;
  };
  const Case cases[] = {
      {"fr", "Images", "1 déplacé(s) · 0 échec(s) · 0 ignoré(s)"},
      {"en", "Images", "1 moved · 0 failed · 0 skipped"},
      {"es", "Imágenes", "1 movido(s) · 0 error(es) · 0 omitido(s)"},
  };
  for (const Case& c : cases) {
    // One folder per language, but a single data home: the three runs add up in one journal, hence
    // the three operations expected below.
    const std::string dir = home.dir(std::string("tidy-") + c.lang);
    write_file(dir + "/photo.jpg", "pixels");
    auto result = run_cli({"ranger", dir, "--go", "--lang", c.lang});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find(c.counts), std::string::npos) << result.out;
    EXPECT_EQ(read_file(dir + "/" + c.folder_name + "/photo.jpg"), "pixels");
    EXPECT_FALSE(path_exists(dir + "/photo.jpg"));
  }
  auto journal = Journal::open(home.data_home() + "/ZEV Clarova/clarova.sqlite");
  ASSERT_TRUE(journal);
  // The limit is above the three expected, so an operation too many would be seen.
  auto ops = journal->history(10);
  ASSERT_TRUE(ops);
  ASSERT_EQ(ops->size(), 3u);
  for (const auto& op : *ops) {
    EXPECT_EQ(to_text(op.status), "completed");
    EXPECT_EQ(op.succeeded, 1u);
    EXPECT_TRUE(op.undoable);
    auto moves = journal->moves_of(op.id);
    ASSERT_TRUE(moves);
    ASSERT_EQ(moves->size(), 1u);
    EXPECT_EQ(to_text((*moves)[0].status), "done");
  }
}

TEST_F(CliTest, RangerGoLeavesDownloadsInProgressInPlace) {
  struct Case {
    const char* lang;
    const char* line;
  };
  const Case cases[] = {
      {"fr", "TÉLÉCHARGEMENT EN COURS  film.mkv.part\n"},
      {"en", "DOWNLOAD IN PROGRESS  film.mkv.part\n"},
      {"es", "DESCARGA EN CURSO  film.mkv.part\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    const std::string dir = home.dir(std::string("downloads-") + c.lang);
    write_file(dir + "/film.mkv.part", "half");
    // The suffix in capitals shows that letter case does not matter when a download in progress is
    // recognised.
    write_file(dir + "/setup.exe.CRDOWNLOAD", "half");
    write_file(dir + "/photo.jpg", "pixels");
    auto result = run_cli({"ranger", dir, "--go", "--lang", c.lang});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find(c.line), std::string::npos) << result.out;
    EXPECT_EQ(read_file(dir + "/film.mkv.part"), "half");
    EXPECT_EQ(read_file(dir + "/setup.exe.CRDOWNLOAD"), "half");
    EXPECT_FALSE(path_exists(dir + "/photo.jpg"));
  }
  auto journal = Journal::open(home.data_home() + "/ZEV Clarova/clarova.sqlite");
  ASSERT_TRUE(journal);
  auto ops = journal->history(10);
  ASSERT_TRUE(ops);
  ASSERT_EQ(ops->size(), 3u);
  for (const auto& op : *ops) {
    auto moves = journal->moves_of(op.id);
    ASSERT_TRUE(moves);
    // The photo is the only recorded move: the two downloads stay out of the journal altogether,
    // and are not listed as skipped or failed moves.
    ASSERT_EQ(moves->size(), 1u);
    // Keeps what follows the last slash, the bare file name.
    EXPECT_EQ((*moves)[0].source.substr((*moves)[0].source.rfind('/') + 1), "photo.jpg");
  }
}

TEST_F(CliTest, AConsoleTidyingIsInTheHistoryAndCanBeUndone) {
  write_file(folder + "/photo.jpg", "pixels");
  write_file(folder + "/Facture.pdf", "paper");
  ASSERT_EQ(run_cli({"ranger", folder, "--go"}).status, 0);
  ASSERT_FALSE(path_exists(folder + "/photo.jpg"));

  const std::string journal_path = home.data_home() + "/ZEV Clarova/clarova.sqlite";
  auto journal = Journal::open(journal_path);
  ASSERT_TRUE(journal);
  auto last = last_undoable(*journal);
  // Two checks: the lookup itself must succeed, and it must have found an operation, since a
  // journal may hold none that can be undone.
  ASSERT_TRUE(last && *last);
  EXPECT_EQ((*last)->label, "Rangement de Bureau");

  // A flag that is never raised and an empty progress sink let the undo run to its end.
  const CancelFlag never(false);
  auto undone = undo_operation((*last)->id, journal_path, never, ProgressSink());
  ASSERT_TRUE(undone);
  EXPECT_EQ(undone->restored, 2u);
  EXPECT_EQ(read_file(folder + "/photo.jpg"), "pixels");
  EXPECT_EQ(read_file(folder + "/Facture.pdf"), "paper");
  EXPECT_FALSE(path_exists(folder + "/Images"));  // created by the tidying, removed again

  auto after = history(*journal, std::nullopt);
  ASSERT_TRUE(after);
  // Still one entry: undoing changes the status of the operation and adds no second one to the
  // history.
  ASSERT_EQ(after->size(), 1u);
  EXPECT_EQ(to_text((*after)[0].status), "undone");
  EXPECT_FALSE((*after)[0].undoable);
}

TEST_F(CliTest, RangerGoReportsAnUnusableJournal) {
  write_file(folder + "/a.pdf", "x");
  // 4096 bytes of "z" are not a SQLite database, so the journal cannot be opened.
  write_file(home.data_home() + "/ZEV Clarova/clarova.sqlite", std::string(4096, 'z'));
  auto result = run_cli({"ranger", folder, "--go"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.starts_with("Journal inaccessible : ")) << result.err;
  // The file is still in place, so the journal has to open before the first move is made.
  EXPECT_TRUE(path_exists(folder + "/a.pdf"));
  // The unusable file is kept byte for byte and not replaced by a new journal.
  EXPECT_EQ(read_file(home.data_home() + "/ZEV Clarova/clarova.sqlite"), std::string(4096, 'z'));
}

TEST_F(CliTest, RangerGoReportsAnUnusableDataFolder) {
  write_file(folder + "/a.pdf", "x");
  // A plain file sits where the data folder should be, so the folder can be neither created nor
  // used.
  write_file(home.data_home() + "/ZEV Clarova", "a file in the way");
  auto result = run_cli({"ranger", folder, "--go"});
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(result.err.starts_with("Dossier de données inaccessible : ")) << result.err;
  EXPECT_TRUE(path_exists(folder + "/a.pdf"));
}

TEST_F(CliTest, AnalysisErrorsAndUnknownCommands) {
  auto missing = run_cli({"analyser", home.root() + "/absent", "--lang", "en"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "Error : folder or file not found — " + home.root() + "/absent\n");

  // An unknown word with an unusable folder reports the analysis error.
  auto both = run_cli({"trier", home.root() + "/absent"});
  EXPECT_TRUE(both.err.starts_with("Erreur : dossier ou fichier introuvable")) << both.err;

  // With a folder that can be analysed, the unknown word is what gets reported; the analysis
  // therefore comes before the command is recognised.
  auto unknown = run_cli({"trier", folder});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_TRUE(unknown.err.starts_with("Commande inconnue : trier\n\nZEV Clarova — ")) << unknown.err;
}

TEST_F(CliTest, ChercherTextAndJson) {
  write_file(folder + "/Facture mars.pdf", "x");
  write_file(folder + "/facture avril.PDF", "x");
  write_file(folder + "/facture.txt", "x");
  auto text_out = run_cli({"chercher", folder, "facture", "--ext", "pdf,PDF"});
  EXPECT_EQ(text_out.status, 0);
  EXPECT_NE(text_out.out.find(folder + "/Facture mars.pdf\n"), std::string::npos);
  EXPECT_NE(text_out.out.find(folder + "/facture avril.PDF\n"), std::string::npos);
  EXPECT_EQ(text_out.out.find("facture.txt"), std::string::npos);
  // The summary goes to the error text, which leaves only paths in the normal output for another
  // program to read. Only its start is compared, as the time taken varies.
  EXPECT_TRUE(text_out.err.starts_with("2 résultat(s) sur 3 éléments parcourus en ")) << text_out.err;

  // "pdf" alone still finds the ".PDF" file, so extensions are compared without regard to case.
  auto json_out = run_cli({"chercher", folder, "facture", "--ext", "pdf", "--json"});
  // With --json the summary is left out.
  EXPECT_EQ(json_out.err, "");
  auto result = Json::parse(json_out.out);
  EXPECT_EQ(result["hits"].size(), 2u);
  EXPECT_EQ(result["truncated"], false);
}

TEST_F(CliTest, FailedEntriesMakeStatusOneAndListEveryMessage) {
  // The category folder is a dangling link: the photo cannot go through it and fails;
  // the run goes on with the other entry. (The link itself is never tidied.)
  write_file(folder + "/photo.jpg", "x");
  // Belongs to another category, so its move does not pass through the broken link and succeeds:
  // one moved, one failed.
  write_file(folder + "/notes.txt", "x");
  ASSERT_EQ(symlink("/nonexistent/elsewhere", (folder + "/Images").c_str()), 0);
  auto result = run_cli({"ranger", folder, "--go"});
  // A single failed entry is enough for status 1, although the run went on to its end.
  EXPECT_EQ(result.status, 1) << result.out;
  EXPECT_NE(result.out.find("1 déplacé(s) · 1 échec(s) · 0 ignoré(s)"), std::string::npos) << result.out;
  EXPECT_TRUE(result.err.starts_with("  photo.jpg — ")) << result.err;
  // A file whose move failed stays where it was.
  EXPECT_TRUE(path_exists(folder + "/photo.jpg"));
}

TEST(CliProcessTest, TheProgramExitsWithTheStatusItChose) {
  TempHome home;
  // The path of the built program comes from a macro set at compile time.
  const std::string cli = CLAROVA_CLI_PATH;
  ASSERT_FALSE(cli.empty());
  const int none = std::system((cli + " > /dev/null").c_str());
  // std::system returns a wait status and not the exit code, so WEXITSTATUS has to extract it.
  EXPECT_EQ(WEXITSTATUS(none), 1);
  const int version = std::system((cli + " --version > /dev/null").c_str());
  EXPECT_EQ(WEXITSTATUS(version), 0);
}

}  // namespace
}  // namespace clarova::cli
