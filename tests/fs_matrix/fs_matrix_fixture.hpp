// The file-system matrix: every scenario (a tidying, a tidying undone after a remount, a
// move to another volume and back, a rename, a quarantine) runs through the dispatcher
// exactly as the page calls it, on each kind of file system people really have, each
// made fresh for the test on a loop device (or in memory). Every file is followed by its
// content's hash before and after each step: nothing lost, nothing doubled, no hidden
// temporary name left behind.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/app_fixture.hpp"
#include "support/scratch_volume.hpp"

namespace clarova::fs_matrix {

using testing::ScratchVolume;
using testing::VolumeKind;

// One row of the table: a kind of file system and how it treats names.
struct FileSystem {
  VolumeKind kind;
  bool ignores_case;      // "a.txt" and "A.TXT" are one item
  bool lists_lower_case;  // its listings show every name in lower case (lowntfs-3g ignore_case)
  bool windows_names;     // refuses " * : < > ? \ | in names (exFAT)
};

// Test names and failure output name the file system, not its bytes.
void PrintTo(const FileSystem& fs, std::ostream* out);

const std::vector<FileSystem>& file_systems();
// The rows whose content survives a remount (all but tmpfs).
const std::vector<FileSystem>& remountable_file_systems();
std::string test_name_of(const ::testing::TestParamInfo<FileSystem>& info);

// Relative path → SHA-256 of the content, for every file below a root ("<dossier>" for
// a folder, "→ target" for a link), hidden names included.
using Tree = std::map<std::string, std::string>;

// The 255-byte names: "L"×251 + ".txt" and "é"×125 + "x.txt" (two bytes per é).
std::string long_ascii_name();
std::string long_accented_name();
// The awkward names the file system accepts: the two 255-byte names, blanks, quotes, a
// leading dash, emoji, mixed case, and a backslash where the file system allows one.
std::vector<std::string> odd_names(const FileSystem& fs);

class FsMatrix : public app::testing::AppTest, public ::testing::WithParamInterface<FileSystem> {
 protected:
  void SetUp() override;

  const FileSystem& fs() const { return GetParam(); }
  // A fresh volume of another kind (tmpfs) for the moves across volumes.
  std::unique_ptr<ScratchVolume> other_volume();

  // Writes one file per name into `folder`, each with its own content (of various
  // sizes, a few tens of kB at most); answers their paths.
  std::vector<std::string> seed(const std::string& folder, const std::vector<std::string>& names,
                                const std::string& salt = "");

  Tree tree_of(const std::string& root, const std::string& label = "") const;
  // A path relative to a root as tree_of() keys it: in lower case where the file system's
  // listings show names so (a name given in any case then finds its key).
  std::string key(const std::string& relative) const;
  std::string hash_of(const std::string& path) const;
  // Every content once as often as before (nothing lost, nothing doubled), and no
  // ".clarova-" name anywhere: the test fails with the difference otherwise.
  void expect_same_contents(const Tree& before, const Tree& now, const std::string& step) const;
  // The same tree: every path with the same content (the differences listed otherwise).
  void expect_same_tree(const Tree& before, const Tree& now, const std::string& step) const;

  // The dispatcher's steps, as the page chains them.
  Json tidy_plan(const std::string& folder);
  Json execute(const Json& plan);
  Json undo(const Json& operation_id);
  Json moves_of(const Json& operation_id);
  void set_favourites(const std::vector<std::string>& folders);

  // Each moved item (rows "done") is at its destination with the content its source had
  // in `before` (keys relative to `root`, with `label` as tree_of writes them).
  void expect_moved_by_content(const Json& operation_id, const Tree& before,
                               const std::map<std::string, std::string>& labels_by_root);

  // A tidying of `folder` through the dispatcher (scan, plan, execution) that must move
  // all `count` items in it; checked by content against `before` (the tree of the
  // volume). Answers the execution result.
  Json tidy_all(const std::string& folder, std::size_t count, const Tree& before);
  // The undo of `operation_id`, which must restore `count` items and leave every tree of
  // `roots` (root → label) exactly as `before`.
  void undo_all(const Json& operation_id, std::size_t count, const Tree& before,
                const std::map<std::string, std::string>& roots);
  // The trees of several roots in one (root → label prefixed to its paths).
  Tree trees_of(const std::map<std::string, std::string>& roots) const;

  // Execution and undo counters, with the messages when they are not as expected.
  static std::string messages_of(const Json& result);
  // "N faits, N sautés, N en échec" of an execution or undo result, and the text of a
  // run where all `done` items went through.
  static std::string counters_of(const Json& result);
  static std::string counters(std::size_t done);

  std::unique_ptr<ScratchVolume> volume;
  std::unique_ptr<ScratchVolume> second;  // the other volume, when a scenario needs one
};

}  // namespace clarova::fs_matrix
