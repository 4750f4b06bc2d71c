// The duplicate search over chosen folders: what the walk offers the finder (whole
// trees, several places, nothing through a link, nothing hidden unless asked, nothing
// set aside already, each file once however it is reached), its progress and its stop,
// and the report with the chosen keep rule.
#include "engine/duplicates/duplicate_places.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include "support/temp_home.hpp"

namespace clarova {
namespace {

using testing::make_dirs;
using testing::set_mtime_ms;
using testing::TempHome;
using testing::write_file;

// Builds small folder trees in a temporary home and checks what list_place_files offers, then what
// find_duplicates_in_places makes of it. Each test gets a fresh fixture with three folders: two
// inside the home that serve as places, and one outside that is reached only through a link. Tests
// put files with a chosen modification time, since the keep rules depend on it, and compare full
// paths. Stops go through a CancelFlag that a progress sink may raise while the walk is running.
class DuplicatePlacesTest : public ::testing::Test {
 protected:
  std::string put(const std::string& path, const std::string& content, std::int64_t modified_ms = 1'600'000'000'000) {
    write_file(path, content);
    set_mtime_ms(path, modified_ms);
    return path;
  }
  static std::vector<std::string> paths_of(const std::vector<DuplicateCandidate>& files) {
    std::vector<std::string> paths;
    for (const auto& file : files) paths.push_back(file.path);
    return paths;
  }

  // Must stay declared before the folders below: members are initialized in declaration order, and
  // each folder is created through home.
  TempHome home;
  std::string desktop = home.dir("home/Bureau");
  std::string downloads = home.dir("home/Téléchargements");
  std::string outside = home.dir("ailleurs");
  // Shared by the runs that must reach their end; no test raises it. The test of a stop uses a
  // flag of its own.
  CancelFlag never{false};
};

TEST_F(DuplicatePlacesTest, ListsWholeTreesOfSeveralPlacesEachFileOnce) {
  const std::string photo = "même photo";
  const std::string in_desktop = put(desktop + "/Photos/2024/plage.jpg", photo);
  const std::string in_downloads = put(downloads + "/plage.jpg", photo);
  put(desktop + "/.cache/plage.jpg", photo);
  put(desktop + "/node_modules/plage.jpg", photo);
  put(desktop + "/Doublons en quarantaine/plage.jpg", photo);
  put(outside + "/plage.jpg", photo);
  // Counts as listed but is not offered as a candidate, which is why the totals below are 4 listed
  // and 2 files.
  put(desktop + "/vide.txt", "");
  // If the walk followed this link, the copy in the outside folder would come up as a third path.
  ASSERT_EQ(::symlink(outside.c_str(), (desktop + "/raccourci").c_str()), 0);
  ASSERT_EQ(::symlink(in_downloads.c_str(), (desktop + "/lien.jpg").c_str()), 0);
  ASSERT_EQ(::link(in_desktop.c_str(), (desktop + "/Photos/lien dur.jpg").c_str()), 0);

  // The desktop twice, once with a trailing separator, and a folder inside it.
  const std::vector<std::string> places = {downloads, desktop, desktop + "/", desktop + "/Photos"};
  std::vector<ProgressEvent> events;
  auto listing = list_place_files(places, false, never, [&](const ProgressEvent& e) { events.push_back(e); });
  ASSERT_TRUE(listing) << listing.error().detail;
  EXPECT_FALSE(listing->cancelled);
  // Roots keep the order in which the places were given, unlike the files, which are sorted by
  // path. The repeated desktop and the Photos folder inside it add no root.
  EXPECT_EQ(listing->roots, (std::vector<std::string>{downloads, desktop}));
  // Sorted by path; the hard link counts once (the first met of the two).
  const auto paths = paths_of(listing->files);
  ASSERT_EQ(paths.size(), 2u);
  // Either name is accepted because the two are one file, and which is met first depends on the
  // walk.
  EXPECT_TRUE(paths[0] == desktop + "/Photos/2024/plage.jpg" || paths[0] == desktop + "/Photos/lien dur.jpg");
  EXPECT_EQ(paths[1], in_downloads);
  EXPECT_EQ(listing->files[1].size, photo.size());
  EXPECT_EQ(listing->files[1].modified_ms, 1'600'000'000'000);
  // Listed: the two photos, the hard link and the empty file.
  EXPECT_EQ(listing->listed, 4u);
  ASSERT_FALSE(events.empty());
  // The label is compared with itself, so only the phase, the count of 4 and the 0 after it are
  // checked. The assertion before it matters: back() on an empty vector is undefined.
  EXPECT_EQ(events.back(), (ProgressEvent{"doublons-liste", 4, 0, events.back().label}));

  auto with_hidden = list_place_files({desktop}, true, never, {});
  ASSERT_TRUE(with_hidden);
  const auto hidden_paths = paths_of(with_hidden->files);
  EXPECT_NE(std::ranges::find(hidden_paths, desktop + "/.cache/plage.jpg"), hidden_paths.end());
  // Excluded folders stay excluded, hidden or not.
  EXPECT_EQ(std::ranges::find(hidden_paths, desktop + "/node_modules/plage.jpg"), hidden_paths.end());
  EXPECT_EQ(std::ranges::find(hidden_paths, desktop + "/Doublons en quarantaine/plage.jpg"), hidden_paths.end());
}

TEST_F(DuplicatePlacesTest, APlaceNamedThroughALinkIsWalkedFromItsResolvedForm) {
  const std::string linked = home.root() + "/Bureau lié";
  ASSERT_EQ(::symlink(desktop.c_str(), linked.c_str()), 0);
  put(desktop + "/a.txt", "a");
  // The link comes first, so the expected root shows that the resolved path is kept rather than
  // the first spelling given.
  auto listing = list_place_files({linked, desktop}, false, never, {});
  ASSERT_TRUE(listing) << listing.error().detail;
  EXPECT_EQ(listing->roots, std::vector<std::string>{desktop});
  EXPECT_EQ(paths_of(listing->files), std::vector<std::string>{desktop + "/a.txt"});
}

TEST_F(DuplicatePlacesTest, AMissingPlaceFailsTheListing) {
  auto listing = list_place_files({desktop, home.home() + "/absent"}, false, never, {});
  ASSERT_FALSE(listing);
  // One missing place fails the whole call, even beside a valid one, and the error carries the
  // path that was not found.
  EXPECT_EQ(listing.error(), EngineError::not_found(home.home() + "/absent"));
}

TEST_F(DuplicatePlacesTest, AStopDuringTheListingGivesAnEmptyCancelledReport) {
  // There must be more files than kListingProgressEvery, so that a progress event can raise the
  // flag while files remain to be listed.
  for (int i = 0; i < 600; ++i) put(desktop + "/f" + std::to_string(i) + ".txt", "pareil");
  CancelFlag cancel{false};
  std::uint64_t last_listed = 0;
  auto report = find_duplicates_in_places(PlaceSearch{{desktop}, false, {}}, cancel, [&](const ProgressEvent& e) {
    // Also shows that the comparison does not start after the stop, since an event from another
    // phase would fail here.
    EXPECT_EQ(e.phase, "doublons-liste");
    last_listed = e.current;
    if (e.current >= kListingProgressEvery) cancel.store(true);
  });
  // A stop is not an error: the call still yields a report, marked cancelled.
  ASSERT_TRUE(report) << report.error().detail;
  EXPECT_TRUE(report->cancelled);
  EXPECT_TRUE(report->groups.empty());
  EXPECT_EQ(report->files_compared, 0u);
  EXPECT_LT(last_listed, 600u);
}

TEST_F(DuplicatePlacesTest, FindsCopiesAcrossPlacesAndKeepsTheOneTheRuleNames) {
  const std::string documents = home.dir("home/Documents");
  // Longer than the 65,536 bytes read for a partial digest, so the copies have to be confirmed by
  // a whole read.
  const std::string devis(70'000, 'd');
  put(desktop + "/devis-plombier copie.pdf", devis, 1000);
  put(documents + "/Maison/devis-plombier.pdf", devis, 3000);
  put(downloads + "/devis-plombier (2).pdf", devis, 2000);
  // Same size as the copies but other content: it passes a filter on size and must still stay out
  // of the group.
  put(downloads + "/autre.pdf", std::string(70'000, 'e'), 1000);

  struct Case {
    KeepRule rule;
    std::string keeps;
  };
  // The default rule keeps the oldest, here the desktop file at 1000. The others all lead to the
  // Documents file, for different reasons: its folder, its name without "copie" or "(2)", and its
  // time of 3000.
  const std::vector<Case> cases = {
      {KeepRule{}, desktop + "/devis-plombier copie.pdf"},
      {KeepRule{KeepRuleKind::InsideFolder, {documents}}, documents + "/Maison/devis-plombier.pdf"},
      {KeepRule{KeepRuleKind::NoCopyMarker, {}}, documents + "/Maison/devis-plombier.pdf"},
      {KeepRule{KeepRuleKind::Newest, {}}, documents + "/Maison/devis-plombier.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(to_text(c.rule.kind));
    auto report = find_duplicates_in_places(PlaceSearch{{desktop, documents, downloads}, false, c.rule}, never, {});
    ASSERT_TRUE(report) << report.error().detail;
    ASSERT_EQ(report->groups.size(), 1u);
    const DuplicateGroup& group = report->groups[0];
    EXPECT_EQ(group.files.size(), 3u);
    // Three copies less the one kept: 2 × 70,000 bytes.
    EXPECT_EQ(group.reclaimable, 140'000u);
    // Checks both directions: the expected file is suggested and the other two are not.
    for (const DuplicateFile& file : group.files) EXPECT_EQ(file.keep_suggested, file.path == c.keeps) << file.path;
  }
}

}  // namespace
}  // namespace clarova
