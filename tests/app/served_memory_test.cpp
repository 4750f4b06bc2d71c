// The served program gives back the memory of large answers: a rename preview of tens of
// thousands of lines, asked again and again, leaves the program's resident size where the
// first one left it. Each request may run on another worker, and freed memory stays with
// the thread that made it unless it is handed back.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/json.hpp"
#include "served_fixture.hpp"
#include "support/temp_home.hpp"

namespace clarova::app::testing {
namespace {

// The resident size of this process (which runs the server), in MiB.
long resident_mib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmRSS:")) return std::stol(line.substr(6)) / 1024;
  return -1;
}

TEST_F(ServedModeTest, RepeatedLargeRenamePreviewsLeaveTheResidentSizeFlat) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's allocator keeps freed memory on purpose; the release build runs this test";
#else
  const std::string folder = home.dir("Bureau/nombreux");
  std::vector<std::string> paths;
  for (int i = 0; i < 30'000; ++i) {
    paths.push_back(folder + "/fichier-" + std::to_string(i) + ".txt");
    clarova::testing::write_file(paths.back(), "");
  }
  const std::string body = Json{{"recipe", {{"prefix", "x-"}}}, {"pathsIn", paths}}.dump();

  std::vector<long> after;
  for (int round = 0; round < 8; ++round) {
    const auto answer = post("rename_preview", body, headers());
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200) << answer->body.substr(0, 200);
    ASSERT_GT(answer->body.size(), 1'000'000u);
    // The memory goes back once the server has let go of the answer, which may be just
    // after the client has read it: wait a moment for that, not for anything slower.
    long now = resident_mib();
    for (int wait = 0; wait < 100 && !after.empty() && now > after.front() + 25; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      now = resident_mib();
    }
    after.push_back(now);
  }
  // One preview of this size takes some 40 MiB while it is made; kept by every worker
  // that made one, eight would add well over a hundred.
  EXPECT_LE(after.back() - after.front(), 25) << "resident MiB after each preview: " << ::testing::PrintToString(after);
#endif
}

}  // namespace
}  // namespace clarova::app::testing
