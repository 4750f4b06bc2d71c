// The matrix's fixture: each kind's volume, odd names, content hashes, commands as the page sends.
#include "fs_matrix/fs_matrix_fixture.hpp"

#include <algorithm>
#include <filesystem>
#include <set>
#include <span>

#include "engine/base/text.hpp"
#include "engine/duplicates/sha256.hpp"
#include "engine/records/records.hpp"
#include "support/cannot_run.hpp"
#include "support/temp_home.hpp"

namespace clarova::fs_matrix {

namespace fs = std::filesystem;

// Built on the first call and kept for the program's life, so the reference stays valid. The flags
// follow the field order of FileSystem: case ignored, names listed in lower case, Windows names
// refused. exFAT is {true, false, true}: it ignores case but lists names as they were written.
const std::vector<FileSystem>& file_systems() {
  static const std::vector<FileSystem> table = {
      {VolumeKind::Ext4, false, false, false},  {VolumeKind::Xfs, false, false, false},
      {VolumeKind::Btrfs, false, false, false}, {VolumeKind::Exfat, true, false, true},
      {VolumeKind::Ntfs, false, false, false},  {VolumeKind::NtfsIgnoreCase, true, true, false},
      {VolumeKind::Tmpfs, false, false, false}, {VolumeKind::Overlay, false, false, false},
  };
  return table;
}

const std::vector<FileSystem>& remountable_file_systems() {
  // A tmpfs has no content once unmounted: there is nothing to undo after its remount.
  static const std::vector<FileSystem> table = [] {
    // Filtered from file_systems() rather than written out, so a row added there is remounted here
    // too: eight rows give seven.
    std::vector<FileSystem> out;
    for (const FileSystem& row : file_systems())
      if (row.kind != VolumeKind::Tmpfs) out.push_back(row);
    return out;
  }();
  return table;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FileSystem.
void PrintTo(const FileSystem& fs, std::ostream* out) { *out << testing::volume_kind_name(fs.kind); }

// GoogleTest wants these suffixes unique and made of letters, digits and underscores; they stay
// unique because a kind has just one row in the table.
std::string test_name_of(const ::testing::TestParamInfo<FileSystem>& info) {
  return testing::volume_kind_name(info.param.kind);
}

std::string long_ascii_name() { return std::string(251, 'L') + ".txt"; }

// 125 × 2 + 5 = 255 bytes but only 130 characters, so code that counts characters where the limit
// is in bytes shows up here.
std::string long_accented_name() {
  std::string name;
  for (int i = 0; i < 125; ++i) name += "é";
  return name + "x.txt";
}

std::vector<std::string> odd_names(const FileSystem& fs) {
  std::vector<std::string> names = {
      long_ascii_name(), long_accented_name(), "rapport annuel 2024.pdf", "l'été de Zoé.odt",         "-rf.txt",
      "--help.md",       "🎉 fête 🎂.png",       "MiXeD CaSe.JPG",          "  deux blancs devant.csv",
  };
  // Both names hold a character that exFAT refuses. Its row therefore gets nine names and the
  // others eleven, which is why the tests count with names.size() and not a fixed number.
  if (!fs.windows_names) {
    names.push_back("il a dit \"bonjour\".txt");
    names.push_back("barre\\oblique.txt");
  }
  return names;
}

void FsMatrix::SetUp() {
  if (state == nullptr) return;  // the start-up failed and said so
  volume = std::make_unique<ScratchVolume>(fs().kind, home.dir("volumes"));
  if (!volume->ready()) CLAROVA_CANNOT_RUN(volume->why_not());
}

// Handed over without a check: the caller asks ready() first, then keeps the volume alive as long
// as its paths are used. On the tmpfs row this is a second mount, still meant to have a device
// number of its own.
std::unique_ptr<ScratchVolume> FsMatrix::other_volume() {
  auto other = std::make_unique<ScratchVolume>(VolumeKind::Tmpfs, home.dir("other-volume"));
  return other;
}

// Answers the paths in the order of `names`. The salt matters when the same names are seeded in
// two folders: without it both sets would have equal contents, and a hash could not tell which
// file went where.
std::vector<std::string> FsMatrix::seed(const std::string& folder, const std::vector<std::string>& names,
                                        const std::string& salt) {
  std::vector<std::string> paths;
  std::size_t i = 0;
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    // Distinct content per file, sizes from a few bytes to ~40 kB.
    std::string content = "contenu de " + name + " n°" + std::to_string(i) + salt + "\n";
    // 7919 % 40 is 39, so the sizes step down from the second file on: i = 0 adds no block, i = 1
    // adds 39 blocks of 1000 bytes, i = 2 adds 38.
    const std::size_t repeat = (i * 7919) % 40;
    for (std::size_t r = 0; r < repeat; ++r) content += std::string(1000, static_cast<char>('a' + (i + r) % 26));
    testing::write_file(path, content);
    // EXPECT and not ASSERT, which GoogleTest allows only in functions returning void.
    EXPECT_TRUE(testing::path_exists(path)) << "could not write " << path;
    paths.push_back(path);
    ++i;
  }
  return paths;
}

std::string FsMatrix::hash_of(const std::string& path) const {
  const std::string content = testing::read_file(path);
  return sha256_hex(std::as_bytes(std::span(content.data(), content.size()))).value_or("?");
}

// Depends on how names are listed, not on whether case is ignored: exFAT ignores case but keeps
// the spelling, so its keys must keep it too.
std::string FsMatrix::key(const std::string& relative) const {
  return fs().lists_lower_case ? text::to_lower(relative) : relative;
}

Tree FsMatrix::tree_of(const std::string& root, const std::string& label) const {
  Tree tree;
  std::error_code ec;
  // `fs::` is the std::filesystem alias despite the member function fs(), since lookup before `::`
  // skips functions. An error ends the loop with `ec` set, and the check after it reports the
  // partial listing.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const std::string relative = label + key(fs::relative(it->path(), root).string());
    // ext4 makes this folder itself at the root of a volume, normally readable by root alone.
    // Recursion is cancelled before the iterator advances, or the walk would try to enter it.
    if (relative == label + "lost+found") {
      it.disable_recursion_pending();
      continue;
    }
    // Links are tested first because is_directory() follows them: a link to a folder would
    // otherwise be recorded as a folder.
    if (it->is_symlink()) {
      tree[relative] = "→ " + fs::read_symlink(it->path()).string();
    } else if (it->is_directory()) {
      tree[relative] = "<dossier>";
    } else {
      tree[relative] = hash_of(it->path().string());
    }
  }
  EXPECT_FALSE(ec) << "listing " << root << ": " << ec.message();
  return tree;
}

// Compares how often each hash occurs and ignores paths, so a move passes while a loss or a second
// copy fails. Folders are not counted, as a move may create some.
void FsMatrix::expect_same_contents(const Tree& before, const Tree& now, const std::string& step) const {
  std::multiset<std::string> had;
  std::multiset<std::string> has;
  for (const auto& [path, hash] : before)
    if (hash != "<dossier>") had.insert(hash);
  for (const auto& [path, hash] : now) {
    if (hash != "<dossier>") has.insert(hash);
    EXPECT_EQ(path.find(".clarova-"), std::string::npos) << step << ": temporary name left behind: " << path;
  }
  if (had != has) {
    std::string lost;
    std::string doubled;
    // Only the content is known, not which copy went: if two files shared a hash and one is gone,
    // both paths are listed.
    for (const auto& [path, hash] : before)
      if (has.count(hash) < had.count(hash)) lost += "\n  " + path;
    for (const auto& [path, hash] : now)
      if (has.count(hash) > had.count(hash)) doubled += "\n  " + path;
    ADD_FAILURE() << step << ": the contents changed." << (lost.empty() ? "" : "\n lost:" + lost)
                  << (doubled.empty() ? "" : "\n doubled or new:" + doubled);
  }
}

void FsMatrix::expect_same_tree(const Tree& before, const Tree& now, const std::string& step) const {
  if (before == now) return;
  std::string difference;
  for (const auto& [path, hash] : before) {
    const auto there = now.find(path);
    if (there == now.end()) difference += "\n  missing: " + path;
    else if (there->second != hash) difference += "\n  changed: " + path;
  }
  for (const auto& [path, hash] : now)
    if (!before.contains(path)) difference += "\n  new: " + path;
  ADD_FAILURE() << step << ": the tree is not as it was." << difference;
}

Tree FsMatrix::trees_of(const std::map<std::string, std::string>& roots) const {
  Tree all;
  // merge() keeps the entry already there when a key occurs twice, so roots holding the same
  // relative paths need different labels: "ici/Bureau" and "là-bas/Bureau" stay apart.
  for (const auto& [root, label] : roots) all.merge(tree_of(root, label));
  return all;
}

Json FsMatrix::tidy_all(const std::string& folder, std::size_t count, const Tree& before) {
  const Json plan = tidy_plan(folder);
  EXPECT_EQ(plan["entries"].size(), count) << plan.dump(1);
  // The plan is executed just as it came, so its entries must arrive already selected.
  for (const Json& entry : plan["entries"]) EXPECT_TRUE(entry["selected"].get<bool>()) << entry.dump();
  const Json done = execute(plan);
  EXPECT_EQ(counters_of(done), counters(count)) << messages_of(done);
  expect_same_contents(before, tree_of(volume->root()), "after the tidying");
  expect_moved_by_content(done["operation_id"], before, {{volume->root(), ""}});
  return done;
}

void FsMatrix::undo_all(const Json& operation_id, std::size_t count, const Tree& before,
                        const std::map<std::string, std::string>& roots) {
  const Json undone = undo(operation_id);
  EXPECT_EQ(counters_of(undone), counters(count)) << messages_of(undone);
  // One reading serves both checks. The first tells whether contents were lost or doubled, the
  // second whether they are back in their places. `before` must have been keyed with the same
  // labels as `roots`.
  const Tree now = trees_of(roots);
  expect_same_contents(before, now, "after the undo");
  expect_same_tree(before, now, "after the undo");
}

Json FsMatrix::tidy_plan(const std::string& folder) {
  const Json scan = value_of("scan_location", Json{{"path", folder}}.dump());
  return value_of("build_plan", Json{{"scan", scan}, {"options", to_json(PlanOptions{})}}.dump());
}

Json FsMatrix::execute(const Json& plan) { return value_of("execute_plan", Json{{"plan", plan}}.dump()); }

Json FsMatrix::undo(const Json& operation_id) { return value_of("undo_operation", Json{{"id", operation_id}}.dump()); }

Json FsMatrix::moves_of(const Json& operation_id) {
  return value_of("operation_moves", Json{{"id", operation_id}}.dump());
}

// The setting's value is itself JSON text, hence the inner dump(). The label is the last part of
// the path, so a folder given with a trailing slash would get an empty one.
void FsMatrix::set_favourites(const std::vector<std::string>& folders) {
  Json list = Json::array();
  for (const auto& folder : folders)
    list.push_back(Json{{"path", folder}, {"label", fs::path(folder).filename().string()}});
  EXPECT_EQ(value_of("set_setting", Json{{"key", "favoris"}, {"value", list.dump()}}.dump()), Json(nullptr));
}

void FsMatrix::expect_moved_by_content(const Json& operation_id, const Tree& before,
                                       const std::map<std::string, std::string>& labels_by_root) {
  // Turns an absolute path into a tree key: with root "/v" and label "ici/", "/v/Bureau/a.txt"
  // becomes "ici/Bureau/a.txt". The added slash keeps "/v" from matching "/v2/a.txt". A path under
  // none of the roots gets a "?" key, which is then reported as an unknown item.
  const auto key_of = [&](const std::string& path) -> std::string {
    for (const auto& [root, label] : labels_by_root)
      if (path.starts_with(root + "/")) return label + key(path.substr(root.size() + 1));
    return "?" + path;
  };
  const Json moves = moves_of(operation_id);
  for (const Json& move : moves) {
    // Rows with another status are passed over, so this check alone would accept a run that moved
    // nothing; the callers compare the counters as well.
    if (move["status"] != "done") continue;
    const std::string source = move["source"];
    const std::string destination = move["destination"];
    const auto had = before.find(key_of(source));
    if (had == before.end()) {
      ADD_FAILURE() << "moved an item the test did not make: " << source;
      continue;
    }
    EXPECT_TRUE(testing::path_exists(destination)) << destination;
    EXPECT_EQ(hash_of(destination), had->second) << source << " → " << destination;
  }
}

std::string FsMatrix::counters(std::size_t done) { return std::to_string(done) + " faits, 0 sautés, 0 en échec"; }

// An undo counts its successes as "restored", an execution as "succeeded". The wording must match
// counters() to the letter, since the tests compare the two strings: three items done give "3
// faits, 0 sautés, 0 en échec".
std::string FsMatrix::counters_of(const Json& result) {
  const Json& done = result.contains("restored") ? result["restored"] : result["succeeded"];
  return done.dump() + " faits, " + result["skipped"].dump() + " sautés, " + result["failed"].dump() + " en échec";
}

std::string FsMatrix::messages_of(const Json& result) {
  std::string out;
  for (const char* member : {"errors", "details"}) {
    if (!result.contains(member)) continue;
    // A message without a "text" member is shown as its whole JSON.
    for (const Json& message : result[member]) out += "\n  " + message.value("text", message.dump());
  }
  return out;
}

// Covers the TEST_P(FsMatrix, ...) cases of the other test files too, as GoogleTest matches them
// by suite name. FsMatrixRemount is the same class under another suite name, so it needs its own
// instantiation and its own rows.
INSTANTIATE_TEST_SUITE_P(FileSystems, FsMatrix, ::testing::ValuesIn(file_systems()), test_name_of);

}  // namespace clarova::fs_matrix
