// The quarantine plan: its members, the paths it refuses, and the whole road on disk —
// search, plan, execution through the real executor and journal, and undo with every
// copy back in place, checked by content hash.
#include "engine/duplicates/quarantine_plan.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/duplicates/duplicate_places.hpp"
#include "engine/duplicates/duplicates.hpp"
#include "engine/duplicates/sha256.hpp"
#include "engine/execute/execute.hpp"
#include "engine/journal/journal.hpp"
#include "engine/undo/undo.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

using testing::make_dirs;
using testing::path_exists;
using testing::read_file;
using testing::TempHome;
using testing::write_file;

// Hashes the whole content of the file. A digest that fails becomes an empty string, which can
// never equal the 64 hex digits of a real one.
std::string hash_of_file(const std::string& path) {
  const std::string content = read_file(path);
  return sha256_hex(std::as_bytes(std::span(content.data(), content.size()))).value_or("");
}

// GoogleTest builds a new fixture for each test, so every test starts with its own home and an
// analysed folder holding just two empty subfolders. The constructor body may use `root` because
// all members are initialised before it runs, wherever they are declared in the class.
class QuarantinePlanTest : public ::testing::Test {
 protected:
  QuarantinePlanTest() {
    make_dirs(root + "/vacances");
    make_dirs(root + "/archives");
  }
  // Writes a file below the analysed folder and returns its absolute path, the form in which the
  // plan functions take their selection.
  std::string put(const std::string& relative, const std::string& content) {
    write_file(root + "/" + relative, content);
    return root + "/" + relative;
  }

  // The order of these three members matters: `root` is made through `home`, and `quarantine` is
  // built from `root`. Members are initialised in the order they are declared, so moving one up
  // would read another before it exists.
  TempHome home;
  std::string root = home.dir("home/Bureau");
  // Only the expected path: the fixture does not create this folder, so a test can check who does.
  std::string quarantine = root + "/Doublons en quarantaine";
};

TEST_F(QuarantinePlanTest, EntriesGoToTheQuarantineFolderWithTheirWarning) {
  // The same name in two folders, with different contents of 5 and 7 bytes. The sizes tell the
  // entries apart and add up to the total of 12.
  const std::string first = put("vacances/photo.jpg", "12345");
  const std::string second = put("archives/photo.jpg", "1234567");
  // The root is made canonical: a trailing separator and "." do not show in the plan.
  auto plan = quarantine_plan(root + "/./", {first, second});
  ASSERT_TRUE(plan) << plan.error().detail;
  EXPECT_EQ(plan->location_path, root);
  EXPECT_EQ(plan->destination_root, root);
  // The textual form of a UUID: 36 characters with its hyphens, the one at index 14 being the
  // version digit, where 4 means randomly generated.
  EXPECT_EQ(plan->id.size(), 36u);
  EXPECT_EQ(plan->id[14], '4');
  EXPECT_GT(plan->created_ms, 0);
  EXPECT_EQ(plan->total_size, 12u);
  EXPECT_TRUE(plan->blocked.empty());
  // Two entries share one destination, yet the plan counts no collision and flags neither of them.
  // The clash is left to the policy carried by each entry.
  EXPECT_EQ(plan->collisions, 0u);
  EXPECT_FALSE(plan->limited_to.has_value());
  EXPECT_TRUE(plan->extra_roots.empty());
  ASSERT_EQ(plan->entries.size(), 2u);
  // Compared as a whole below, so changing the code, the parameters or the French text of the
  // warning fails this test.
  const Msg warning{"avert.quarantaine", {}, "Mise en quarantaine : le fichier est déplacé, jamais supprimé."};
  for (std::size_t i = 0; i < 2; ++i) {
    const PlanEntry& entry = plan->entries[i];
    SCOPED_TRACE(entry.id);
    // Entries follow the order of the selection, and here the id and the source are both the path
    // exactly as it was asked for.
    EXPECT_EQ(entry.id, i == 0 ? first : second);
    EXPECT_EQ(entry.source, entry.id);
    // Both named photo.jpg: the executor numbers the second ("keep-both").
    EXPECT_EQ(entry.destination, quarantine + "/photo.jpg");
    EXPECT_EQ(entry.name, "photo.jpg");
    EXPECT_EQ(entry.final_name, "photo.jpg");
    EXPECT_EQ(entry.category, "doublons");
    EXPECT_EQ(entry.size, i == 0 ? 5u : 7u);
    // The plan leaves the time at zero although the file on disk has one, so code reading these
    // entries cannot take it for a real date.
    EXPECT_EQ(entry.modified_ms, 0);
    EXPECT_EQ(entry.kind, EntryKind::File);
    EXPECT_TRUE(entry.selected);
    EXPECT_FALSE(entry.collision);
    EXPECT_EQ(entry.policy, CollisionPolicy::KeepBoth);
    EXPECT_FALSE(entry.matched_rule.has_value());
    EXPECT_EQ(entry.warnings, std::vector<Msg>{warning});
    EXPECT_FALSE(entry.blocked.has_value());
  }
  EXPECT_FALSE(path_exists(quarantine));  // the executor creates it, not the plan
}

// Selecting nothing is a success with no entries and a total of zero, not an error.
TEST_F(QuarantinePlanTest, EmptySelectionGivesAnEmptyPlan) {
  auto plan = quarantine_plan(root, {});
  ASSERT_TRUE(plan);
  EXPECT_TRUE(plan->entries.empty());
  EXPECT_EQ(plan->total_size, 0u);
}

TEST_F(QuarantinePlanTest, RefusedPathsFailTheWholeRequest) {
  const std::string inside = put("vacances/a.txt", "a");
  const std::string sibling = home.dir("home/Autre") + "/b.txt";
  write_file(sibling, "b");
  const std::string linked_folder = root + "/raccourci";
  // Both links lead to something inside the analysed folder, so their refusal comes from being
  // links and not from where they point.
  ASSERT_EQ(::symlink((root + "/vacances").c_str(), linked_folder.c_str()), 0);
  const std::string file_link = root + "/lien.txt";
  ASSERT_EQ(::symlink(inside.c_str(), file_link.c_str()), 0);
  make_dirs(root + "/dossier");

  struct Case {
    const char* what;
    std::string root;
    std::string path;
    EngineError error;
  };
  // For a link on the way, the error names the link itself and not the file behind it. The
  // "climbing out" path would come back to the accepted file once normalised, so it is the ".."
  // that is refused. With a missing root the selected files exist, and the error names the root.
  const std::vector<Case> cases = {
      {"sibling folder", root, sibling, EngineError::outside_scope(sibling)},
      {"vanished", root, root + "/vacances/parti.txt", EngineError::not_found(root + "/vacances/parti.txt")},
      {"link on the way", root, linked_folder + "/a.txt",
       EngineError::outside_scope(linked_folder + " (lien symbolique)")},
      {"the item is a link", root, file_link, EngineError::outside_scope(file_link + " (lien symbolique)")},
      {"climbing out", root, root + "/vacances/../vacances/a.txt",
       EngineError::outside_scope(root + "/vacances/../vacances/a.txt")},
      {"a folder", root, root + "/dossier", EngineError::invalid("pas un fichier ordinaire : " + root + "/dossier")},
      {"missing root", root + "/absent", inside, EngineError::not_found(root + "/absent")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The refused path comes after an accepted one: nothing is returned at all.
    auto plan = quarantine_plan(c.root, {inside, c.path});
    ASSERT_FALSE(plan);
    // Compares the whole error, so the path or wording it carries counts as much as its kind.
    EXPECT_EQ(plan.error(), c.error);
  }
}

TEST_F(QuarantinePlanTest, ARootReachedThroughALinkIsResolvedOnceAndOnlyLinksBelowItAreRefused) {
  // The analysed folder named through the person's own link, as under /home → var/home.
  const std::string linked_root = home.root() + "/Bureau lié";
  ASSERT_EQ(::symlink(root.c_str(), linked_root.c_str()), 0);
  const std::string copy = put("vacances/photo.jpg", "12345");
  // A real photo waits behind the link, so the refusal further down cannot be explained by a file
  // that does not exist.
  const std::string outside = home.dir("dehors");
  write_file(outside + "/photo.jpg", "12345");
  ASSERT_EQ(::symlink(outside.c_str(), (root + "/raccourci").c_str()), 0);

  // The copy named from either form of the root: the plan names it from the resolved one.
  for (const std::string& path : {copy, linked_root + "/vacances/photo.jpg"}) {
    SCOPED_TRACE(path);
    auto plan = quarantine_plan(linked_root, {path});
    ASSERT_TRUE(plan) << plan.error().detail;
    EXPECT_EQ(plan->location_path, root);
    ASSERT_EQ(plan->entries.size(), 1u);
    // The id keeps the spelling of the request, so a caller can match an entry to what it asked
    // for, while the source is rewritten below the resolved root. For the path through the link
    // the two differ.
    EXPECT_EQ(plan->entries[0].id, path);
    EXPECT_EQ(plan->entries[0].source, copy);
    EXPECT_EQ(plan->entries[0].destination, quarantine + "/photo.jpg");
  }
  // Below the root a link is still refused, named as the path was given.
  for (const std::string& shortcut : {root + "/raccourci", linked_root + "/raccourci"}) {
    auto plan = quarantine_plan(linked_root, {shortcut + "/photo.jpg"});
    ASSERT_FALSE(plan);
    // The error keeps the spelling given, even when the path came through the linked root, and
    // stops at the link without the file name after it.
    EXPECT_EQ(plan.error(), EngineError::outside_scope(shortcut + " (lien symbolique)"));
  }
}

TEST_F(QuarantinePlanTest, FindQuarantineExecuteAndUndoOnDisk) {
  // Three contents: the photo will exist three times, the notes twice, and the last only once, so
  // it must not form a group.
  const std::string photo(70000, 'p'), notes = "mêmes notes", alone = "seul";
  const std::vector<std::string> files = {put("photo.jpg", photo),          put("vacances/photo.jpg", photo),
                                          put("archives/photo.jpg", photo), put("notes.txt", notes),
                                          put("archives/notes.txt", notes), put("seul.txt", alone)};
  // Taken before anything moves and kept at the same index as `files`, so later checks can compare
  // each file with its original content.
  std::vector<std::string> hashes;
  std::vector<DuplicateCandidate> candidates;
  for (std::size_t i = 0; i < files.size(); ++i) {
    hashes.push_back(hash_of_file(files[i]));
    // The times are made up rather than read from disk: 1000 for the first file, 2000 for the
    // second and so on. The first file listed of each content is therefore its oldest, which
    // settles the copies to keep: files[0] and files[3].
    candidates.push_back({files[i], read_file(files[i]).size(), static_cast<std::int64_t>(1000 * (i + 1))});
  }

  std::atomic<bool> cancel{false};
  const DuplicateReport report = find_duplicates(candidates, cancel, {});
  ASSERT_EQ(report.groups.size(), 2u);
  std::vector<std::string> copies;
  for (const DuplicateGroup& group : report.groups)
    for (const DuplicateFile& file : group.files)
      if (!file.keep_suggested) copies.push_back(file.path);
  // The comparison is ordered: both photo copies come before the copy of the notes, and the plan
  // receives them in this order.
  EXPECT_EQ(copies, (std::vector<std::string>{files[1], files[2], files[4]}));

  auto plan = quarantine_plan(root, copies);
  ASSERT_TRUE(plan) << plan.error().detail;
  // Execution and undo must be given the same journal, since the undo receives only an operation
  // id and finds the moves recorded there.
  const std::string journal = home.data_home() + "/ZEV Clarova/clarova.sqlite";
  make_dirs(home.data_home() + "/ZEV Clarova");
  auto executed = execute_plan(*plan, journal, cancel, {});
  ASSERT_TRUE(executed) << executed.error().detail;
  EXPECT_EQ(executed->succeeded, 3u);
  EXPECT_EQ(executed->failed + executed->skipped, 0u);
  for (const std::string& copy : copies) EXPECT_FALSE(path_exists(copy)) << copy;
  // Never deleted: the three copies sit in the quarantine, the second photo numbered.
  EXPECT_EQ(hash_of_file(quarantine + "/photo.jpg"), hashes[1]);
  // The number goes before the extension. files[1] comes first in the plan and takes the plain
  // name, so files[2] gets the next one.
  EXPECT_EQ(hash_of_file(quarantine + "/photo (2).jpg"), hashes[2]);
  EXPECT_EQ(hash_of_file(quarantine + "/notes.txt"), hashes[4]);
  EXPECT_TRUE(path_exists(files[0]));

  auto undone = undo_operation(executed->operation_id, journal, cancel, {});
  ASSERT_TRUE(undone) << undone.error().detail;
  EXPECT_EQ(undone->restored, 3u);
  // Covers all six files, so it also shows that the two kept copies and the file without a twin
  // came through unchanged.
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(hash_of_file(files[i]), hashes[i]) << files[i];
  EXPECT_FALSE(path_exists(quarantine + "/photo.jpg"));
  EXPECT_FALSE(path_exists(quarantine + "/photo (2).jpg"));
}

// Copies found in several places each go to their own place's quarantine folder, in one
// plan journalled as one operation, and one undo brings every one back.
TEST_F(QuarantinePlanTest, CopiesOfSeveralPlacesGoToEachPlacesQuarantineAndComeBackTogether) {
  const std::string downloads = home.dir("home/Téléchargements");
  const std::string documents = home.dir("home/Documents");
  const std::string photo(70000, 'p');
  const std::string kept = put("vacances/plage.jpg", photo);
  // This copy lies one folder deeper than its place. The subfolder must not show in its
  // destination, which is directly in the quarantine folder of the place.
  const std::string in_downloads = downloads + "/2024/plage.jpg";
  const std::string in_projects = documents + "/Projets/plage.jpg";
  write_file(in_downloads, photo);
  write_file(in_projects, photo);
  const std::string on_desktop = put("archives/plage.jpg", photo);

  // Documents lies inside the home folder, also given: its copy goes to the innermost.
  const std::vector<std::string> places = {root, downloads, home.home(), documents};
  std::atomic<bool> cancel{false};
  // The places overlap, since the home folder also contains Documents. A file reachable through
  // two of them must still be listed once: four files on disk give one kept and three copies.
  auto report = find_duplicates_in_places(PlaceSearch{places, false, {}}, cancel, {});
  ASSERT_TRUE(report) << report.error().detail;
  ASSERT_EQ(report->groups.size(), 1u);
  std::vector<std::string> copies;
  // Copies are picked by comparing paths and not by the finder's suggestion, so the test does not
  // depend on which of the four identical files would be suggested.
  for (const DuplicateFile& file : report->groups[0].files)
    if (file.path != kept) copies.push_back(file.path);
  // The files of a search of places come in path order.
  ASSERT_EQ(copies, (std::vector<std::string>{on_desktop, in_projects, in_downloads}));

  auto plan = quarantine_plan_for_places(places, copies);
  ASSERT_TRUE(plan) << plan.error().detail;
  EXPECT_EQ(plan->kind, OperationKind::Quarantine);
  EXPECT_EQ(plan->destination_root, root);
  std::vector<std::string> destinations;
  // All three keep the name plage.jpg without a number, because each lands in a different
  // quarantine folder.
  for (const PlanEntry& entry : plan->entries) destinations.push_back(entry.destination);
  const std::string q = "/Doublons en quarantaine/plage.jpg";
  EXPECT_EQ(destinations, (std::vector<std::string>{root + q, documents + q, downloads + q}));
  // The home folder is absent because no copy goes to its quarantine: the file in Documents
  // belongs to the inner place, although the home folder comes earlier in `places`. The main root
  // is not repeated here.
  EXPECT_EQ(plan->extra_roots, (std::vector<std::string>{documents, downloads}));

  const std::string journal_path = home.data_home() + "/ZEV Clarova/clarova.sqlite";
  make_dirs(home.data_home() + "/ZEV Clarova");
  auto executed = execute_plan(*plan, journal_path, cancel, {});
  ASSERT_TRUE(executed) << executed.error().detail;
  EXPECT_EQ(executed->succeeded, 3u) << (executed->errors.empty() ? "" : executed->errors[0].text);
  // The kept file never moves and all four hold the same bytes, so this one hash serves for every
  // check before and after the undo.
  const std::string hash = hash_of_file(kept);
  for (const std::string& place : {root, documents, downloads}) EXPECT_EQ(hash_of_file(place + q), hash) << place;
  for (const std::string& copy : copies) EXPECT_FALSE(path_exists(copy)) << copy;
  // Had the outer place been chosen for the file in Documents, its quarantine folder would have
  // appeared here.
  EXPECT_FALSE(path_exists(home.home() + "/Doublons en quarantaine"));
  auto journal = Journal::open(journal_path);
  ASSERT_TRUE(journal);
  // Up to ten operations are asked for and one comes back: the moves of three places share a
  // single operation, which is why one id is enough to undo them all.
  EXPECT_EQ(journal->history(10)->size(), 1u);

  auto undone = undo_operation(executed->operation_id, journal_path, cancel, {});
  ASSERT_TRUE(undone) << undone.error().detail;
  EXPECT_EQ(undone->restored, 3u);
  for (const std::string& copy : {kept, on_desktop, in_downloads, in_projects})
    EXPECT_EQ(hash_of_file(copy), hash) << copy;
  for (const std::string& place : {root, documents, downloads}) EXPECT_FALSE(path_exists(place + q)) << place;
}

TEST_F(QuarantinePlanTest, APathNoPlaceHoldsFailsTheWholeRequest) {
  const std::string downloads = home.dir("home/Téléchargements");
  const std::string inside = put("a.txt", "a");
  // A real file in a folder next to the two places, so it is refused for where it lies and not for
  // being missing.
  const std::string elsewhere = home.dir("home/Autre") + "/b.txt";
  write_file(elsewhere, "b");
  auto plan = quarantine_plan_for_places({root, downloads}, {inside, elsewhere});
  ASSERT_FALSE(plan);
  EXPECT_EQ(plan.error(), EngineError::outside_scope(elsewhere));
  // With no places at all, even a file that was acceptable above is refused, unlike an empty
  // selection, which gives an empty plan.
  EXPECT_FALSE(quarantine_plan_for_places({}, {inside}));
}

}  // namespace
}  // namespace clarova
