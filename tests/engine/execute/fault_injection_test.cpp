// Faults the system injects for real, as root as CI runs: a destination file system that
// fills up in the middle of a copy, and a destination that is read-only. Whatever fails,
// every file is present exactly once with its content, and no partial copy is left.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/execute/execute.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/undo/undo.hpp"
#include "support/cannot_run.hpp"
#include "support/printers.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

using testing::make_dirs;
using testing::path_exists;
using testing::read_file;
using testing::TempHome;
using testing::write_file;

// The sum is seed + ((i * 7) % 251), so the bytes repeat after 251 places: at index 36, 252 % 251
// = 1, which turns 'b' into 'c'. 251 does not divide 4096, so a block written at the wrong place
// would show.
std::string patterned(std::size_t size, char seed) {
  std::string content(size, '\0');
  for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<char>(seed + i * 7 % 251);
  return content;
}

// Mounts for the life of the test, unmounted at the end.
class Mounted {
 public:
  Mounted(const std::string& target, bool ok) : target_(target), ok_(ok) {}
  ~Mounted() {
    // MNT_DETACH takes the mount off the tree even while something in it is open. The object is
    // local to a test, so this runs before the fixture destroys home_.
    if (ok_) ::umount2(target_.c_str(), MNT_DETACH);
  }
  bool ok() const { return ok_; }

 private:
  std::string target_;
  bool ok_;
};

class FaultInjectionTest : public ::testing::Test {
 protected:
  // Declared first, because the initialisers of root_ and journal_path_ call it.
  TempHome home_;
  std::string root_ = home_.dir("home/Bureau");
  std::string journal_path_ = home_.data_home() + "/ZEV Clarova/clarova.sqlite";

  std::string at(const std::string& relative) const { return root_ + "/" + relative; }

  // The file must already be written, since its size is read from disk. The final name is what
  // follows the last slash: "Vidéos/grand.mp4" gives "grand.mp4", and without a slash npos + 1 is
  // 0, which keeps the whole string.
  PlanEntry entry(const std::string& name, const std::string& destination) const {
    PlanEntry e;
    e.id = e.source = at(name);
    e.destination = at(destination);
    e.name = name;
    e.final_name = destination.substr(destination.rfind('/') + 1);
    e.category = "videos";
    const auto info = platform::read_info(e.source, platform::Follow::No);
    EXPECT_TRUE(info);
    if (info) e.size = info->size;
    e.selected = true;
    return e;
  }

  Result<ExecutionResult> run(std::vector<PlanEntry> entries) {
    Plan plan;
    plan.id = "op-faute";
    plan.location_path = root_;
    plan.destination_root = root_;
    plan.entries = std::move(entries);
    CancelFlag never{false};
    return execute_plan(plan, journal_path_, never, {});
  }
};

TEST_F(FaultInjectionTest, ADestinationThatFillsUpDuringACopyLosesNothing) {
  make_dirs(at("Vidéos"));
  // The file system is mounted over a folder of root_, so a move into it crosses devices and has
  // to be a copy, which one mebibyte of space can stop.
  Mounted small(at("Vidéos"), ::mount("tmpfs", at("Vidéos").c_str(), "tmpfs", 0, "size=1m") == 0);
  if (!small.ok()) CLAROVA_CANNOT_RUN("cannot mount a small tmpfs here (needs root)");
  const std::string big = patterned(3 << 20, 'b');
  const std::string little = patterned(100'000, 'l');
  write_file(at("grand.mp4"), big);
  write_file(at("petit.mp4"), little);

  // The order matters: 3 MiB cannot fit, and the 100,000 bytes that follow find room only if what
  // was written of the first file has been removed.
  const auto result = run({entry("grand.mp4", "Vidéos/grand.mp4"), entry("petit.mp4", "Vidéos/petit.mp4")});
  ASSERT_TRUE(result) << result.error().display();
  EXPECT_EQ(result->failed, 1u);
  EXPECT_EQ(result->succeeded, 1u);
  EXPECT_EQ(read_file(at("grand.mp4")), big) << "whole at its source";
  EXPECT_FALSE(path_exists(at("Vidéos/grand.mp4")));
  EXPECT_EQ(read_file(at("Vidéos/petit.mp4")), little);
  EXPECT_FALSE(path_exists(at("petit.mp4")));
  for (const auto& item : std::filesystem::directory_iterator(at("Vidéos")))
    EXPECT_EQ(item.path().filename().string().find(".clarova-"), std::string::npos) << item.path();

  CancelFlag never{false};
  const auto undone = undo_operation("op-faute", journal_path_, never, {});
  ASSERT_TRUE(undone) << undone.error().display();
  // One of the two moves succeeded, so one is restored; the large file never left its place.
  EXPECT_EQ(undone->restored, 1u);
  EXPECT_EQ(read_file(at("petit.mp4")), little);
  EXPECT_EQ(read_file(at("grand.mp4")), big);
}

TEST_F(FaultInjectionTest, AReadOnlyDestinationLeavesEveryFileInPlace) {
  make_dirs(at("Vidéos"));
  const std::string folder = at("Vidéos");
  // Binding the folder onto itself makes it a mount of its own, so that read-only can apply to it
  // and not to the rest of root_.
  const bool bound = ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
  // Built before the remount, so the bind is taken off even when the next step fails.
  Mounted read_only(folder, bound);
  // A second call is needed because Linux ignores MS_RDONLY while it creates a plain bind mount.
  if (!bound || ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
    CLAROVA_CANNOT_RUN("cannot make a read-only bind mount here (needs root)");
  const std::string content = patterned(50'000, 'r');
  write_file(at("film.mp4"), content);

  const auto result = run({entry("film.mp4", "Vidéos/film.mp4")});
  ASSERT_TRUE(result) << result.error().display();
  EXPECT_EQ(result->failed, 1u);
  EXPECT_EQ(read_file(at("film.mp4")), content);
  EXPECT_FALSE(path_exists(at("Vidéos/film.mp4")));
}

}  // namespace
}  // namespace clarova
