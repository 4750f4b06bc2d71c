// One hidden-name rule: the scan marks "hidden" exactly the names the search leaves out,
// both asking paths::is_hidden_name.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/paths/names.hpp"
#include "engine/scan/scan.hpp"
#include "engine/search/search.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

// Runs a scan and a search over one folder of small files, then checks for each name that both
// agree with paths::is_hidden_name. The scan lists a hidden file and tags it, while the search
// omits it, so the two are read differently.
TEST(HiddenNamesTest, ScanAndSearchHideTheSameNames) {
  testing::TempHome home;
  const std::string folder = std::filesystem::canonical(home.dir("home/Bureau")).string();
  // Dots at the start, at the end and doubled: "..double" is an ordinary file name, not the parent
  // entry.
  const std::vector<std::string> names = {".env", ".notes.txt", "notes.", "notes.txt", "..double"};
  for (const std::string& name : names) testing::write_file(folder + "/" + name, "x");

  CancelFlag never{false};
  const auto scanned = scan_location(folder, ScanOptions{}, never, ProgressSink{});
  ASSERT_TRUE(scanned) << scanned.error().detail;
  SearchQuery query;
  query.roots = {folder};
  const std::atomic<bool> cancel{false};
  // The callback ignores its batches because the hits are read from the returned result.
  const SearchResult found = search(query, cancel, [](const std::vector<SearchHit>&, std::uint64_t) {});

  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto entry = std::ranges::find(scanned->entries, name, &ScanEntry::name);
    // The entry must be present before its ignored reason is read below.
    ASSERT_NE(entry, scanned->entries.end());
    const bool hidden_in_scan = entry->ignored == IgnoreReason::Hidden;
    const bool left_out_of_search =
        std::ranges::none_of(found.hits, [&](const SearchHit& hit) { return hit.name == name; });
    EXPECT_EQ(hidden_in_scan, paths::is_hidden_name(name));
    EXPECT_EQ(left_out_of_search, paths::is_hidden_name(name));
  }
}

}  // namespace
}  // namespace clarova
