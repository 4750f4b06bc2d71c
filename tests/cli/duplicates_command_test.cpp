// The console tool's "doublons": identical files of several folders and their
// sub-folders, reported in three languages or as JSON, with nothing moved and no journal.
#include "cli/duplicates_command.hpp"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "cli/commands.hpp"
#include "engine/base/json.hpp"
#include "support/temp_home.hpp"

namespace clarova::cli {
namespace {

using clarova::testing::path_exists;
using clarova::testing::set_mtime_ms;
using clarova::testing::TempHome;
using clarova::testing::write_file;

// One finished run of the console tool: its exit status and the whole text it sent to each of its
// two output streams, kept apart so a test can require that one of them stayed empty.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs the command inside the test process, with string streams in place of the terminal. `args`
// leaves out the program name. The real environment is not read by `lookup`: a test that passes no
// `env` sees no variable set, so a LANG on the machine cannot change the expected language.
Outcome run_cli(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {}) {
  std::ostringstream out, err;
  Streams streams{out, err, false, false};
  auto lookup = [&](const char* name) -> std::optional<std::string> {
    // A variable absent from the map answers nullopt, which stays distinct from one set to an
    // empty string.
    auto it = env.find(name);
    return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  const int status = run(args, lookup, streams);
  return {status, out.str(), err.str()};
}

// Five files under two folders: three visible copies of the same 1000 bytes, a fourth copy in a
// hidden folder, and one file like no other. Only the three visible copies may appear in a report.
class DoublonsTest : public ::testing::Test {
 protected:
  // The body runs after the member initializers below, so the folders and the content already
  // exist here.
  DoublonsTest() {
    put(desktop + "/Factures/devis-plombier copie.pdf", devis, 1'000'000);
    put(downloads + "/2024/devis-plombier.pdf", devis, 2'000'000);
    put(downloads + "/devis-plombier (2).pdf", devis, 3'000'000);
    // Same content and the oldest date, but under a folder starting with a dot. Were it walked,
    // the group would have 4 files, 3000 bytes to reclaim, and this one as the oldest.
    put(desktop + "/.cache/devis.pdf", devis, 500);
    // No other file has its 4 bytes, and the expected count of compared files is 3, not 4: it is
    // left out of that count too.
    put(desktop + "/seul.txt", "seul", 500);
  }
  // The date is set after the content, because writing the file would replace it with the current
  // time.
  static void put(const std::string& path, const std::string& content, std::int64_t modified_ms) {
    write_file(path, content);
    set_mtime_ms(path, modified_ms);
  }

  // Must stay declared before the paths: members are initialized in declaration order and the next
  // two call it.
  TempHome home;
  std::string desktop = home.dir("home/Bureau");
  std::string downloads = home.dir("home/Téléchargements");
  std::string devis = std::string(1000, 'd');
};

TEST_F(DoublonsTest, ReportsTheGroupsOfSeveralFoldersInEachLanguageAndMovesNothing) {
  // Oldest first, with the oldest one kept: 1,000,000 then 2,000,000 then 3,000,000 ms. The
  // placeholders stand for the words that change with the language, padded to one width, as "copie
  // " is to the 9 letters of "conserver".
  const std::string group_lines = "  {keep}  " + desktop + "/Factures/devis-plombier copie.pdf\n" + "  {copy}  " +
                                  downloads + "/2024/devis-plombier.pdf\n" + "  {copy}  " + downloads +
                                  "/devis-plombier (2).pdf\n\n";
  struct Case {
    std::string lang;
    std::string head, keep, copy, counts, last;
  };
  const Case cases[] = {
      {"fr", "3 fichiers identiques · 1000 octets chacun · 2000 octets récupérables\n", "conserver", "copie    ",
       "1 groupe(s) de doublons · 2000 octets récupérables · 3 fichier(s) comparé(s)\n",
       "Rien n'a été déplacé. ZEV Clarova met les copies en quarantaine, de façon annulable.\n"},
      {"en", "3 identical files · 1000 bytes each · 2000 bytes reclaimable\n", "keep", "copy",
       "1 duplicate group(s) · 2000 bytes reclaimable · 3 file(s) compared\n",
       "Nothing has been moved. ZEV Clarova sets copies aside in quarantine, and can undo it.\n"},
      {"es", "3 archivos idénticos · 1000 bytes cada uno · 2000 bytes recuperables\n", "conservar", "copia    ",
       "1 grupo(s) de duplicados · 2000 bytes recuperables · 3 archivo(s) comparado(s)\n",
       "No se ha movido nada. ZEV Clarova pone las copias en cuarentena, y se puede deshacer.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    const Outcome result = run_cli({"doublons", desktop, downloads, "--lang", c.lang});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    std::string lines = group_lines;
    // 6 is the length of "{keep}" and of "{copy}". The loop on the next line ends because no
    // replacement word contains the placeholder.
    lines.replace(lines.find("{keep}"), 6, c.keep);
    while (lines.find("{copy}") != std::string::npos) lines.replace(lines.find("{copy}"), 6, c.copy);
    // Comparing the whole output also proves that neither the hidden copy nor seul.txt is
    // mentioned.
    EXPECT_EQ(result.out, c.head + lines + c.counts + c.last);
  }
  // Nothing moved, nothing set aside, no journal written.
  EXPECT_TRUE(path_exists(desktop + "/Factures/devis-plombier copie.pdf"));
  EXPECT_TRUE(path_exists(downloads + "/devis-plombier (2).pdf"));
  EXPECT_FALSE(path_exists(desktop + "/Doublons en quarantaine"));
  EXPECT_FALSE(path_exists(home.data_home() + "/ZEV Clarova"));
}

TEST_F(DoublonsTest, JsonGivesTheWholeReport) {
  // The option sits between the folders, and Factures is also reached through the desktop folder.
  // Downloads comes first here, yet the desktop file is still expected first, so the order of the
  // arguments does not choose the file to keep.
  const Outcome result = run_cli({"doublons", downloads, "--json", desktop, desktop + "/Factures"});
  EXPECT_EQ(result.status, 0) << result.err;
  auto report = json::parse(result.out);
  ASSERT_TRUE(report) << result.out;
  // Stops the test if the count is wrong, since the element at index 0 is read next.
  ASSERT_EQ((*report)["groups"].size(), 1u);
  const Json& group = (*report)["groups"][0];
  EXPECT_EQ(group["size"], 1000);
  EXPECT_EQ(group["reclaimable"], 2000);
  ASSERT_EQ(group["files"].size(), 3u);  // the folder inside another is walked once
  EXPECT_EQ(group["files"][0]["path"], desktop + "/Factures/devis-plombier copie.pdf");
  EXPECT_TRUE(group["files"][0]["keep_suggested"].get<bool>());
  EXPECT_EQ((*report)["total_reclaimable"], 2000);
  EXPECT_EQ((*report)["cancelled"], false);
}

TEST_F(DoublonsTest, AFolderMissingOrUnusableIsAnError) {
  const Outcome none = run_cli({"doublons"});
  EXPECT_EQ(none.status, 1);
  EXPECT_TRUE(none.err.starts_with("Dossier manquant.\n\n")) << none.err;

  const std::string absent = home.home() + "/absent";
  // One missing folder fails the whole command: the valid one before it gives no partial report on
  // the output.
  const Outcome missing = run_cli({"doublons", desktop, absent});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "Erreur : dossier ou fichier introuvable — " + absent + "\n");

  // Without --lang the language comes from LANG, here "en_GB.UTF-8" for English.
  const Outcome in_english = run_cli({"doublons", absent}, {{"LANG", "en_GB.UTF-8"}});
  EXPECT_EQ(in_english.err, "Error : folder or file not found — " + absent + "\n");
}

TEST(DoublonsHelpTest, TheHelpNamesTheCommandInEachLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"fr", "  zev-clarova-cli doublons <dossier>… [--json]\n"},
      {"en", "  zev-clarova-cli doublons <folder>… [--json]\n"},
      {"es", "  zev-clarova-cli doublons <carpeta>… [--json]\n"},
  };
  for (const auto& [lang, usage] : cases) {
    const Outcome help = run_cli({"--aide", "--lang", lang});
    EXPECT_NE(help.out.find(usage), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("\n  doublons   "), std::string::npos) << help.out;
  }
}

}  // namespace
}  // namespace clarova::cli
