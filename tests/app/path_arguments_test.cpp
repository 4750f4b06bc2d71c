// Paths sent by the page are refused when they hold a NUL byte: the system calls would
// stop at the NUL and act on the shorter path, here an existing folder.
#include <gtest/gtest.h>

#include "app_fixture.hpp"

namespace clarova::app::testing {
namespace {

using PathArguments = AppTest;

TEST_F(PathArguments, EveryCommandTakingAPathRefusesANul) {
  const std::string folder = home.dir("Photos");
  clarova::testing::write_file(folder + "/a.jpg", "x");
  const std::string cut = folder + std::string(1, '\0') + "/ailleurs";
  const EngineError expected =
      EngineError::invalid("Chemin refusé : il contient un caractère nul (" + folder + "\\0/ailleurs)");

  const std::pair<const char*, Json> cases[] = {
      {"open_folder", Json{{"path", cut}}},
      {"reveal_path", Json{{"path", cut}}},
      {"inspect_location", Json{{"path", cut}}},
      {"scan_location", Json{{"path", cut}}},
      {"count_sortable", Json{{"path", cut}}},
      {"search_files", Json{{"query", Json{{"roots", Json::array({folder, cut})}, {"text", "a"}}}, {"id", 1}}},
  };
  for (const auto& [command, args] : cases) {
    EXPECT_EQ(error_of(command, args.dump()), expected) << command;
  }
  EXPECT_TRUE(shell_calls->empty());
}

}  // namespace
}  // namespace clarova::app::testing
