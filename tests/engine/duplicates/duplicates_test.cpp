// The duplicate finder on real files: the three filters, the report's order and
// suggestions, its counters, cancellation, the same report and progress with one or
// many threads (a stop raised mid-way included), and the inputs that must never be read or reported (links, FIFOs,
// devices, a path given twice, hard links).
#include "engine/duplicates/duplicates.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

#include "support/temp_home.hpp"

namespace clarova {
namespace {

using testing::TempHome;
using testing::write_file;

class DuplicatesTest : public ::testing::Test {
 protected:
  // Writes `content` to `name` in the folder and answers its candidate.
  DuplicateCandidate file(const std::string& name, const std::string& content, std::int64_t modified_ms = 0) {
    const std::string path = folder + "/" + name;
    write_file(path, content);
    return {path, content.size(), modified_ms};
  }

  DuplicateReport find(const std::vector<DuplicateCandidate>& files, unsigned workers = 1) {
    std::atomic<bool> cancel{false};
    events.clear();
    return find_duplicates(files, cancel, record(), {workers});
  }

  ProgressSink record() {
    return [this](const ProgressEvent& event) {
      std::lock_guard lock(mutex);
      events.push_back(event);
    };
  }

  // The paths of each group, in report order.
  static std::vector<std::vector<std::string>> paths_of(const DuplicateReport& report) {
    std::vector<std::vector<std::string>> out;
    for (const auto& group : report.groups) {
      out.emplace_back();
      for (const auto& f : group.files) out.back().push_back(f.path);
    }
    return out;
  }

  TempHome home;
  std::string folder = home.dir("files");
  std::mutex mutex;
  std::vector<ProgressEvent> events;
};

TEST_F(DuplicatesTest, EmptyFilesAreNeverGroupedAndNotRead) {
  const auto report = find({file("a", ""), file("b", ""), file("c", "")});
  EXPECT_TRUE(report.groups.empty());
  EXPECT_EQ(report.files_compared, 0u);
  EXPECT_EQ(report.bytes_hashed, 0u);
  EXPECT_TRUE(events.empty());
}

TEST_F(DuplicatesTest, SameStartButDifferentLastByteIsNoGroupYetBothAreCompared) {
  std::string content(100000, 'x');
  const auto a = file("a.bin", content);
  content.back() = 'y';
  const auto b = file("b.bin", content);
  const auto report = find({a, b});
  EXPECT_TRUE(report.groups.empty());
  EXPECT_EQ(report.files_compared, 2u);
  EXPECT_EQ(report.bytes_hashed, 2u * 65536u + 2u * 100000u);
  EXPECT_FALSE(report.cancelled);
}

TEST_F(DuplicatesTest, AGroupKeepsTheOldestWithTiesToTheFirst) {
  const std::string content = "même contenu";
  const auto report = find({file("x", content, 3000), file("y", content, 1000), file("z", content, 1000)});
  ASSERT_EQ(report.groups.size(), 1u);
  const DuplicateGroup& group = report.groups[0];
  EXPECT_EQ(group.hash.size(), 64u);
  EXPECT_EQ(group.hash.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(group.size, content.size());
  EXPECT_EQ(group.reclaimable, 2 * content.size());
  EXPECT_EQ(report.total_reclaimable, 2 * content.size());
  ASSERT_EQ(group.files.size(), 3u);
  const std::vector<bool> keep = {group.files[0].keep_suggested, group.files[1].keep_suggested,
                                  group.files[2].keep_suggested};
  EXPECT_EQ(keep, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(group.files[1].name, "y");
  EXPECT_EQ(group.files[1].modified_ms, 1000);
}

TEST_F(DuplicatesTest, KnownContentGivesItsSha256) {
  const auto report = find({file("a", "abc"), file("b", "abc")});
  ASSERT_EQ(report.groups.size(), 1u);
  EXPECT_EQ(report.groups[0].hash, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST_F(DuplicatesTest, GroupsComeLargestReclaimableFirst) {
  // reclaimable 10, 500 and 20 in input order.
  const std::string ten(10, 'a'), two_fifty(250, 'b'), twenty(20, 'c');
  const auto report = find({file("a1", ten), file("a2", ten), file("b1", two_fifty), file("b2", two_fifty),
                            file("b3", two_fifty), file("c1", twenty), file("c2", twenty)});
  std::vector<std::uint64_t> order;
  for (const auto& group : report.groups) order.push_back(group.reclaimable);
  EXPECT_EQ(order, (std::vector<std::uint64_t>{500, 20, 10}));
  EXPECT_EQ(report.total_reclaimable, 530u);
}

TEST_F(DuplicatesTest, AFileDeletedAfterTheAnalysisIsSkippedWithItsTwinsGroup) {
  const auto a = file("a", "pareil"), b = file("b", "pareil"), c = file("c", "autre!");
  const auto d = file("d", "autre!");
  ASSERT_EQ(::unlink(b.path.c_str()), 0);
  const auto report = find({a, b, c, d});
  EXPECT_EQ(paths_of(report), (std::vector<std::vector<std::string>>{{c.path, d.path}}));
}

TEST_F(DuplicatesTest, BytesHashedCountPartialAndFullDigests) {
  // A 10-byte file with a twin counts 10 for its start and 10 for its whole.
  const auto report = find({file("a", "0123456789"), file("b", "0123456789"), file("c", "xyz")});
  EXPECT_EQ(report.bytes_hashed, 40u);
  EXPECT_EQ(report.files_compared, 2u);
}

TEST_F(DuplicatesTest, ProgressAnnouncesEachFileOfBothPhases) {
  const auto a = file("a", "1111"), b = file("b", "1111"), c = file("c", "2222"), d = file("d", "solo!");
  find({a, b, c, d});
  const std::vector<ProgressEvent> expected = {{"doublons-partiel", 1, 3, "a"},
                                               {"doublons-partiel", 2, 3, "b"},
                                               {"doublons-partiel", 3, 3, "c"},
                                               {"doublons-complet", 0, 0, "a"},
                                               {"doublons-complet", 0, 0, "b"}};
  EXPECT_EQ(events, expected);
}

TEST_F(DuplicatesTest, ManyThreadsGiveTheReportAndProgressOfOne) {
  std::vector<DuplicateCandidate> files;
  for (int i = 0; i < 60; ++i) {
    // Sizes around 300 KiB so the full phase reads several chunks; groups of about eight.
    std::string content(300000 + (i % 7) * 1000, static_cast<char>('a' + i % 7));
    if (i % 5 == 0) content[content.size() - 1] = '#';  // same start, different end
    files.push_back(file("f" + std::to_string(i), content, 1000 - i % 3));
  }
  // Many small files of one size: the groups are told apart by their first bytes, some
  // only by their last, and hard links and repeated paths come among them.
  for (int i = 0; i < 240; ++i) {
    std::string content(4000, static_cast<char>('A' + i % 11));
    if (i % 4 == 0) content.back() = static_cast<char>('0' + i % 3);
    files.push_back(file("s" + std::to_string(i), content, i % 5));
    if (i % 37 == 0) files.push_back(files.back());
    if (i % 41 == 0) {
      const std::string link = folder + "/s" + std::to_string(i) + "-lien";
      ASSERT_EQ(::link(files.back().path.c_str(), link.c_str()), 0);
      files.push_back({link, content.size(), 0});
    }
  }
  const auto one = find(files, 1);
  const auto events_one = events;
  EXPECT_FALSE(one.groups.empty());
  for (unsigned workers : {2u, 8u, 16u, 64u}) {
    SCOPED_TRACE(workers);
    EXPECT_EQ(find(files, workers), one);
    EXPECT_EQ(events, events_one);
  }
}

TEST_F(DuplicatesTest, AStopMidWayInThePartialPhaseGivesTheSameReportWithAnyNumberOfThreads) {
  std::vector<DuplicateCandidate> files;
  for (int i = 0; i < 300; ++i) files.push_back(file("f" + std::to_string(i), std::string(5000, 'a' + i % 3)));
  auto stopped_run = [&](unsigned workers, std::vector<ProgressEvent>& seen) {
    std::atomic<bool> cancel{false};
    ProgressSink stop_at_half = [&](const ProgressEvent& event) {
      seen.push_back(event);
      if (event.current == 150) cancel = true;
    };
    return find_duplicates(files, cancel, stop_at_half, {workers});
  };
  std::vector<ProgressEvent> events_one;
  const auto one = stopped_run(1, events_one);
  EXPECT_TRUE(one.cancelled);
  EXPECT_EQ(one.bytes_hashed, 150u * 5000u);  // every file announced was read, no other
  ASSERT_EQ(events_one.size(), 150u);
  EXPECT_EQ(events_one.back().label, "f149");
  for (unsigned workers : {2u, 8u, 16u}) {
    SCOPED_TRACE(workers);
    std::vector<ProgressEvent> seen;
    EXPECT_EQ(stopped_run(workers, seen), one);
    EXPECT_EQ(seen, events_one);
  }
}

TEST_F(DuplicatesTest, AStopMidWayInTheFullPhaseGivesNoGroupsWithAnyNumberOfThreads) {
  std::vector<DuplicateCandidate> files;
  const std::string content(3 * 262144, 'w');
  for (int i = 0; i < 40; ++i) files.push_back(file("f" + std::to_string(i), content));
  for (unsigned workers : {1u, 2u, 16u}) {
    SCOPED_TRACE(workers);
    std::atomic<bool> cancel{false};
    std::vector<std::string> whole;
    ProgressSink stop_at_tenth = [&](const ProgressEvent& event) {
      if (event.phase != "doublons-complet") return;
      whole.push_back(event.label);
      if (whole.size() == 10) cancel = true;
    };
    const auto report = find_duplicates(files, cancel, stop_at_tenth, {workers});
    EXPECT_TRUE(report.cancelled);
    EXPECT_TRUE(report.groups.empty());
    EXPECT_EQ(report.total_reclaimable, 0u);
    // The tenth is announced but never read; of the nine before, those whose reads were
    // over when the flag rose count whole, the others not at all.
    EXPECT_EQ(whole.size(), 10u);
    EXPECT_LE(report.files_compared, 9u);
    if (workers == 1) {
      EXPECT_EQ(report.files_compared, 9u);
    }
    EXPECT_EQ(report.bytes_hashed, 40u * 65536u + report.files_compared * content.size());
  }
}

TEST_F(DuplicatesTest, CancelDuringTheFullPhaseGivesNoGroupsButTheWorkDone) {
  const std::string big(3 * 262144 + 5, 'z');
  const auto a = file("a", big), b = file("b", big), c = file("c", big);
  for (unsigned workers : {1u, 2u}) {
    SCOPED_TRACE(workers);
    std::atomic<bool> cancel{false};
    // The user stops as the first whole file is announced, before it is read.
    ProgressSink stop_at_full = [&](const ProgressEvent& event) {
      if (event.phase == "doublons-complet") cancel = true;
    };
    const auto report = find_duplicates({a, b, c}, cancel, stop_at_full, {workers});
    EXPECT_TRUE(report.cancelled);
    EXPECT_TRUE(report.groups.empty());
    EXPECT_EQ(report.total_reclaimable, 0u);
    EXPECT_EQ(report.files_compared, 0u);
    EXPECT_EQ(report.bytes_hashed, 3u * 65536u);  // the three partial digests only
  }
}

TEST_F(DuplicatesTest, CancelDuringThePartialPhaseCountsTheFilesAlreadyRead) {
  const std::string content(1000, 'p');
  const auto a = file("a", content), b = file("b", content), c = file("c", content), d = file("d", content);
  for (unsigned workers : {1u, 2u}) {
    SCOPED_TRACE(workers);
    std::atomic<bool> cancel{false};
    std::vector<std::string> announced;
    // The user stops as the second file is announced: it is still read, no other is.
    ProgressSink stop_at_second = [&](const ProgressEvent& event) {
      announced.push_back(event.phase + " " + event.label);
      if (event.phase == "doublons-partiel" && event.current == 2) cancel = true;
    };
    const auto report = find_duplicates({a, b, c, d}, cancel, stop_at_second, {workers});
    EXPECT_TRUE(report.cancelled);
    EXPECT_TRUE(report.groups.empty());
    EXPECT_EQ(report.total_reclaimable, 0u);
    EXPECT_EQ(report.files_compared, 0u);
    EXPECT_EQ(report.bytes_hashed, 2u * content.size());  // a and b
    EXPECT_EQ(announced, (std::vector<std::string>{"doublons-partiel a", "doublons-partiel b"}));
  }
}

TEST_F(DuplicatesTest, CancelBeforeTheStartReadsNothing) {
  std::atomic<bool> cancel{true};
  const auto report = find_duplicates({file("a", "x"), file("b", "x")}, cancel, record(), {2});
  EXPECT_TRUE(report.cancelled);
  EXPECT_EQ(report.bytes_hashed, 0u);
  EXPECT_TRUE(events.empty());
}

TEST_F(DuplicatesTest, UnsafeInputsAreLeftOut) {
  const std::string content = "contenu partagé";
  const auto a = file("a", content);
  const auto b = file("b", content);
  const std::string symlink = folder + "/lien", hardlink = folder + "/lien-dur";
  const std::string fifo1 = folder + "/tube1", fifo2 = folder + "/tube2";
  ASSERT_EQ(::symlink(a.path.c_str(), symlink.c_str()), 0);
  ASSERT_EQ(::link(a.path.c_str(), hardlink.c_str()), 0);
  ASSERT_EQ(::mkfifo(fifo1.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(fifo2.c_str(), 0600), 0);
  auto same_size = [&](const std::string& path) { return DuplicateCandidate{path, content.size(), 0}; };

  struct Case {
    const char* what;
    std::vector<DuplicateCandidate> files;
    std::vector<std::vector<std::string>> groups;
  };
  const std::vector<Case> cases = {
      // A link is not followed: the file it names is not its own copy.
      {"symbolic link", {a, same_size(symlink)}, {}},
      {"symbolic link beside a real copy", {a, same_size(symlink), b}, {{a.path, b.path}}},
      // Two names of one file: setting one aside would free nothing.
      {"hard link", {a, same_size(hardlink)}, {}},
      {"hard link beside a real copy", {a, same_size(hardlink), b}, {{a.path, b.path}}},
      // Never read (and opening never waits for a writer); an empty read would make
      // the two look alike.
      {"two FIFOs", {same_size(fifo1), same_size(fifo2)}, {}},
      {"devices", {same_size("/dev/null"), same_size("/dev/null/"), same_size("/dev/zero")}, {}},
      // A path given twice counts once.
      {"path given twice", {a, a}, {}},
      {"path given twice beside a real copy", {a, b, a}, {{a.path, b.path}}},
      // The system would stop reading the path at the NUL and open the real copy a.
      {"path holding a NUL", {same_size(a.path + std::string(1, '\0') + "x"), b}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (unsigned workers : {1u, 2u}) EXPECT_EQ(paths_of(find(c.files, workers)), c.groups);
  }
}

TEST_F(DuplicatesTest, AHardLinkIsNotHashedTwice) {
  const std::string content(1000, 'h');
  const auto a = file("a", content), b = file("b", content);
  const std::string hardlink = folder + "/a-bis";
  ASSERT_EQ(::link(a.path.c_str(), hardlink.c_str()), 0);
  const auto report = find({a, {hardlink, content.size(), 0}, b});
  EXPECT_EQ(report.files_compared, 2u);
  EXPECT_EQ(report.bytes_hashed, 4000u);

  // Nor when the run stops in the partial phase, after reading all three (the third is
  // still read once announced).
  std::atomic<bool> cancel{false};
  ProgressSink stop_at_third = [&](const ProgressEvent& event) {
    if (event.current == 3) cancel = true;
  };
  const auto stopped = find_duplicates({a, {hardlink, content.size(), 0}, b}, cancel, stop_at_third, {1});
  EXPECT_TRUE(stopped.cancelled);
  EXPECT_EQ(stopped.bytes_hashed, 2000u);
}

}  // namespace
}  // namespace clarova
