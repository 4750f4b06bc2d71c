// Watching in the background: the autostart entry's Exec key reads back, through GLib's own
// reading of desktop entries, as exactly the program's path and "--background", whatever
// the path holds; switching the setting on writes the entry into the session's autostart
// folder of the temporary home, again replaces it, off removes it.
#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/autostart.hpp"
#include "app_fixture.hpp"
#include "engine/platform/environment.hpp"
#include "support/temp_home.hpp"

namespace clarova::app::testing {
namespace {

// The Exec line of `entry` as a desktop environment starts it: the value unescaped, split
// as the desktop entry rules say, "%%" made "%".
std::vector<std::string> started_argv(const std::string& entry) {
  GKeyFile* file = g_key_file_new();
  std::vector<std::string> argv;
  if (g_key_file_load_from_data(file, entry.data(), entry.size(), G_KEY_FILE_NONE, nullptr)) {
    gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
    gchar** words = nullptr;
    if (exec != nullptr && g_shell_parse_argv(exec, nullptr, &words, nullptr)) {
      for (gchar** word = words; *word != nullptr; ++word) {
        std::string text = *word;
        for (std::size_t at = text.find("%%"); at != std::string::npos; at = text.find("%%", at + 1)) text.erase(at, 1);
        argv.push_back(text);
      }
      g_strfreev(words);
    }
    g_free(exec);
  }
  g_key_file_unref(file);
  return argv;
}

TEST(Autostart, ExecNamesTheProgramAsOneArgumentWhateverItsPathHolds) {
  const std::vector<std::string> programs = {
      "/usr/bin/zev-clarova",
      "/opt/ZEV Clarova/bin/zev-clarova",
      R"(/home/ana/"guillemets" et 'apostrophes'/zev-clarova)",
      "/home/ana/$HOME/`id`/$(rm -rf ~)/zev-clarova",
      R"(/home/ana/barre\oblique\\double/zev-clarova)",
      "/home/ana/100 %/%f %U %%/zev-clarova",
      "/home/ana/;|&<>*?#~=/zev-clarova",
      "/home/ana/été/程序/zev-clarova",
  };
  for (const std::string& program : programs) {
    auto entry = autostart_entry(program);
    ASSERT_TRUE(entry) << program;
    EXPECT_EQ(started_argv(*entry), (std::vector<std::string>{program, "--background"})) << *entry;
  }
}

TEST(Autostart, APathThatNoEntryCanHoldIsRefused) {
  for (const std::string program : {"/tmp/a\nExec=/bin/sh", "/tmp/\x01/zev-clarova", "/tmp/\xff/zev-clarova"}) {
    auto entry = autostart_entry(program);
    ASSERT_FALSE(entry) << program;
    EXPECT_EQ(entry.error().kind, ErrorKind::Invalid);
  }
  // The quoting itself keeps even those on one line.
  EXPECT_EQ(exec_argument("a\nb\tc\\d"), R"("a\nb\tc\\\\d")");
}

using AutostartCommands = AppTest;

TEST_F(AutostartCommands, SwitchingOnWritesTheSessionEntryAndOffRemovesIt) {
  const std::string entry = home.config_home() + "/autostart/fr.zev-software.clarova.desktop";
  EXPECT_EQ(value_of("background_watching"), Json(false));

  EXPECT_EQ(value_of("set_background_watching", R"({"enabled":true})"), Json(nullptr));
  EXPECT_EQ(value_of("background_watching"), Json(true));
  const std::string written = clarova::testing::read_file(entry);
  EXPECT_EQ(started_argv(written), (std::vector<std::string>{platform::own_program_file().value(), "--background"}));
  EXPECT_NE(written.find("\nNoDisplay=true\n"), std::string::npos) << written;

  // Again: the entry of an earlier run (here a stale one) is replaced, not kept.
  clarova::testing::write_file(entry, "[Desktop Entry]\nExec=/ancien/zev-clarova --background\n");
  EXPECT_EQ(value_of("set_background_watching", R"({"enabled":true})"), Json(nullptr));
  EXPECT_EQ(clarova::testing::read_file(entry), written);

  EXPECT_EQ(value_of("set_background_watching", R"({"enabled":false})"), Json(nullptr));
  EXPECT_FALSE(clarova::testing::path_exists(entry));
  EXPECT_EQ(value_of("background_watching"), Json(false));
  // Off when already off is nothing to do.
  EXPECT_EQ(value_of("set_background_watching", R"({"enabled":false})"), Json(nullptr));
}

}  // namespace
}  // namespace clarova::app::testing
