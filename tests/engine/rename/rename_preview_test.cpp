// The preview against a real folder: each status in its order of precedence, the
// duplicate test across the whole request (letter case and Unicode composition folded),
// the flags case_only and ext_changed, and the JSON lines.
#include "engine/rename/rename_preview.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "engine/base/json.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_home.hpp"

namespace clarova::rename {
namespace {

using testing::make_dirs;
using testing::TempHome;
using testing::write_file;

// The files are real ones under root_, because the statuses depend on what the disk holds when the
// preview runs.
class RenamePreviewTest : public ::testing::Test {
 protected:
  TempHome home_;
  std::string root_ = home_.dir("home/Documents");

  std::string at(const std::string& relative) const { return root_ + "/" + relative; }

  // Previews a single pair, so no other line can make it a duplicate: the status comes from the
  // item, the new name and the folder alone. If no line came back, at(0) would throw instead of
  // reading past the end.
  RenameStatus status_of(const std::string& source, const std::string& new_name) {
    const auto lines = rename_explicit_preview({{at(source), new_name}});
    return lines.at(0).status;
  }
};

// These helpers build whole statuses, reason included. Comparing them checks that the reason is
// empty for each type but Invalid.
RenameStatus ok() { return {RenameStatusType::Ok, {}}; }
RenameStatus of(RenameStatusType type) { return {type, {}}; }
RenameStatus invalid(const char* reason) { return {RenameStatusType::Invalid, reason}; }

TEST_F(RenamePreviewTest, EachLineGetsTheFirstStatusThatApplies) {
  write_file(at("report.pdf"), "r");
  write_file(at("taken.txt"), "t");
  write_file(at("a.txt"), "a");
  make_dirs(at("Projets"));
  // Link targets are relative to the folder of the link: link.txt leads to the a.txt beside it,
  // dangling to nothing. Both must read as links, whether or not the target exists.
  ASSERT_EQ(::symlink("a.txt", at("link.txt").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", at("dangling").c_str()), 0);

  struct Case {
    const char* source;
    // A std::string and not a C string, because one case holds a zero byte in the middle and would
    // otherwise be cut to "a".
    std::string new_name;
    RenameStatus expected;
  };
  // Several cases fit more than one status and so fix the order. gone.txt renamed to itself is
  // Missing, not Unchanged; three spaces are "vide", not a trailing space; "aux " fails for its
  // ending before its reserved name is considered. A dangling link still occupies its name. The
  // length limit lies between 255 and 256 letters.
  const Case cases[] = {
      {"gone.txt", "x.txt", of(RenameStatusType::Missing)},
      {"gone.txt", "gone.txt", of(RenameStatusType::Missing)},
      {"link.txt", "l.txt", of(RenameStatusType::Symlink)},
      {"dangling", "d", of(RenameStatusType::Symlink)},
      {"report.pdf", "report.pdf", of(RenameStatusType::Unchanged)},
      {"report.pdf", "Report.pdf", ok()},
      {"report.pdf", "taken.txt", of(RenameStatusType::ExistsOnDisk)},
      {"report.pdf", "TAKEN.txt", ok()},  // this file system tells letter case apart
      {"report.pdf", "link.txt", of(RenameStatusType::ExistsOnDisk)},
      {"report.pdf", "dangling", of(RenameStatusType::ExistsOnDisk)},
      {"report.pdf", "Projets", of(RenameStatusType::ExistsOnDisk)},
      {"Projets", "Projets 2024", ok()},
      {"report.pdf", "", invalid("vide")},
      {"report.pdf", "   ", invalid("vide")},
      {"report.pdf", "..", invalid("point")},
      {"report.pdf", "a\tb", invalid("controle")},
      {"report.pdf", std::string("a\0b", 3), invalid("controle")},
      {"report.pdf", "a|b", invalid("caractere-interdit")},
      {"report.pdf", "sub/dir.pdf", invalid("caractere-interdit")},
      {"report.pdf", "aux ", invalid("fin-point-espace")},
      {"report.pdf", "CON.txt", invalid("reserve-windows")},
      {"report.pdf", std::string(256, 'a'), invalid("trop-long")},
      {"report.pdf", std::string(255, 'a'), ok()},
      {"report.pdf", "taken.txt.", invalid("fin-point-espace")},
  };
  for (const auto& c : cases) EXPECT_EQ(status_of(c.source, c.new_name), c.expected) << c.source << " → " << c.new_name;
}

TEST_F(RenamePreviewTest, LinesAimingAtOneNameInOneFolderAreAllDuplicates) {
  write_file(at("one.txt"), "1");
  write_file(at("two.txt"), "2");
  write_file(at("three.txt"), "3");
  write_file(at("four.txt"), "4");
  write_file(at("autre/one.txt"), "o");
  write_file(at("five.txt"), "5");
  write_file(at("six.txt"), "6");

  // The key compared is the folder with the folded name, so "A.txt" in autre does not clash with
  // "A.txt" in root_. All the lines that share a key are marked, the first included, not just
  // those that come later.
  const auto lines = rename_explicit_preview({
      {at("one.txt"), "A.txt"},
      {at("two.txt"), "a.txt"},
      {at("three.txt"), "été.txt"},             // precomposed
      {at("four.txt"), "e\u0301te\u0301.txt"},  // decomposed: the same name
      {at("autre/one.txt"), "A.txt"},           // another folder: free
      {at("gone.txt"), "five.txt"},             // missing, yet it still holds its key
      {at("five.txt"), "FIVE.TXT"},
      {at("six.txt"), "six.txt"},  // unchanged comes first
      {at("six.txt"), "six.txt"},
  });
  // Alone, five.txt to FIVE.TXT would be a case-only rename and "ok". Here the missing line before
  // it aims at five.txt, which folds to the same key, and that turns it into a duplicate. The two
  // six.txt lines also share a key, but Unchanged ranks above DuplicateInBatch.
  const std::vector<RenameStatusType> expected = {
      RenameStatusType::DuplicateInBatch,
      RenameStatusType::DuplicateInBatch,
      RenameStatusType::DuplicateInBatch,
      RenameStatusType::DuplicateInBatch,
      RenameStatusType::Ok,
      RenameStatusType::Missing,
      RenameStatusType::DuplicateInBatch,
      RenameStatusType::Unchanged,
      RenameStatusType::Unchanged,
  };
  // An ASSERT, because the loop indexes expected by the number of lines received.
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].status.type, expected[i]) << "line " << i;
}

TEST_F(RenamePreviewTest, ASwapOrACycleInOneBatchIsRefusedLineByLine) {
  write_file(at("a.txt"), "a");
  write_file(at("b.txt"), "b");
  write_file(at("c.txt"), "c");
  // No two lines aim at the same name, so the duplicate test stays silent. What stops them is the
  // disk: in the swap, b.txt and a.txt both still exist when the preview looks, and a name that
  // another line of the batch would free counts as taken.
  for (const auto& pairs : std::vector<std::vector<std::pair<std::string, std::string>>>{
           {{at("a.txt"), "b.txt"}, {at("b.txt"), "a.txt"}},
           {{at("a.txt"), "b.txt"}, {at("b.txt"), "c.txt"}, {at("c.txt"), "a.txt"}}}) {
    for (const auto& line : rename_explicit_preview(pairs))
      EXPECT_EQ(line.status.type, RenameStatusType::ExistsOnDisk) << line.source << " → " << line.new_name;
  }
}

TEST_F(RenamePreviewTest, CandidatesTellKindSizeTimeAndTheFlags) {
  write_file(at("photo.jpg"), "12345");
  // The 123 at the end shows that the time keeps its milliseconds and is not rounded to whole
  // seconds.
  testing::set_mtime_ms(at("photo.jpg"), 1700000000123);
  make_dirs(at("Album.2023"));
  ASSERT_EQ(::symlink("photo.jpg", at("raccourci").c_str()), 0);

  // One source may appear on two lines: Photo.JPG and photo.jpeg are different names even when
  // folded, so neither gets in the way of the other.
  const auto lines = rename_explicit_preview({
      {at("photo.jpg"), "Photo.JPG"},
      {at("photo.jpg"), "photo.jpeg"},
      {at("Album.2023"), "album.2024"},
      {at("raccourci"), "x"},
      {at("absent.txt"), "y.txt"},
  });
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].old_name, "photo.jpg");
  EXPECT_EQ(lines[0].kind, EntryKind::File);
  EXPECT_EQ(lines[0].size, 5u);
  EXPECT_EQ(lines[0].modified_ms, 1700000000123);
  EXPECT_TRUE(lines[0].case_only);
  EXPECT_FALSE(lines[0].ext_changed);  // .jpg and .JPG differ by case only
  EXPECT_FALSE(lines[1].case_only);
  // "jpg" and "jpeg" differ by more than letter case, which is what sets the flag.
  EXPECT_TRUE(lines[1].ext_changed);
  EXPECT_EQ(lines[2].kind, EntryKind::Directory);
  EXPECT_EQ(lines[2].size, 0u);
  // The first letter changes case, but 2023 also becomes 2024, so this is not a change of case
  // alone.
  EXPECT_FALSE(lines[2].case_only);
  EXPECT_FALSE(lines[2].ext_changed);  // never for a folder
  EXPECT_EQ(lines[3].kind, EntryKind::Symlink);
  // Zero is neither the 5 bytes of the target nor the 9 characters of the link text: sizes are
  // reported for files only.
  EXPECT_EQ(lines[3].size, 0u);
  // With no item to read, the kind falls back to File and the time to 0; the old name is still
  // taken from the text of the path.
  EXPECT_EQ(lines[4].kind, EntryKind::File);
  EXPECT_EQ(lines[4].modified_ms, 0);
  EXPECT_EQ(lines[4].old_name, "absent.txt");
}

TEST_F(RenamePreviewTest, ARecipeNumbersInTheGivenOrderAndDefaultsChangeNothing) {
  write_file(at("b.txt"), "b");
  write_file(at("a.txt"), "a");
  make_dirs(at("dossier"));
  ASSERT_EQ(::symlink("a.txt", at("lien").c_str()), 0);

  const std::vector<std::string> paths = {at("b.txt"), at("a.txt"), at("dossier"), at("lien")};
  // A default recipe gives each name back as it was. The link still comes out as Symlink, since
  // that status ranks above Unchanged.
  const auto unchanged = rename_preview(RenameRecipe{}, paths);
  ASSERT_EQ(unchanged.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(unchanged[i].status.type, RenameStatusType::Unchanged) << i;
  EXPECT_EQ(unchanged[3].status.type, RenameStatusType::Symlink);

  // Start and width are left at their defaults, 1 and 2, hence "01".
  RenameRecipe numbered;
  numbered.numbering = true;
  numbered.number_at_start = true;
  numbered.separator = "_";
  numbered.new_extension = "md";
  const auto lines = rename_preview(numbered, paths);
  ASSERT_EQ(lines.size(), 4u);
  // b.txt is numbered first because it was given first; nothing is sorted.
  EXPECT_EQ(lines[0].new_name, "01_b.md");
  EXPECT_EQ(lines[1].new_name, "02_a.md");
  // A folder takes its turn in the numbering but not the new extension.
  EXPECT_EQ(lines[2].new_name, "03_dossier");
  EXPECT_EQ(lines[0].status.type, RenameStatusType::Ok);
  EXPECT_TRUE(lines[0].ext_changed);
}

TEST_F(RenamePreviewTest, TheDateIsTheLocalDayOfTheModificationInTheZoneOfTheMoment) {
  write_file(at("photo.jpg"), "12345");
  // In Tokyo, at UTC+9, this moment is 07:13:20 on the next day, so the two zones must give
  // different dates.
  testing::set_mtime_ms(at("photo.jpg"), 1700000000123);  // 2023-11-14 22:13:20 UTC
  RenameRecipe dated;
  dated.prepend_date = true;
  // One preview after the other in two zones: each takes up the zone of its moment.
  const std::pair<const char*, const char*> zones[] = {
      {"UTC", "2023-11-14 photo.jpg"}, {"Asia/Tokyo", "2023-11-15 photo.jpg"}, {"UTC", "2023-11-14 photo.jpg"}};
  for (const auto& [zone, expected] : zones) {
    // Only the variable changes here. Taking up the new zone is left to rename_preview, and the
    // return to UTC on the third turn would expose rules kept from Tokyo.
    testing::ScopedEnv tz("TZ", zone);
    const auto lines = rename_preview(dated, {at("photo.jpg")});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].new_name, expected) << zone;
    EXPECT_EQ(lines[0].status.type, RenameStatusType::Ok) << zone;
  }
}

TEST_F(RenamePreviewTest, PathsWithoutANameOrWithANulAreHarmless) {
  write_file(at("a.txt"), "a");
  // Cut at its zero byte, the first path would name a.txt, which exists; Missing shows that the
  // whole text counts. "/" has no last component, so its old name is empty, yet it is still read
  // as a folder. The status of the relative line is not checked, as it depends on the working
  // directory.
  const auto lines = rename_explicit_preview({
      {at("a.txt") + std::string(1, '\0') + "/x", "b.txt"},
      {"/", "racine"},
      {"a.txt", "b.txt"},  // relative: looked up from wherever the process runs
  });
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].status.type, RenameStatusType::Missing);
  EXPECT_EQ(lines[1].old_name, "");
  EXPECT_EQ(lines[1].kind, EntryKind::Directory);
  EXPECT_EQ(lines[2].old_name, "a.txt");
}

TEST_F(RenamePreviewTest, LinesTravelAsJsonInTheirOrderAndComeBack) {
  RenamePreview line;
  line.source = "/d/IMG_1.jpg";
  line.old_name = "IMG_1.jpg";
  line.new_name = "a|b.jpg";
  line.kind = EntryKind::File;
  line.size = 12;
  // A time before 1970 is negative and has to survive the trip in both directions.
  line.modified_ms = -5;
  line.status = {RenameStatusType::Invalid, "caractere-interdit"};
  line.case_only = false;
  line.ext_changed = true;
  const Json json = to_json(line);
  // The whole text is compared, so the order of the members is fixed along with their names and
  // values.
  EXPECT_EQ(json::dump(json),
            R"({"source":"/d/IMG_1.jpg","old_name":"IMG_1.jpg","new_name":"a|b.jpg","kind":"file","size":12,)"
            R"("modified_ms":-5,"status":{"type":"invalid","reason":"caractere-interdit"},"case_only":false,)"
            R"("ext_changed":true})");
  // The second argument is the member name that error messages quote.
  auto back = rename_preview_from_json(json, "previews");
  ASSERT_TRUE(back) << back.error().detail;
  EXPECT_EQ(*back, line);

  for (RenameStatusType type :
       {RenameStatusType::Ok, RenameStatusType::Unchanged, RenameStatusType::ExistsOnDisk,
        RenameStatusType::DuplicateInBatch, RenameStatusType::Symlink, RenameStatusType::Missing}) {
    const Json status = to_json(RenameStatus{type, {}});
    // Without a reason the object holds "type" alone, not an empty "reason". Invalid is left out
    // of this list because it carries one, as the line above shows.
    EXPECT_EQ(status.size(), 1u) << status;
    auto read = rename_status_from_json(status, "status");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->type, type);
  }
}

TEST_F(RenamePreviewTest, EveryMemberOfAReceivedLineIsRequiredAndTyped) {
  RenamePreview line;
  line.source = "/d/a";
  const Json good = to_json(line);
  ASSERT_TRUE(rename_preview_from_json(good, "previews"));  // so each refusal below is the member's
  // Null is refused here, unlike in a recipe, where it stands for the default. A negative size is
  // refused although a negative time is accepted, and an "invalid" status must bring its reason.
  const std::pair<const char*, Json> wrong[] = {
      {"source", 1},
      {"old_name", nullptr},
      {"new_name", Json::array()},
      {"kind", "socket"},
      {"size", -1},
      {"modified_ms", "0"},
      {"status", "ok"},
      {"status", Json{{"type", "fine"}}},
      {"status", Json{{"type", "invalid"}}},
      {"case_only", 0},
      {"ext_changed", "false"},
  };
  for (const auto& [member, value] : wrong) {
    // Both copies start again from the good line, so each refusal has a single cause.
    Json bad = good;
    bad[member] = value;
    EXPECT_FALSE(rename_preview_from_json(bad, "previews")) << member << " = " << value;
    Json absent = good;
    absent.erase(member);
    EXPECT_FALSE(rename_preview_from_json(absent, "previews")) << member << " absent";
  }
  EXPECT_FALSE(rename_preview_from_json(Json::array(), "previews"));

  // A list of lines: an array whose every line reads.
  const auto two = rename_previews_from_json(Json::array({good, good}), "previews");
  ASSERT_TRUE(two);
  EXPECT_EQ(two->size(), 2u);
  EXPECT_EQ(rename_previews_from_json(good, "previews").error().detail,
            "JSON invalide : le membre « previews » doit être une liste");
  // One unreadable line makes the whole list fail; the good line before it is not returned on its
  // own.
  Json second_bad = Json::array({good, good});
  second_bad[1].erase("kind");
  EXPECT_FALSE(rename_previews_from_json(second_bad, "previews"));

  // A pair is an array of exactly two texts. An empty list is readable, but an object is not, even
  // when it maps a path to a name.
  const std::pair<Json, bool> pairs[] = {
      {Json::parse(R"([["/a","b"],["/c","d"]])"), true},
      {Json::parse("[]"), true},
      {Json::parse(R"([["/a"]])"), false},
      {Json::parse(R"([["/a","b","c"]])"), false},
      {Json::parse(R"([["/a",1]])"), false},
      {Json::parse(R"({"/a":"b"})"), false},
      {Json::parse(R"(["/a"])"), false},
  };
  for (const auto& [value, readable] : pairs)
    EXPECT_EQ(rename_pairs_from_json(value, "pairs").has_value(), readable) << value;
}

}  // namespace
}  // namespace clarova::rename
