// The search on real trees: words, hidden items, links, bounds, the cap, batches, cancelling.
#include "engine/search/search.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/json.hpp"
#include "engine/platform/environment.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

using testing::TempHome;

// The tests build small real trees in a temporary home, search them and compare what comes back.
// The fixture's file and folder create items below root_, query makes a query with that single
// root, and run passes it to search with a cancel flag that stays false and no callback. found
// then turns the hits into sorted relative paths, so a test can compare them with a plain list.
// Tests about batches and cancelling call search directly with their own flag and callback. The
// JSON tests at the end need no tree.
class SearchTest : public ::testing::Test {
 protected:
  TempHome home_;
  // Built from home_, so it must stay declared after it: members are initialised in declaration
  // order.
  std::string root_ = home_.dir("racine");

  std::string at(const std::string& relative) const { return root_ + "/" + relative; }
  // The tests rely on missing parent folders being created here: file("a/b.txt") is called with no
  // folder("a") before it.
  void file(const std::string& relative, std::string_view content = "") const {
    testing::write_file(at(relative), content);
  }
  void folder(const std::string& relative) const { testing::make_dirs(at(relative)); }

  // Leaves the other members at their defaults, so each test changes just the one it is about.
  SearchQuery query(std::string text) const {
    SearchQuery q;
    q.text = std::move(text);
    q.roots = {root_};
    return q;
  }

  static SearchResult run(const SearchQuery& q) {
    const std::atomic<bool> cancel{false};
    return search(q, cancel, {});
  }

  // The hits' paths relative to the root, sorted (the walk order is the file system's).
  std::vector<std::string> found(const SearchResult& result) const {
    std::vector<std::string> out;
    for (const SearchHit& hit : result.hits) {
      // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
      // used in a function that returns one.
      EXPECT_EQ(hit.path.rfind(root_ + "/", 0), 0u) << hit.path;
      out.push_back(hit.path.substr(root_.size() + 1));
    }
    // Byte order puts capitals before small letters and accented UTF-8 letters after ASCII. The
    // expected lists are written in that order, so "B.Pdf" stands before "a.pdf".
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<std::string> found(const SearchQuery& q) const { return found(run(q)); }
};

using Paths = std::vector<std::string>;

TEST_F(SearchTest, EveryWordMustOccurInAnyOrder) {
  file("Rapport_Final.PDF");
  file("final-rapport.docx");
  file("rapport.docx");
  // "rapport.docx" holds only one of the two words, so it stays out.
  EXPECT_EQ(found(query("rapport final")), (Paths{"Rapport_Final.PDF", "final-rapport.docx"}));
  // Case, outer spaces and the kind of space do not matter: a no-break space separates words as an
  // ordinary one does.
  EXPECT_EQ(found(query("  FINAL\u00A0rapport ")), (Paths{"Rapport_Final.PDF", "final-rapport.docx"}));
}

TEST_F(SearchTest, ApostrophesAndUnderscoresAreDashesButAccentsCount) {
  file("L’Été 2023.jpg");
  file("l_été.txt");
  file("l-ete.txt");
  // The straight apostrophe has to meet a typographic one in the first name and an underscore in
  // the second. "l-ete.txt" has the dash but not the accents, so it is left out.
  EXPECT_EQ(found(query("l'été")), (Paths{"L’Été 2023.jpg", "l_été.txt"}));
  EXPECT_EQ(found(query("ete")), (Paths{"l-ete.txt"}));
}

TEST_F(SearchTest, CanonicallyEquivalentNamesMatch) {
  const std::string decomposed = "e\xCC\x81te\xCC\x81 photo.jpg";  // as some systems store names
  file(decomposed);
  file("Été précomposé.txt");
  // Upper case and precomposed, this query must still find a lower-case name whose accents are
  // separate combining characters.
  const SearchResult by_precomposed = run(query("ÉTÉ"));
  EXPECT_EQ(found(by_precomposed), (Paths{decomposed, "Été précomposé.txt"}));
  // The name on disk keeps its bytes.
  EXPECT_TRUE(std::any_of(by_precomposed.hits.begin(), by_precomposed.hits.end(),
                          [&](const SearchHit& h) { return h.name == decomposed; }));
  // Mixes both forms in one word: a decomposed É, then a precomposed é.
  EXPECT_EQ(found(query("E\xCC\x81t\xC3\xA9")), (Paths{decomposed, "Été précomposé.txt"}));
}

TEST_F(SearchTest, ExtensionFilterTrimsIgnoresCaseAndNeverReturnsFolders) {
  file("a.pdf");
  file("B.Pdf");
  file("c.txt");
  folder("dossier.pdf");
  file("x.tar.gz");
  file("y.gz");
  folder("paquet.gz");

  SearchQuery q = query("");
  // Spaces, the leading dot and case all drop out, which leaves "pdf". "dossier.pdf" also ends
  // that way but is a folder, and an extension filter lets no folder through.
  q.extensions = {" .PDF "};
  EXPECT_EQ(found(q), (Paths{"B.Pdf", "a.pdf"}));
  q.extensions = {"gz"};
  EXPECT_EQ(found(q), (Paths{"x.tar.gz", "y.gz"}));
  // An extension is compared with the end of the name and may hold a dot itself: "x.tar.gz"
  // answers to both "gz" and "tar.gz", "y.gz" only to "gz".
  q.extensions = {"tar.gz"};
  EXPECT_EQ(found(q), (Paths{"x.tar.gz"}));
  q.extensions = {"", " . ", "."};  // nothing left: no extension filter at all
  // Five files and two folders: without a filter the folders come back too.
  EXPECT_EQ(found(q).size(), 7u);
}

TEST_F(SearchTest, HiddenItemsAreNeitherReportedNorEnteredUnlessAsked) {
  file(".git/config-rapport");
  file(".rapport-cache");
  file("src/rapport.txt");
  folder("sub/.rapport-dossier");
  file("node_modules/rapport.js");
  file("sub/__pycache__/rapport.pyc");
  file("lost+found/rapport");

  const SearchResult plain = run(query("rapport"));
  EXPECT_EQ(found(plain), (Paths{"src/rapport.txt"}));
  EXPECT_EQ(plain.scanned, 3u);  // src, src/rapport.txt, sub: pruned items are not counted

  SearchQuery hidden = query("rapport");
  // This admits names that start with a dot and what lies below them. node_modules, __pycache__
  // and lost+found stay out even so, although each holds a matching file.
  hidden.include_hidden = true;
  EXPECT_EQ(found(hidden), (Paths{".git/config-rapport", ".rapport-cache", "src/rapport.txt", "sub/.rapport-dossier"}));

  // Excluded folders are not even reported themselves.
  hidden.text = "";
  // With no words, every folder that is reported at all appears here, so an excluded one could not
  // go unnoticed.
  hidden.kind = EntryKind::Directory;
  EXPECT_EQ(found(hidden), (Paths{".git", "src", "sub", "sub/.rapport-dossier"}));
}

TEST_F(SearchTest, SystemFolderNamesAreSearchedBelowAnyOtherRoot) {
  file("windows/rapport.txt");
  file("Program Files/rapport.txt");
  file("proc/rapport.txt");
  // A name such as "windows" or "proc" is not enough to have a folder skipped: below this
  // temporary root all three are entered.
  EXPECT_EQ(found(query("rapport")), (Paths{"Program Files/rapport.txt", "proc/rapport.txt", "windows/rapport.txt"}));
}

TEST_F(SearchTest, LinksAreNeitherReportedNorFollowedButALinkRootIs) {
  file("real/rapport.txt");
  // Both links have "rapport" in their names, so nothing but being links keeps them out.
  ASSERT_EQ(symlink(at("real").c_str(), at("rapport-lien").c_str()), 0);
  ASSERT_EQ(symlink(at("real/rapport.txt").c_str(), at("rapport-fichier").c_str()), 0);
  EXPECT_EQ(found(query("rapport")), (Paths{"real/rapport.txt"}));

  const std::string link_root = home_.root() + "/racine-lien";
  ASSERT_EQ(symlink(root_.c_str(), link_root.c_str()), 0);
  SearchQuery through_link = query("rapport");
  through_link.roots = {link_root};
  const SearchResult result = run(through_link);
  ASSERT_EQ(result.hits.size(), 1u);
  // Paths keep the root as the query spelled it: the link is walked through but not replaced by
  // its target.
  EXPECT_EQ(result.hits[0].path, link_root + "/real/rapport.txt");
  EXPECT_EQ(result.hits[0].parent, link_root + "/real");
}

TEST_F(SearchTest, TheCapTruncatesOnlyWhenOneMoreItemMatches) {
  struct Case {
    int matches;
    std::uint32_t cap;
    std::size_t hits;
    bool truncated;
  };
  // With 3 matches and a cap of 2, the third match sets truncated; with 2 and 2 no further match
  // turns up, so it stays false. A cap of 0 returns no hits but still tells whether something
  // matched.
  for (const Case c : {Case{3, 2, 2, true}, Case{2, 2, 2, false}, Case{1, 0, 0, true}, Case{0, 0, 0, false}}) {
    // A new home for each case, so that files from one case are not matched in the next.
    TempHome home;
    const std::string root = home.dir("r");
    // An item that does not match must not count as the one too many: in the last case it is the
    // only file and truncated stays false.
    testing::write_file(root + "/autre.txt", "");
    for (int i = 0; i < c.matches; ++i) testing::write_file(root + "/rapport" + std::to_string(i), "");
    SearchQuery q;
    q.text = "rapport";
    q.roots = {root};
    q.max_results = c.cap;
    const SearchResult result = run(q);
    EXPECT_EQ(result.hits.size(), c.hits) << c.matches << " matches, cap " << c.cap;
    EXPECT_EQ(result.truncated, c.truncated) << c.matches << " matches, cap " << c.cap;
    EXPECT_FALSE(result.cancelled);
  }
}

TEST_F(SearchTest, HitsDescribeTheItem) {
  file("Rapport annuel/rapport.txt", "12345");
  testing::set_mtime_ms(at("Rapport annuel/rapport.txt"), 1'700'000'000'123);
  file("vieux rapport.txt", "abc");
  testing::set_mtime_ms(at("vieux rapport.txt"), -86'400'000);  // 1969-12-31
  // Set last, because creating the file inside the folder changes the folder's own modification
  // time.
  testing::set_mtime_ms(at("Rapport annuel"), 1'600'000'000'000);

  const SearchResult result = run(query("rapport"));
  ASSERT_EQ(result.hits.size(), 3u);
  std::vector<SearchHit> hits = result.hits;
  // Sorted on a copy, because result.hits is still needed in walk order further down.
  std::sort(hits.begin(), hits.end(), [](const SearchHit& a, const SearchHit& b) { return a.path < b.path; });
  EXPECT_EQ(hits[0],
            (SearchHit{at("Rapport annuel"), "Rapport annuel", root_, EntryKind::Directory, 0, 1'600'000'000'000}));
  EXPECT_EQ(hits[1], (SearchHit{at("Rapport annuel/rapport.txt"), "rapport.txt", at("Rapport annuel"), EntryKind::File,
                                5, 1'700'000'000'123}));
  // The time set before 1970 comes back as 0, not as a negative number.
  EXPECT_EQ(hits[2], (SearchHit{at("vieux rapport.txt"), "vieux rapport.txt", root_, EntryKind::File, 3, 0}));
  // The folder is listed before its contents.
  const auto position = [&](const std::string& path) {
    return std::find_if(result.hits.begin(), result.hits.end(), [&](const SearchHit& h) { return h.path == path; });
  };
  EXPECT_LT(position(at("Rapport annuel")), position(at("Rapport annuel/rapport.txt")));
  EXPECT_EQ(result.scanned, 3u);
}

TEST_F(SearchTest, SizeAndDateBoundsAreInclusive) {
  file("dix", std::string(10, 'x'));
  file("vingt", std::string(20, 'x'));
  file("trente", std::string(30, 'x'));
  folder("dossier");
  testing::set_mtime_ms(at("dix"), 1000);
  testing::set_mtime_ms(at("vingt"), 2000);
  testing::set_mtime_ms(at("trente"), 3000);
  // Same time as "vingt", so the last case can separate the two by size alone.
  testing::set_mtime_ms(at("dossier"), 2000);

  struct Case {
    std::optional<std::uint64_t> min_size, max_size;
    std::optional<std::int64_t> after, before;
    Paths expected;
  };
  // The values stand in the order min_size, max_size, after, before. In the fifth case "dix" sits
  // exactly on the lower size and on both dates and passes; "vingt" sits on the upper size but
  // fails on its date of 2000. In the last, "dossier" has the right date but its size of 0 is
  // below 1.
  const std::vector<Case> cases = {
      {20, {}, {}, {}, {"trente", "vingt"}},
      {{}, 20, {}, {}, {"dix", "dossier", "vingt"}},  // a folder's size is 0
      {{}, {}, 2000, {}, {"dossier", "trente", "vingt"}},
      {{}, {}, {}, 2000, {"dix", "dossier", "vingt"}},
      {10, 20, 1000, 1000, {"dix"}},
      {1, {}, 2000, 2000, {"vingt"}},
  };
  for (const Case& c : cases) {
    SearchQuery q = query("");
    q.min_size = c.min_size;
    q.max_size = c.max_size;
    q.modified_after_ms = c.after;
    q.modified_before_ms = c.before;
    // The query is printed as JSON, since the cases have no names to tell which one failed.
    EXPECT_EQ(found(q), c.expected) << to_json(q).dump();
  }
}

TEST_F(SearchTest, KindFilter) {
  file("rapport.txt");
  folder("rapport-dossier");
  ASSERT_EQ(mkfifo(at("rapport-tube").c_str(), 0600), 0);  // anything not a folder counts as a file
  SearchQuery q = query("rapport");
  q.kind = EntryKind::Directory;
  EXPECT_EQ(found(q), (Paths{"rapport-dossier"}));
  q.kind = EntryKind::File;
  EXPECT_EQ(found(q), (Paths{"rapport-tube", "rapport.txt"}));
  // Links are not reported and everything else counts as a file or a folder, so these two kinds
  // are accepted but match nothing. The items are still walked and counted, hence 3.
  for (const EntryKind kind : {EntryKind::Symlink, EntryKind::Other}) {
    q.kind = kind;
    const SearchResult result = run(q);
    EXPECT_TRUE(result.hits.empty());
    EXPECT_EQ(result.scanned, 3u);
  }
}

TEST_F(SearchTest, NoWordsMeansEveryItemAndAnEmptyRootListMeansNothing) {
  file("a/b.txt");
  file("c");
  // Text made only of white space holds no words and filters nothing.
  const SearchResult all = run(query(" \t"));
  EXPECT_EQ(found(all), (Paths{"a", "a/b.txt", "c"}));
  EXPECT_EQ(all.scanned, 3u);

  SearchQuery none = query("");
  // An empty list is not an error and does not fall back to some default root: the search ends
  // normally with nothing scanned.
  none.roots.clear();
  const SearchResult empty = run(none);
  EXPECT_TRUE(empty.hits.empty());
  EXPECT_EQ(empty.scanned, 0u);
  EXPECT_FALSE(empty.truncated);
  EXPECT_FALSE(empty.cancelled);
}

TEST_F(SearchTest, MissingRootsAndUnreadableFoldersArePassedOverSilently) {
  file("rapport.txt");
  file("rapport-verrouillé/rapport-secret.txt");
  // Permissions do not stop root, so the locked folder can be entered then and its file makes a
  // third hit. Otherwise the folder itself is still reported, because its name is read from its
  // parent.
  const bool can_lock = !platform::running_as_root();
  if (can_lock) chmod(at("rapport-verrouillé").c_str(), 0);
  SearchQuery q = query("rapport");
  // A missing root and a root that is a file both yield nothing and do not keep the third from
  // being walked. Were the file root reported, "rapport.txt" would appear twice.
  q.roots = {home_.root() + "/absent", root_ + "/rapport.txt", root_};
  const SearchResult result = run(q);
  if (can_lock) EXPECT_EQ(found(result), (Paths{"rapport-verrouillé", "rapport.txt"}));
  else EXPECT_EQ(found(result).size(), 3u);
  EXPECT_FALSE(result.cancelled);
  EXPECT_FALSE(result.truncated);
}

TEST_F(SearchTest, OverlappingRootsReportTheCommonItemsTwice) {
  file("sub/rapport.txt");
  file("rapport.md");
  SearchQuery q = query("rapport");
  q.roots = {root_, at("sub")};
  const SearchResult result = run(q);
  ASSERT_EQ(result.hits.size(), 3u);
  EXPECT_EQ(result.hits.back().path, at("sub/rapport.txt"));  // the second root comes after the first
  EXPECT_EQ(std::count_if(result.hits.begin(), result.hits.end(),
                          [&](const SearchHit& h) { return h.path == at("sub/rapport.txt"); }),
            2);
  // The first root counts "rapport.md", "sub" and "sub/rapport.txt", the second counts
  // "sub/rapport.txt" again.
  EXPECT_EQ(result.scanned, 4u);
}

TEST_F(SearchTest, InvalidUtf8NamesAreReportedWithTheReplacementCharacter) {
  // The byte 0xFF never occurs in valid UTF-8. Name and path both carry U+FFFD in its place, so
  // the JSON made from the hit holds no such byte.
  file("rapport-\xFF.txt");
  const SearchResult result = run(query("rapport"));
  ASSERT_EQ(result.hits.size(), 1u);
  EXPECT_EQ(result.hits[0].name, "rapport-\uFFFD.txt");
  EXPECT_EQ(result.hits[0].path, root_ + "/rapport-\uFFFD.txt");
  EXPECT_EQ(json::dump(to_json(result.hits[0])).find('\xFF'), std::string::npos);
}

// A copy of what one callback call received: its hits and the running count of items walked.
struct Batch {
  std::vector<SearchHit> hits;
  std::uint64_t scanned;
};

TEST_F(SearchTest, BatchesAreSmallAndTogetherAreTheHits) {
  // The folders d0 to d2 do not match, but each is listed before its files and every file matches,
  // so the walk ends on a hit.
  for (int i = 0; i < 250; ++i) file("d" + std::to_string(i % 3) + "/rapport " + std::to_string(i));
  std::vector<Batch> batches;
  const std::atomic<bool> cancel{false};
  const SearchResult result =
      search(query("rapport"), cancel, [&](const std::vector<SearchHit>& hits, std::uint64_t scanned) {
        batches.push_back({hits, scanned});
      });
  ASSERT_EQ(result.hits.size(), 250u);
  ASSERT_GE(batches.size(), 3u);
  std::vector<SearchHit> joined;
  std::uint64_t last_scanned = 0;
  for (const Batch& batch : batches) {
    EXPECT_FALSE(batch.hits.empty());
    EXPECT_LE(batch.hits.size(), kSearchBatchSize);
    EXPECT_GE(batch.scanned, last_scanned);
    last_scanned = batch.scanned;
    joined.insert(joined.end(), batch.hits.begin(), batch.hits.end());
  }
  // Compared in order as well: no hit may be lost, repeated or moved between the batches and the
  // result.
  EXPECT_EQ(joined, result.hits);
  EXPECT_EQ(last_scanned, result.scanned);  // the last hit is the last item walked here
}

TEST_F(SearchTest, ACallbackThatThrowsDoesNotStopTheSearch) {
  for (int i = 0; i < 150; ++i) file("rapport " + std::to_string(i));
  const std::atomic<bool> cancel{false};
  int calls = 0;
  const SearchResult result = search(query("rapport"), cancel, [&](const std::vector<SearchHit>&, std::uint64_t) {
    ++calls;
    throw std::runtime_error("fenêtre fermée");
  });
  EXPECT_EQ(result.hits.size(), 150u);
  // A second call proves that the callback is still used after it has thrown once.
  EXPECT_GE(calls, 2);
}

TEST_F(SearchTest, ACancelledSearchStopsAndStillDeliversItsHits) {
  for (int i = 0; i < 250; ++i) file("rapport " + std::to_string(i));
  const std::string other = home_.dir("autre");
  testing::write_file(other + "/rapport ailleurs", "");
  SearchQuery q = query("rapport");
  // The second root holds a match of its own, so a cancel that ended only the current root would
  // show up in the hits.
  q.roots = {root_, other};

  std::atomic<bool> cancel{true};
  // A flag that is already set stops the search before the first item is counted.
  const SearchResult before = search(q, cancel, {});
  EXPECT_TRUE(before.cancelled);
  EXPECT_TRUE(before.hits.empty());
  EXPECT_EQ(before.scanned, 0u);

  cancel = false;
  std::vector<SearchHit> delivered;
  // The flag is set from inside the first delivery, in the middle of the walk. The hits in the
  // result must then equal those delivered, so none may be kept without having been handed over.
  const SearchResult during = search(q, cancel, [&](const std::vector<SearchHit>& hits, std::uint64_t) {
    delivered.insert(delivered.end(), hits.begin(), hits.end());
    cancel = true;
  });
  EXPECT_TRUE(during.cancelled);
  EXPECT_FALSE(during.truncated);
  EXPECT_LT(during.hits.size(), 250u);
  EXPECT_EQ(during.hits, delivered);
  for (const SearchHit& hit : during.hits) EXPECT_NE(hit.name, "rapport ailleurs");  // no further root
}

// What search_files does when a new search starts: it sets the running search's flag.
TEST_F(SearchTest, StartingASecondSearchCancelsTheFirst) {
  for (int i = 0; i < 300; ++i) file("rapport " + std::to_string(i));
  auto first_flag = std::make_shared<std::atomic<bool>>(false);
  std::mutex mutex;
  std::condition_variable changed;
  bool first_running = false;

  // Written by the worker and read only after join, so it needs no lock.
  SearchResult first;
  std::thread worker([&] {
    first = search(query("rapport"), *first_flag, [&](const std::vector<SearchHit>&, std::uint64_t) {
      std::unique_lock lock(mutex);
      first_running = true;
      changed.notify_all();
      // Waiting releases the mutex, which lets the main thread go on to set the flag. Any later
      // batch passes straight through, as the flag is then already true.
      changed.wait(lock, [&] { return first_flag->load(); });  // hold the walk until replaced
    });
  });
  {
    std::unique_lock lock(mutex);
    // Going on only after the first batch makes sure that a running search is cancelled, not one
    // that has yet to start.
    changed.wait(lock, [&] { return first_running; });
    // Stored under the mutex, so the change cannot fall between the worker's check of the flag and
    // its going to sleep, where the notification would be lost.
    first_flag->store(true);  // replaced by the second search
    changed.notify_all();
  }
  auto second_flag = std::make_shared<std::atomic<bool>>(false);
  // It has a flag of its own and must find all 300 files, whether or not the first search has
  // finished stopping.
  const SearchResult second = search(query("rapport"), *second_flag, {});
  worker.join();

  EXPECT_TRUE(first.cancelled);
  EXPECT_LT(first.hits.size(), 300u);
  EXPECT_FALSE(second.cancelled);
  EXPECT_EQ(second.hits.size(), 300u);
}

// --- JSON ---

TEST(SearchQueryJsonTest, OnlyRootsIsRequired) {
  // A member the reader does not know is ignored, not refused.
  const auto query = search_query_from_json(Json::parse(R"({"roots": ["/a", "/b"], "inconnu": 1})"));
  ASSERT_TRUE(query) << query.error().detail;
  SearchQuery expected;
  expected.roots = {"/a", "/b"};
  EXPECT_EQ(*query, expected);
  EXPECT_EQ(query->max_results, 2000u);
  EXPECT_FALSE(query->include_hidden);

  // A null optional member counts as absent and leaves the default in place. An empty list of
  // roots is valid.
  const auto nulls = search_query_from_json(Json::parse(
      R"({"text": null, "roots": [], "kind": null, "extensions": null, "min_size": null, "max_results": null})"));
  ASSERT_TRUE(nulls);
  EXPECT_EQ(nulls->max_results, 2000u);
}

TEST(SearchQueryJsonTest, ReadsEveryMemberAndWritesThemInOrder) {
  // Holds the largest 64-bit size and the largest 32-bit cap, which must survive unrounded, and a
  // negative time. " .Doc" is kept as written, so reading does not tidy extensions. Members not
  // checked singly, such as min_size, are covered by writing the query back.
  const Json json = Json::parse(R"({
    "text": "rapport final", "roots": ["/données"], "kind": "file", "extensions": ["pdf", " .Doc"],
    "modified_after_ms": -5, "modified_before_ms": 1700000000000, "min_size": 1, "max_size": 18446744073709551615,
    "max_results": 4294967295, "include_hidden": true})");
  const auto query = search_query_from_json(json);
  ASSERT_TRUE(query) << query.error().detail;
  EXPECT_EQ(query->text, "rapport final");
  EXPECT_EQ(query->kind, EntryKind::File);
  EXPECT_EQ(query->extensions, (std::vector<std::string>{"pdf", " .Doc"}));
  EXPECT_EQ(query->modified_after_ms, -5);
  EXPECT_EQ(query->max_size, 18446744073709551615u);
  EXPECT_EQ(query->max_results, 4294967295u);
  EXPECT_TRUE(query->include_hidden);
  EXPECT_EQ(to_json(*query), json);
  EXPECT_EQ(to_json(*query).dump(), json.dump());  // member order
}

TEST(SearchQueryJsonTest, MissingRootsIsTheReadersMissingMemberError) {
  // For a required member, null is the same as missing.
  for (const char* text : {R"({})", R"({"text": "a", "roots": null})"}) {
    const auto query = search_query_from_json(Json::parse(text));
    ASSERT_FALSE(query) << text;
    EXPECT_EQ(query.error(), json::missing_error("roots"));
  }
}

TEST(SearchQueryJsonTest, WrongTypesAreRefused) {
  // Nearly every text has valid roots, so the refusal comes from the other member. 4294967296 is
  // one more than 32 bits can hold and must be refused, not wrapped to 0.
  for (const char* text : {
           R"([])",
           R"({"roots": "/a"})",
           R"({"roots": [1]})",
           R"({"roots": [], "text": 3})",
           R"({"roots": [], "kind": "dossier"})",
           R"({"roots": [], "kind": 1})",
           R"({"roots": [], "extensions": "pdf"})",
           R"({"roots": [], "modified_after_ms": "hier"})",
           R"({"roots": [], "modified_before_ms": 1.5})",
           R"({"roots": [], "min_size": -1})",
           R"({"roots": [], "max_size": true})",
           R"({"roots": [], "max_results": -1})",
           R"({"roots": [], "max_results": 4294967296})",
           R"({"roots": [], "include_hidden": "oui"})",
       }) {
    const auto query = search_query_from_json(Json::parse(text));
    ASSERT_FALSE(query) << text;
    EXPECT_EQ(query.error().kind, ErrorKind::Invalid) << text;
  }
}

TEST(SearchResultJsonTest, MembersInOrder) {
  const SearchHit hit{"/a/b.txt", "b.txt", "/a", EntryKind::File, 7, 1234};
  EXPECT_EQ(to_json(hit).dump(),
            R"({"path":"/a/b.txt","name":"b.txt","parent":"/a","kind":"file","size":7,"modified_ms":1234})");
  const SearchResult result{{hit}, 9, true, false, 12};
  EXPECT_EQ(to_json(result).dump(), R"({"hits":[)" + to_json(hit).dump() +
                                        R"(],"scanned":9,"truncated":true,"cancelled":false,"duration_ms":12})");
  // The event for one batch carries the search's id and the running count, but neither truncated
  // nor cancelled.
  EXPECT_EQ(search_event_json(42, {hit}, 9).dump(), R"({"id":42,"hits":[)" + to_json(hit).dump() + R"(],"scanned":9})");
}

}  // namespace
}  // namespace clarova
