// The real desktop shell's showing of an item when no file manager answers over D-Bus: the
// folder goes to xdg-open, and an xdg-open that finds no application is told as an error
// instead of nothing happening. A stand-in xdg-open on PATH plays each case.
#include "app/shell/desktop_shell.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "support/scoped_env.hpp"
#include "support/temp_home.hpp"

namespace clarova::app {
namespace {

// Writes an executable `xdg-open` into `folder` that records its argument and ends with `script`.
void stand_in_opener(const std::string& folder, const std::string& script) {
  const std::string path = folder + "/xdg-open";
  std::ofstream(path) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << folder << "/asked\"\n" << script << "\n";
  chmod(path.c_str(), 0755);
}

TEST(DesktopShellTest, ShowingAnItemTellsWhenNoFileManagerAnswers) {
  testing::TempHome home;
  const std::string bin = home.root() + "/bin";
  ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
  const std::string item = home.root() + "/Desktop/notes.txt";
  // No session bus: the D-Bus file manager cannot be asked.
  testing::ScopedEnv no_bus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
  testing::ScopedEnv no_runtime("XDG_RUNTIME_DIR", std::nullopt);
  testing::ScopedEnv path("PATH", bin + ":/usr/bin:/bin");
  auto shell = system_desktop_shell();

  struct Case {
    const char* script;
    bool shown;
  };
  for (const Case& c : {Case{"exit 0", true}, Case{"exit 3", false}, Case{"exit 4", false}, Case{"sleep 3", true}}) {
    stand_in_opener(bin, c.script);
    auto shown = shell->reveal(item);
    EXPECT_EQ(shown.has_value(), c.shown) << c.script;
    if (!shown) {
      EXPECT_EQ(shown.error().kind, ErrorKind::Io);
      EXPECT_NE(shown.error().detail.find("aucun gestionnaire de fichiers"), std::string::npos);
    }
    std::string asked;
    std::getline(std::ifstream(bin + "/asked"), asked);
    EXPECT_EQ(asked, home.root() + "/Desktop") << c.script;
  }
}

}  // namespace
}  // namespace clarova::app
