// The copy a group keeps under each rule, the fall-backs that make every choice
// deterministic, the copy markers, and the rule read from its JSON form.
#include "engine/duplicates/keep_rule.hpp"

#include <gtest/gtest.h>

#include "engine/base/json.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

// Builds one group from path and modification-time pairs. The files stay in the order given, which
// the tie cases depend on, and every one gets the size 10 so that only path, name and time can
// decide the choice.
DuplicateGroup group_of(std::vector<std::pair<std::string, std::int64_t>> files) {
  DuplicateGroup group;
  group.size = 10;
  for (auto& [path, modified] : files)
    group.files.push_back(DuplicateFile{path, duplicate_display_name(path), 10, modified, false});
  return group;
}

// Gathers the flagged paths over all groups in report order. Returning a list rather than one path
// lets a test notice a group with no kept copy, or with two.
std::vector<std::string> kept(const DuplicateReport& report) {
  std::vector<std::string> paths;
  for (const DuplicateGroup& group : report.groups)
    for (const DuplicateFile& file : group.files)
      if (file.keep_suggested) paths.push_back(file.path);
  return paths;
}

KeepRule rule_of(KeepRuleKind kind, std::vector<std::string> folders = {}) {
  return KeepRule{kind, std::move(folders)};
}

TEST(KeepRuleTest, EachRuleKeepsItsCopyAndTiesFallBackToTheOldestThenTheFirst) {
  // Each file wins under a different reading: the first is the oldest (1000) and the shortest at
  // 34 code points against 38 and 41, while the second is the newest (3000) and the only name
  // without a copy marker.
  const auto devis = group_of({{"/h/Bureau/devis-plombier copie.pdf", 1000},
                               {"/h/Documents/Maison/devis-plombier.pdf", 3000},
                               {"/h/Téléchargements/devis-plombier (2).pdf", 2000}});
  // Both names are marked and both times are 500, so only the position in the group is left to
  // decide. The first one listed sorts after the other by path, so a fall-back to alphabetical
  // order would fail.
  const auto same_time = group_of({{"/h/b/photo - Copy.jpg", 500}, {"/h/a/Copy of photo.jpg", 500}});
  struct Case {
    const char* what;
    KeepRule rule;
    DuplicateGroup group;
    std::string keeps;
  };
  // Several cases set a trap for a simpler rule. In "shortest, then oldest" the file of time 1 is
  // the oldest but has 17 characters; the other two have 10, and time 5 beats 9. In "inside, by
  // component" the wrong file is also the older, so a plain text prefix would let it win. In "code
  // points, not bytes" the accented path counts 12 against 13, though it takes more bytes in UTF-8
  // and is the newer of the two.
  const std::vector<Case> cases = {
      {"oldest", rule_of(KeepRuleKind::Oldest), devis, "/h/Bureau/devis-plombier copie.pdf"},
      {"newest", rule_of(KeepRuleKind::Newest), devis, "/h/Documents/Maison/devis-plombier.pdf"},
      {"shortest path", rule_of(KeepRuleKind::ShortestPath), devis, "/h/Bureau/devis-plombier copie.pdf"},
      {"inside Documents", rule_of(KeepRuleKind::InsideFolder, {"/h/Documents"}), devis,
       "/h/Documents/Maison/devis-plombier.pdf"},
      {"no copy marker", rule_of(KeepRuleKind::NoCopyMarker), devis, "/h/Documents/Maison/devis-plombier.pdf"},
      // Nothing inside the folder, every name marked: the oldest, then the first of the group.
      {"inside a folder holding none", rule_of(KeepRuleKind::InsideFolder, {"/h/Musique"}), devis,
       "/h/Bureau/devis-plombier copie.pdf"},
      {"every name marked, same times", rule_of(KeepRuleKind::NoCopyMarker), same_time, "/h/b/photo - Copy.jpg"},
      {"same times, newest", rule_of(KeepRuleKind::Newest), same_time, "/h/b/photo - Copy.jpg"},
      // Two copies equally short: the older of them.
      {"shortest, then oldest", rule_of(KeepRuleKind::ShortestPath),
       group_of({{"/h/x/long/nom.txt", 1}, {"/h/b/a.txt", 9}, {"/h/a/a.txt", 5}}), "/h/a/a.txt"},
      // A folder's name as a prefix of another's is not inside it.
      {"inside, by component", rule_of(KeepRuleKind::InsideFolder, {"/h/Doc"}),
       group_of({{"/h/Documents/a.txt", 1}, {"/h/Doc/a.txt", 2}}), "/h/Doc/a.txt"},
      {"code points, not bytes", rule_of(KeepRuleKind::ShortestPath),
       group_of({{"/h/ééééé.txt", 2}, {"/h/abcdef.txt", 1}}), "/h/ééééé.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DuplicateReport report;
    report.groups.push_back(c.group);
    // Every group here has at least two files, so index 1 exists. Where another file should win, a
    // flag left standing would put a second path in the list and fail the comparison.
    report.groups[0].files[1].keep_suggested = true;  // what the finder said is replaced
    apply_keep_rule(report, c.rule);
    EXPECT_EQ(kept(report), std::vector<std::string>{c.keeps});
  }
}

TEST(KeepRuleTest, CopyMarkers) {
  struct Case {
    const char* name;
    bool marked;
  };
  // The marker has to stand apart from the rest of the name: "photocopie" has no space before the
  // word, "photo(2)" none before the bracket, and "copie" or "Copy" alone is the whole name.
  // Brackets count only around digits, and a marker is still seen before a double extension such
  // as ".tar.gz".
  const Case cases[] = {
      {"devis-plombier copie.pdf", true},
      {"devis-plombier Copie 2.pdf", true},
      {"photo (2).jpg", true},
      {"photo (13).tar.gz", true},
      {"rapport - Copy.docx", true},
      {"rapport - Copy (3).docx", true},
      {"Copy of rapport.docx", true},
      {"copy of notes", true},
      {"devis-plombier.pdf", false},
      {"photocopie.pdf", false},
      {"photo (x).jpg", false},
      {"photo ().jpg", false},
      {"photo(2).jpg", false},
      {"Copy.txt", false},
      {"rapport - Copy final.docx", false},
      {"copie", false},
  };
  for (const Case& c : cases) EXPECT_EQ(has_copy_marker(c.name), c.marked) << c.name;
}

TEST(KeepRuleTest, ReadFromJson) {
  testing::TempHome home;
  const std::string documents = home.dir("home/Documents");
  const std::string linked = home.root() + "/Docs liés";
  ASSERT_EQ(::symlink(documents.c_str(), linked.c_str()), 0);

  // The text must parse as JSON before the rule is read, so each error checked below comes from
  // reading the rule and not from the parser.
  auto read = [](const char* text) { return keep_rule_from_json(json::parse(text).value(), "keep"); };
  // A null value and an object without members both give the default rule instead of an error.
  EXPECT_EQ(read("null").value(), KeepRule{});
  EXPECT_EQ(read("{}").value(), KeepRule{});
  EXPECT_EQ(read(R"({"rule": "newest", "folder": null})").value().kind, KeepRuleKind::Newest);
  EXPECT_EQ(read(R"({"rule": "no-copy-marker"})").value().kind, KeepRuleKind::NoCopyMarker);
  EXPECT_EQ(read(R"({"rule": "shortest-path"})").value().kind, KeepRuleKind::ShortestPath);
  EXPECT_EQ(to_text(KeepRuleKind::InsideFolder), "inside-folder");

  // A folder named through a link is also known by its resolved form.
  auto inside = keep_rule_from_json(Json{{"rule", "inside-folder"}, {"folder", linked + "/"}}, "keep");
  ASSERT_TRUE(inside) << inside.error().detail;
  // The order is part of the check: first the folder as it was named, without its trailing
  // separator, then the path the link leads to.
  EXPECT_EQ(inside->folder_forms, (std::vector<std::string>{linked, documents}));

  // Four refusals of the same kind: an unknown rule, a folder rule without its folder, a folder
  // that is not an absolute path, and a bare string in place of the object.
  EXPECT_EQ(read(R"({"rule": "biggest"})").error().kind, ErrorKind::Invalid);
  EXPECT_EQ(read(R"({"rule": "inside-folder"})").error().kind, ErrorKind::Invalid);
  EXPECT_EQ(read(R"({"rule": "inside-folder", "folder": "Documents"})").error().kind, ErrorKind::Invalid);
  EXPECT_EQ(read(R"("oldest")").error().kind, ErrorKind::Invalid);
}

}  // namespace
}  // namespace clarova
