// Undo after the drive was unplugged and plugged back, for real: a tidying onto a volume
// of its own (ext4 through the kernel; exFAT through FUSE, which keeps no birth times and
// numbers its inodes afresh at each mount), then the volume is unmounted and mounted
// again from another loop device, so its device number changes, then the undo. Every
// tidied file must come back; one replaced meanwhile by another file must stay; the
// category folders and created items the system made must go.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/execute/execute.hpp"
#include "engine/journal/history.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/undo/undo.hpp"
#include "support/cannot_run.hpp"
#include "support/printers.hpp"
#include "support/scratch_volume.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

using testing::path_exists;
using testing::read_file;
using testing::ScratchVolume;
using testing::VolumeKind;
using testing::write_file;

std::uint64_t inode_of(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_ino) : 0;
}

Msg missing(const std::string& name) {
  return Msg{
      "undo.introuvable", {{"nom", name}}, name + " : introuvable à l'emplacement rangé, sans doute déplacé depuis."};
}

struct RemountCase {
  const char* what;
  VolumeKind kind;
  bool from_home;  // tidied from the home folder onto the volume (a copy across file systems)
};

[[maybe_unused]] void PrintTo(const RemountCase& c, std::ostream* out) { *out << c.what; }

class UndoRemountTest : public ::testing::TestWithParam<RemountCase> {
 protected:
  testing::TempHome home_;
  std::string journal_path_ = home_.data_home() + "/ZEV Clarova/clarova.sqlite";
  CancelFlag never_{false};

  // The entry tidying `source` to `destination`, with the size and time an analysis reads.
  static PlanEntry entry(const std::string& source, const std::string& destination) {
    PlanEntry e;
    e.id = e.source = source;
    e.destination = destination;
    e.name = e.final_name = source.substr(source.rfind('/') + 1);
    e.category = "documents";
    const auto info = platform::read_info(source, platform::Follow::No);
    EXPECT_TRUE(info) << source;
    if (info) {
      e.size = info->size;
      e.modified_ms = info->modified_ms;
    }
    e.selected = true;
    return e;
  }

  OperationStatus status_of(const std::string& id) {
    auto journal = Journal::open(journal_path_);
    EXPECT_TRUE(journal);
    auto listed = history(*journal, 100);
    EXPECT_TRUE(listed);
    for (const auto& op : *listed)
      if (op.id == id) return op.status;
    ADD_FAILURE() << id;
    return OperationStatus::Running;
  }
};

TEST_P(UndoRemountTest, TidiedFilesComeBackAfterTheVolumeIsMountedAgainUnderAnotherDevice) {
  const RemountCase& c = GetParam();
  ScratchVolume volume(c.kind, home_.root());
  if (!volume.ready()) CLAROVA_CANNOT_RUN(volume.why_not());

  ASSERT_EQ(platform::keeps_inode_numbers(volume.root()), c.kind == VolumeKind::Ext4);

  const std::string location = c.from_home ? home_.dir("home/Bureau") : volume.root() + "/Bureau";
  const std::string sorted = c.from_home ? volume.root() + "/Rangé" : location;
  testing::make_dirs(location);
  const std::vector<std::string> names = {"a.txt", "b.pdf", "c.txt", "d.jpg", "e.txt"};
  Plan plan;
  plan.id = "op-remount";
  plan.location_path = location;
  plan.destination_root = location;
  if (c.from_home) plan.extra_roots = {volume.root()};
  for (const std::string& name : names) {
    write_file(location + "/" + name, "contenu de " + name);
    // Times with milliseconds, as most files have: a copy onto exFAT keeps whole seconds.
    testing::set_mtime_ms(location + "/" + name, 1'700'000'000'000 + 123 * static_cast<std::int64_t>(name[0]));
    const std::string folder = name.ends_with(".txt") ? "/Documents/" : "/Autres/";
    plan.entries.push_back(entry(location + "/" + name, sorted + folder + name));
  }
  const auto tidied = execute_plan(plan, journal_path_, never_, {});
  ASSERT_TRUE(tidied) << tidied.error().display();
  ASSERT_EQ(tidied->succeeded, names.size());

  // A created file and folder of an operation of their own, on the volume too.
  const std::string created_file = volume.root() + "/Nouveau.txt";
  const std::string created_dir = volume.root() + "/Nouveau dossier";
  write_file(created_file, "");
  testing::make_dirs(created_dir);
  {
    auto journal = Journal::open(journal_path_);
    ASSERT_TRUE(journal);
    ASSERT_TRUE(journal->insert_operation("op-create", "Création", volume.root(), 1, 2));
    ASSERT_TRUE(journal->insert_created_file("op-create", created_file, platform::file_identity(created_file)));
    ASSERT_TRUE(journal->insert_created_dir("op-create", created_dir, platform::file_identity(created_dir)));
  }

  // Meanwhile e.txt was replaced by another file of another size and time under its name.
  const std::string replaced = sorted + "/Documents/e.txt";
  write_file(replaced + ".new", "un tout autre fichier, plus long");
  testing::set_mtime_ms(replaced + ".new", 1'600'000'000'000);
  ASSERT_EQ(::rename((replaced + ".new").c_str(), replaced.c_str()), 0);

  const std::string probe = sorted + "/Documents/a.txt";
  const std::uint64_t device_before = volume.device();
  const std::uint64_t inode_before = inode_of(probe);
  ASSERT_TRUE(volume.remount()) << volume.why_not();
  // Looked up in another order than before, as anything reading the drive first would.
  (void)inode_of(created_dir);
  (void)inode_of(created_file);
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    (void)inode_of(sorted + "/Autres/" + *it);
    (void)inode_of(sorted + "/Documents/" + *it);
  }
  ASSERT_NE(volume.device(), device_before) << "the volume came back under the same device number";
  if (c.kind == VolumeKind::Exfat) {
    ASSERT_NE(inode_of(probe), inode_before) << "exfat-fuse was expected to number its inodes afresh";
  } else {
    ASSERT_EQ(inode_of(probe), inode_before);
  }

  const auto undone = undo_operation(plan.id, journal_path_, never_, {});
  ASSERT_TRUE(undone) << undone.error().display();
  EXPECT_EQ(*undone, (UndoResult{plan.id, 4, 1, 0, {missing("e.txt")}}));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    if (name == "e.txt") {
      EXPECT_FALSE(path_exists(location + "/e.txt"));
      EXPECT_EQ(read_file(replaced), "un tout autre fichier, plus long");
    } else {
      EXPECT_EQ(read_file(location + "/" + name), "contenu de " + name);
    }
  }
  // The emptied category folder the tidying made goes; the one holding e.txt stays.
  EXPECT_FALSE(path_exists(sorted + "/Autres"));
  EXPECT_TRUE(path_exists(sorted + "/Documents"));
  EXPECT_EQ(status_of(plan.id), OperationStatus::PartiallyUndone);

  const auto creation = undo_operation("op-create", journal_path_, never_, {});
  ASSERT_TRUE(creation) << creation.error().display();
  EXPECT_EQ(*creation, (UndoResult{"op-create", 2, 0, 0, {}}));
  EXPECT_FALSE(path_exists(created_file));
  EXPECT_FALSE(path_exists(created_dir));
}

INSTANTIATE_TEST_SUITE_P(Volumes, UndoRemountTest,
                         ::testing::Values(RemountCase{"ext4, tidied on the volume", VolumeKind::Ext4, false},
                                           RemountCase{"ext4, tidied onto it from home", VolumeKind::Ext4, true},
                                           RemountCase{"exFAT, tidied on the volume", VolumeKind::Exfat, false},
                                           RemountCase{"exFAT, tidied onto it from home", VolumeKind::Exfat, true}),
                         [](const ::testing::TestParamInfo<RemountCase>& info) {
                           return std::string(info.param.kind == VolumeKind::Ext4 ? "Ext4" : "Exfat") +
                                  (info.param.from_home ? "FromHome" : "OnTheVolume");
                         });

}  // namespace
}  // namespace clarova
