// The paths module: comparison, clean absolute paths, NUL bytes, names, the data folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/text.hpp"
#include "engine/paths/case_only_rename.hpp"
#include "engine/paths/paths.hpp"
#include "engine/paths/temporary_names.hpp"
#include "engine/platform/environment.hpp"
#include "engine/platform/file_info.hpp"
#include "support/cannot_run.hpp"
#include "support/scoped_env.hpp"
#include "support/shm_folder.hpp"
#include "support/temp_home.hpp"

namespace clarova::paths {
namespace {

using testing::TempHome;

// ---- lexical comparison ----

TEST(PathCompareTest, ComponentsIgnoreRepeatedSeparatorsAndDots) {
  // The root is a component of its own, so "/a" and "a" give different lists. Empty pieces and "."
  // vanish: "/a//b/./c/" becomes "/", "a", "b", "c", with nothing added for the trailing
  // separator.
  EXPECT_EQ(components("/a//b/./c/"), (std::vector<std::string>{"/", "a", "b", "c"}));
  EXPECT_EQ(components("a/b"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(components("/"), (std::vector<std::string>{"/"}));
  // ".." stays in the list instead of cancelling the component before it. If "a" were a symbolic
  // link, "/a/.." would be the parent of the link's target, so dropping both by text alone could
  // name another folder.
  EXPECT_EQ(components("/a/../b"), (std::vector<std::string>{"/", "a", "..", "b"}));
  EXPECT_TRUE(components("").empty());
}

TEST(PathCompareTest, SamePathComparesComponentsExactly) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // Equality is that of the component lists: "//data///x" and "/data/x" both split into "/",
  // "data", "x", while "/data" and "data" differ by the leading "/".
  const Case cases[] = {
      {"/data", "/data", true},        {"/data", "/Data", false},  // case matters
      {"/data/", "/data", true},       {"//data///x", "/data/x", true},
      {"/data/./x", "/data/x", true},  {"/data\\x", "/data/x", false},  // a backslash is an ordinary character
      {"/data", "data", false},                                         // absolute is not relative
      {"/data/x", "/data/x/y", false}, {"/", "//", true},
  };
  for (const Case& c : cases) EXPECT_EQ(same_path(c.a, c.b), c.same) << c.a << " vs " << c.b;
}

TEST(PathCompareTest, InsideIsComponentPrefixNeverTextPrefix) {
  struct Case {
    const char* path;
    const char* root;
    bool inside;
  };
  // "/dat" is a text prefix of "/data/Photos", yet the component "dat" is not "data", so the
  // answer is false. An empty root has no components and would be a prefix of any list; the last
  // case requires that it hold nothing.
  const Case cases[] = {
      {"/data/Photos", "/data", true},  {"/data/Photos", "/dat", false},
      {"/data/Photos", "/Data", false}, {"/data", "/data", true},  // a path is inside itself
      {"/data/", "/data//", true},      {"/data", "/data/Photos", false},
      {"/anything/at/all", "/", true},  {"/", "/", true},
      {"data/Photos", "/data", false},  {"/data/../etc", "/data", false},  // ".." could climb back out
      {"/data/Photos", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_inside(c.path, c.root), c.inside) << c.path << " in " << c.root;
}

TEST(PathCompareTest, LastComponentParentAndJoin) {
  EXPECT_EQ(last_component("/home/ana/Bureau/"), "Bureau");
  EXPECT_EQ(last_component("notes.txt"), "notes.txt");
  // No value is returned where the path ends in something that is not a name: the root, an empty
  // path, or "..", which stands for a folder whose name the text does not give.
  EXPECT_EQ(last_component("/"), std::nullopt);
  EXPECT_EQ(last_component(""), std::nullopt);
  EXPECT_EQ(last_component("/a/.."), std::nullopt);

  EXPECT_EQ(parent_path("/home/ana//Bureau/"), "/home/ana");
  // The parent of a top-level path is the root itself, while "/" and a lone relative name have no
  // parent to write down and give no value. Callers must test the result before using it.
  EXPECT_EQ(parent_path("/home"), "/");
  EXPECT_EQ(parent_path("a/b"), "a");
  EXPECT_EQ(parent_path("/"), std::nullopt);
  EXPECT_EQ(parent_path("a"), std::nullopt);

  EXPECT_EQ(join("/home/ana", "notes.txt"), "/home/ana/notes.txt");
  EXPECT_EQ(join("/home/ana/", "notes.txt"), "/home/ana/notes.txt");
  // The separator is added only when the folder does not already end with one; otherwise joining
  // to the root would give "//tmp".
  EXPECT_EQ(join("/", "tmp"), "/tmp");
}

// The name of the folder that holds a path, as the parent's last component, taken from the
// path itself.
TEST(PathCompareTest, ParentNameIsTheLastComponentOfTheParent) {
  const struct {
    std::string_view path;
    std::string_view expected;
  } cases[] = {
      {"/home/ana/Bureau/Images/photo.jpg", "Images"},
      {"/home/ana//Images/./photo.jpg", "Images"},
      {"/home/ana/Images/photo.jpg/", "Images"},
      {"/photo.jpg", ""},  // held by the root, which has no name
      {"/", ""},
      {"", ""},
      {"photo.jpg", ""},
      {"Images/photo.jpg", "Images"},
      {"/a/../photo.jpg", ""},
      {"/a/b/..", "b"},
  };
  // Each case is checked twice: against the expected text, and against the same answer built from
  // parent_path and last_component. For "/a/../photo.jpg" the parent is "/a/..", which has no last
  // component, so value_or turns the missing name into "". A change to one of the three functions
  // must keep them in step.
  for (const auto& c : cases) {
    EXPECT_EQ(parent_name(c.path), c.expected) << c.path;
    const auto parent = parent_path(c.path);
    EXPECT_EQ(parent_name(c.path), parent ? last_component(*parent).value_or("") : "") << c.path;
  }
}

// ---- normalize_absolute / canonicalize_simple ----

TEST(NormalizeAbsoluteTest, DropsDotsAndRepeatedSeparators) {
  const std::pair<const char*, const char*> cases[] = {
      {"/home/ana/./Bureau", "/home/ana/Bureau"},
      {"/home//ana///Bureau/", "/home/ana/Bureau"},
      {"/", "/"},
      {"/./.", "/"},
      {"/a/..b/.c", "/a/..b/.c"},  // names that merely start with dots are kept
  };
  for (const auto& [in, out] : cases) {
    const auto result = normalize_absolute(in);
    // The assertion comes before the dereference because reading the value of an expected that
    // holds an error is undefined behaviour.
    ASSERT_TRUE(result) << in;
    EXPECT_EQ(*result, out);
  }
}

TEST(NormalizeAbsoluteTest, RefusesParentComponentsAndRelativePaths) {
  struct Case {
    const char* path;
    EngineError error;
  };
  // The error kind depends on the order of the checks. "../ana" is both relative and climbing, and
  // must come out as outside_scope, so ".." is looked for before the leading "/". The errors carry
  // the path as the caller wrote it.
  const Case cases[] = {
      {"/home/../ana", EngineError::outside_scope("/home/../ana")},
      {"/home/ana/..", EngineError::outside_scope("/home/ana/..")},
      {"../ana", EngineError::outside_scope("../ana")},  // ".." wins over "not absolute"
      {"Bureau/notes", EngineError::invalid("Chemin non absolu refusé : Bureau/notes")},
      {"./notes", EngineError::invalid("Chemin non absolu refusé : ./notes")},
      {"", EngineError::invalid("Chemin non absolu refusé : ")},
  };
  for (const Case& c : cases) {
    const auto result = normalize_absolute(c.path);
    ASSERT_FALSE(result) << c.path;
    EXPECT_EQ(result.error(), c.error) << c.path;
  }
}

// Unlike normalize_absolute, canonicalize_simple asks the file system, so the folders and the link
// must exist before the calls.
TEST(CanonicalizeSimpleTest, ResolvesLinksAndReportsThePathAsGiven) {
  TempHome home;
  const std::string target = home.dir("real/Bureau");
  ASSERT_EQ(symlink(target.c_str(), (home.root() + "/link").c_str()), 0);

  const auto through_link = canonicalize_simple(home.root() + "/link/./");
  ASSERT_TRUE(through_link);
  // The link's result is compared with the resolved target rather than with the text of target,
  // since the temporary root may itself be reached through a link.
  const auto direct = canonicalize_simple(target);
  ASSERT_TRUE(direct);
  EXPECT_EQ(*through_link, *direct);
  EXPECT_EQ(last_component(*direct), "Bureau");

  // The folder "absent" does not exist, so resolution fails. The error must hold this exact text,
  // "/../" included, which shows that the path is not tidied before being reported.
  const std::string missing = home.root() + "/absent/../x";
  const auto result = canonicalize_simple(missing);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), EngineError::not_found(missing));
}

TEST(PathNulTest, PathsHoldingANulAreInvalidNeverCutShort) {
  TempHome home;
  // The length is given explicitly because a string built from the literal "\0" alone would stop
  // at the terminator and be empty.
  const std::string nul(1, '\0');
  // Each path, cut at its NUL, names an existing folder.
  const std::string paths[] = {home.root() + nul + "/absent", home.root() + "/" + nul, nul + "/"};
  // The same paths as the error message spells them: the NUL becomes the two visible characters
  // backslash and 0, so that the message itself is not cut when printed.
  const std::string shown[] = {home.root() + "\\0/absent", home.root() + "/\\0", "\\0/"};
  for (std::size_t i = 0; i < std::size(paths); ++i) {
    const EngineError expected =
        EngineError::invalid("Chemin refusé : il contient un caractère nul (" + shown[i] + ")");
    // The three functions must give the same error for the same path. The check has to come before
    // any C call, which would read the text only up to the NUL.
    EXPECT_EQ(refuse_nul(paths[i]), fail(expected)) << shown[i];
    const auto normalised = normalize_absolute(paths[i]);
    ASSERT_FALSE(normalised) << shown[i];
    EXPECT_EQ(normalised.error(), expected);
    const auto canonical = canonicalize_simple(paths[i]);
    ASSERT_FALSE(canonical) << shown[i];
    EXPECT_EQ(canonical.error(), expected);
  }
  EXPECT_TRUE(refuse_nul(home.root()));
  // An empty path holds no NUL, so refuse_nul lets it pass; refusing it is left to
  // normalize_absolute, which reports it as not absolute.
  EXPECT_TRUE(refuse_nul(""));
}

// ---- names ----

// Where each spelling has its own inode, the listing alone tells that a name answering a
// lookup is the source under other letter case.
TEST(CaseOnlyListingTest, AnotherSpellingOnlyWhenTheSourceAloneIsListed) {
  struct Case {
    std::vector<std::string> names;
    std::string from, to;
    bool other_spelling;
  };
  // Three conditions must hold together: the source is listed, the target spelling is not, and the
  // two names are equal once letter case is ignored. "Été.txt" and "été.txt" show that the case
  // folding must go beyond ASCII.
  const std::vector<Case> cases = {
      {{"report.pdf", "autre.pdf"}, "report.pdf", "Report.pdf", true},
      {{"Été.txt"}, "Été.txt", "été.txt", true},
      // Both spellings listed: a case-sensitive folder holding two items.
      {{"report.pdf", "Report.pdf"}, "report.pdf", "Report.pdf", false},
      // The source is not there (moved or removed meanwhile).
      {{"autre.pdf"}, "report.pdf", "Report.pdf", false},
      // Names that differ beyond letter case, and a name against itself.
      {{"report.pdf"}, "report.pdf", "rapport.pdf", false},
      {{"report.pdf"}, "report.pdf", "report.pdf", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(listed_as_other_spelling(c.names, c.from, c.to), c.other_spelling) << c.from << " -> " << c.to;
}

TEST(SanitizeNameTest, CleansIntoAValidName) {
  // The order of the steps shows in the results. "COM1 . " first loses its trailing blanks and
  // dots, becomes "COM1", and only then is recognised as a device and prefixed. "..." loses
  // everything and takes the fallback name. Device numbers are a single digit from 1, so
  // "com10.txt" and "COM0" are left alone. Some names kept here, such as "con .txt", are reported
  // by validate_name, so the two functions do not apply identical rules.
  const std::pair<const char*, const char*> cases[] = {
      {"a:b?.txt", "a_b_.txt"},
      {"notes. . ", "notes"},
      {"...", "sans-nom"},
      {"", "sans-nom"},
      {"   ", "sans-nom"},
      {"LPT1.log", "_LPT1.log"},
      {"com10.txt", "com10.txt"},
      {"con .txt", "con .txt"},  // the stem keeps its blank
      {"con.txt", "_con.txt"},
      {"Aux", "_Aux"},
      {"nul.tar.gz", "_nul.tar.gz"},
      {"COM1 . ", "_COM1"},  // trailing blanks and dots go before the device test
      {"COM0", "COM0"},
      {"a\"b*c/d<e>f\\g|h", "a_b_c_d_e_f_g_h"},
      {"tab\there\n", "tab_here_"},
      {"del\x7f", "del\x7f"},
      {"été: résumé", "été_ résumé"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(sanitize_name(in), out) << in;
}

TEST(SplitExtensionTest, SplitsAtLastDotOrMultiPartExtension) {
  struct Case {
    const char* name;
    const char* stem;
    const char* extension;
  };
  // The two-part endings are tried first, without regard to case, and keep their own spelling in
  // the result. "mytar.gz" has no dot before "tar", so it splits at ".gz". A leading dot alone
  // starts no extension, hence ".env" is all stem, yet ".tar.gz" matches a two-part ending and
  // leaves an empty stem. Stem followed by extension gives back the name.
  const Case cases[] = {
      {"Sauvegarde.TAR.GZ", "Sauvegarde", ".TAR.GZ"},
      {"site.Tar.Bz2", "site", ".Tar.Bz2"},
      {"x.tar.xz", "x", ".tar.xz"},
      {"x.tar.zst", "x", ".tar.zst"},
      {".tar.gz", "", ".tar.gz"},
      {"mytar.gz", "mytar", ".gz"},
      {"x.tar", "x", ".tar"},
      {"archive.tar.gz.bak", "archive.tar.gz", ".bak"},
      {"rapport.final.pdf", "rapport.final", ".pdf"},
      {"README", "README", ""},
      {".env", ".env", ""},
      {"photo.JPG", "photo", ".JPG"},
  };
  for (const Case& c : cases) {
    const auto [stem, extension] = split_extension(c.name);
    EXPECT_EQ(stem, c.stem) << c.name;
    EXPECT_EQ(extension, c.extension) << c.name;
  }
}

TEST(ValidateNameTest, ReturnsFirstBrokenRule) {
  struct Case {
    std::string name;
    std::optional<std::string> code;
  };
  // Several names break two rules, which fixes the order: blank names, then "." and "..", then
  // control characters, then forbidden characters, then the rest. "CON:" is therefore reported for
  // its colon, not as a device. The literal "a\x01" is split from "b" because a hexadecimal escape
  // takes in every hex digit that follows, and "\x01b" would be another character.
  const Case cases[] = {
      {"", "vide"},
      {"   ", "vide"},
      {" \t ", "vide"},          // white space before control
      {"\u00a0\u3000", "vide"},  // Unicode white space
      {".", "point"},
      {"..", "point"},
      {"a\x01"
       "b",
       "controle"},
      {"a\x7f", "controle"},
      {"\x01.", "controle"},  // before the ending dot
      {"a:b", "caractere-interdit"},
      {"a\\b", "caractere-interdit"},
      {"a\"b", "caractere-interdit"},
      {"CON:", "caractere-interdit"},  // before the device name
      {"rapport.", "fin-point-espace"},
      {"rapport ", "fin-point-espace"},
      {"...", "fin-point-espace"},
      {"CON.txt", "reserve-windows"},
      {"con .txt", "reserve-windows"},
      {"lpt9", "reserve-windows"},
      {"nul\u00a0.md", "reserve-windows"},  // any trailing white space of the stem
      {"com10.txt", std::nullopt},
      {".env", std::nullopt},
      {"Été 2024.pdf", std::nullopt},
      {std::string(255, 'a'), std::nullopt},
      {std::string(256, 'a'), "trop-long"},
  };
  for (const Case& c : cases) EXPECT_EQ(validate_name(c.name), c.code) << c.name;

  // The limit counts bytes, not characters: 128 letters of 2 bytes make 256, one over the 255
  // allowed, although the text looks half as long.
  std::string accented;
  for (int i = 0; i < 128; ++i) accented += "é";  // 128 characters, 256 bytes
  EXPECT_EQ(validate_name(accented), "trop-long");
}

class UniqueDestinationTest : public ::testing::Test {
 protected:
  TempHome home_;
  // Members are initialised in declaration order, so home_ must stay above folder_, whose
  // initialiser calls it.
  std::string folder_ = home_.dir("dest");
  void touch(const std::string& name) { testing::write_file(folder_ + "/" + name, "x"); }
};

TEST_F(UniqueDestinationTest, FreeNameIsReturnedAsIs) {
  EXPECT_EQ(unique_destination(folder_, "photo.jpg"), folder_ + "/photo.jpg");
  // The name is cleaned before the folder is looked at, so the returned path can differ from the
  // requested name even when nothing is in the way.
  EXPECT_EQ(unique_destination(folder_, "a:b?.txt"), folder_ + "/a_b_.txt");
}

TEST_F(UniqueDestinationTest, SkipsTakenNumbers) {
  touch("photo.jpg");
  touch("photo (2).jpg");
  // The search takes the lowest free number. It starts at 2, the unnumbered item counting as the
  // first.
  EXPECT_EQ(unique_destination(folder_, "photo.jpg"), folder_ + "/photo (3).jpg");

  touch("archive.tar.gz");
  EXPECT_EQ(unique_destination(folder_, "archive.tar.gz"), folder_ + "/archive (2).tar.gz");

  touch("README");
  EXPECT_EQ(unique_destination(folder_, "README"), folder_ + "/README (2)");
}

TEST_F(UniqueDestinationTest, DanglingLinkAndFolderCountAsTaken) {
  // The link's target does not exist, so a test that followed links would call the name free.
  // Creating a file there could then fail or write through the link.
  ASSERT_EQ(symlink((folder_ + "/nowhere").c_str(), (folder_ + "/photo.jpg").c_str()), 0);
  testing::make_dirs(folder_ + "/photo (2).jpg");
  EXPECT_EQ(unique_destination(folder_, "photo.jpg"), folder_ + "/photo (3).jpg");
}

// A taken name of the longest length still gets a numbered name that can exist: its stem
// is shortened at a character boundary, never its number or, while it fits, its extension.
TEST_F(UniqueDestinationTest, ATakenNameOfTheLongestLengthGetsANumberedNameThatFits) {
  std::string accented;
  for (int i = 0; i < 125; ++i) accented += "é";
  struct Case {
    std::string name;
    std::string expected;
  };
  // The number " (2)" takes 4 bytes. With ".txt" that leaves 255 - 4 - 4 = 247 bytes for the stem;
  // in the accented case 247 would split a 2-byte letter, so 246 bytes, or 123 letters, remain. In
  // the last case the extension takes 245 bytes, leaving 255 - 245 - 4 = 6 for the stem.
  const std::vector<Case> cases = {
      {std::string(251, 'L') + ".txt", std::string(247, 'L') + " (2).txt"},
      // 2-byte characters: the stem loses whole ones (249 bytes fit, 248 are taken).
      {accented + "x.txt", accented.substr(0, 246) + " (2).txt"},
      {std::string(255, 'R'), std::string(251, 'R') + " (2)"},
      {std::string(10, 'a') + "." + std::string(244, 'e'), "aaaaaa (2)." + std::string(244, 'e')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Guards the table itself: a name shorter than 255 bytes would get its number without any
    // shortening, and the case would prove nothing.
    ASSERT_EQ(c.name.size(), 255u);
    touch(c.name);
    const auto free = unique_destination(folder_, c.name);
    ASSERT_TRUE(free);
    EXPECT_EQ(*free, folder_ + "/" + c.expected);
    EXPECT_LE(c.expected.size(), 255u);
    EXPECT_TRUE(text::is_valid_utf8(c.expected));
    touch(c.expected);  // it can exist
    EXPECT_TRUE(testing::path_exists(*free));
  }
  // Only the numbers that would not fit shorten the name.
  EXPECT_EQ(numbered_name("photo", 2, ".jpg"), "photo (2).jpg");
  // " (9999)" takes 7 bytes and ".jpg" 4, so 255 - 7 - 4 = 244 bytes of stem remain.
  EXPECT_EQ(numbered_name(std::string(250, 'p'), 9999, ".jpg"), std::string(244, 'p') + " (9999).jpg");
  // With no stem left to shorten, the extension gives way: 4 bytes for " (3)", one for the dot,
  // and 250 of its 260 letters.
  EXPECT_EQ(numbered_name("", 3, "." + std::string(260, 'e')), " (3)." + std::string(250, 'e'));
}

TEST_F(UniqueDestinationTest, OccupiedOnlyAfterNumber9999) {
  touch("n.txt");
  // With the plain name, this takes everything up to 9998, so the first search must walk to the
  // very last number allowed.
  for (int n = 2; n <= 9998; ++n) touch("n (" + std::to_string(n) + ").txt");
  EXPECT_EQ(unique_destination(folder_, "n.txt"), folder_ + "/n (9999).txt");

  touch("n (9999).txt");
  const auto result = unique_destination(folder_, "n.txt");
  ASSERT_FALSE(result);
  // The error names the destination first asked for, not the last numbered name tried.
  EXPECT_EQ(result.error(), EngineError::occupied(folder_ + "/n.txt"));
}

TEST(HiddenNameTest, ALeadingDotHides) {
  EXPECT_TRUE(is_hidden_name(".git"));
  EXPECT_TRUE(is_hidden_name(".rapport"));
  EXPECT_FALSE(is_hidden_name("rapport."));
  EXPECT_FALSE(is_hidden_name(""));
}

// The one numbering rule behind every plan: what is taken is the caller's test (the disk,
// the names earlier items of a plan took), the number never goes past 9999.
TEST(FirstFreeNameTest, AsksTheTakenTestInOrderUpToTheBound) {
  // The comparator std::less<> allows a lookup by string_view, so the lambda below needs no
  // temporary string.
  const std::set<std::string, std::less<>> earlier = {"photo.jpg", "photo (2).jpg", "Projet.v2", "archive.tar.gz"};
  auto taken_earlier = [&](std::string_view name) { return earlier.contains(name); };
  struct Case {
    std::string name;
    Numbering numbering;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"libre.txt", Numbering::BeforeExtension, "libre.txt"},
      {"photo.jpg", Numbering::BeforeExtension, "photo (3).jpg"},
      {"archive.tar.gz", Numbering::BeforeExtension, "archive (2).tar.gz"},
      {"Projet.v2", Numbering::BeforeExtension, "Projet (2).v2"},
      {"Projet.v2", Numbering::AfterWholeName, "Projet.v2 (2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(first_free_name(c.name, taken_earlier, c.numbering), c.expected);
  }

  // Everything taken: the name and 9998 numbered names are asked, then nothing is free.
  std::vector<std::string> asked;
  // Recording each name asked shows both the order and the count: the plain name, then numbers 2
  // to 9999, which makes 1 + 9998 = 9999 calls.
  auto all_taken = [&](std::string_view name) {
    asked.emplace_back(name);
    return true;
  };
  EXPECT_EQ(first_free_name("n.txt", all_taken), std::nullopt);
  ASSERT_EQ(asked.size(), 9999u);
  EXPECT_EQ(asked[0], "n.txt");
  EXPECT_EQ(asked[1], "n (2).txt");
  EXPECT_EQ(asked.back(), "n (9999).txt");
  EXPECT_EQ(last_numbered_name("n.txt"), "n (9999).txt");
  EXPECT_EQ(last_numbered_name("Projet.v2", Numbering::AfterWholeName), "Projet.v2 (9999)");

  // A taken name of the longest length is shortened so that each numbered name can exist.
  const std::string longest = std::string(251, 'L') + ".txt";
  auto only_longest = [&](std::string_view name) { return name == longest; };
  EXPECT_EQ(first_free_name(longest, only_longest), std::string(247, 'L') + " (2).txt");
  // The shortening is worked out anew for each number: " (2)" leaves 247 letters, while the three
  // extra digits of " (9999)" leave 244.
  EXPECT_EQ(last_numbered_name(longest), std::string(244, 'L') + " (9999).txt");
}

// ---- data folder ----

TEST(DataDirTest, CreatedUnderXdgDataHome) {
  TempHome home;
  const auto dir = data_dir();
  ASSERT_TRUE(dir) << dir.error().display();
  EXPECT_EQ(*dir, home.data_home() + "/ZEV Clarova");
  EXPECT_TRUE(platform::is_directory(*dir));
  // A second call must succeed with the same path, since callers ask for the folder without
  // knowing whether it was created before.
  EXPECT_EQ(data_dir(), dir);  // an existing folder is fine
  EXPECT_EQ(journal_path(), *dir + "/clarova.sqlite");
}

TEST(DataDirTest, CreatesMissingParentsUnderDefaultDataHome) {
  TempHome home;
  // Declared after home, so it is destroyed first and the variables are unwound in the reverse
  // order of their setting.
  testing::ScopedEnv no_xdg("XDG_DATA_HOME", std::nullopt);
  const auto dir = data_dir();
  ASSERT_TRUE(dir) << dir.error().display();
  EXPECT_EQ(*dir, home.home() + "/.local/share/ZEV Clarova");
  EXPECT_TRUE(platform::is_directory(*dir));
}

TEST(DataDirTest, Failures) {
  TempHome home;
  {
    // With both variables unset there is nothing to build the path from. The inner block ends
    // these settings before the next case sets XDG_DATA_HOME again.
    testing::ScopedEnv no_xdg("XDG_DATA_HOME", std::nullopt);
    testing::ScopedEnv no_home("HOME", std::nullopt);
    EXPECT_EQ(data_dir(), std::unexpected(EngineError::invalid("Dossier de données introuvable")));
    EXPECT_FALSE(journal_path());
  }
  const std::string file = home.root() + "/a-file";
  testing::write_file(file, "x");
  // The data home is now a regular file, so a folder cannot be created beneath it.
  testing::ScopedEnv xdg_on_file("XDG_DATA_HOME", file);
  const auto dir = data_dir();
  ASSERT_FALSE(dir);
  EXPECT_EQ(dir.error().kind, ErrorKind::NotFound);  // ENOTDIR, mapped
}

// ---- volume and writability ----

TEST(VolumeTest, ExternalVolumeIsAnotherDeviceThanHome) {
  TempHome home;
  EXPECT_FALSE(is_external_volume(home.dir("Bureau")));
  EXPECT_FALSE(is_external_volume(home.root() + "/absent"));

  testing::ShmFolder shm;
  // The comparison needs a second device. Where /dev/shm is missing or shares the device of the
  // home folder, the test declares that it cannot run instead of failing.
  if (shm.path().empty() || !testing::on_different_devices(shm.path(), home.home()))
    CLAROVA_CANNOT_RUN("/dev/shm is not another device here");
  EXPECT_TRUE(is_external_volume(shm.path()));
  {
    testing::ScopedEnv no_home("HOME", std::nullopt);
    // External means on another device than the home folder, so without HOME there is nothing to
    // compare with and the answer falls back to false, even for a folder that was external just
    // before.
    EXPECT_FALSE(is_external_volume(shm.path()));
  }
}

TEST(WritableTest, ExistingItemsOfTheUserAreWritable) {
  TempHome home;
  const std::string folder = home.dir("Bureau");
  testing::write_file(folder + "/note.txt", "x");
  EXPECT_TRUE(is_writable(folder));
  EXPECT_TRUE(is_writable(folder + "/note.txt"));
  EXPECT_FALSE(is_writable(folder + "/absent"));
  ASSERT_EQ(symlink((folder + "/absent").c_str(), (folder + "/dangling").c_str()), 0);
  // The check concerns what the link points to; the target is absent, so the answer is that of an
  // absent file.
  EXPECT_FALSE(is_writable(folder + "/dangling"));
}

TEST(WritableTest, ReadOnlyFolderIsNotWritable) {
  // Root can write whatever the permission bits say, so the expectation below would not hold for
  // it.
  if (platform::running_as_root()) GTEST_SKIP() << "permission bits do not bind root";
  TempHome home;
  const std::string folder = home.dir("lecture-seule");
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  EXPECT_FALSE(is_writable(folder));
}

// Temporary names have a short fixed form whatever the item's name, and are known again
// in that form and in the longer one of earlier versions; ordinary hidden names are not.
TEST(TemporaryNamesTest, ShortFixedFormsKnownAgain) {
  EXPECT_EQ(partial_copy_name("42"), ".clarova-42.part");
  EXPECT_EQ(partial_copy_name("u42"), ".clarova-u42.part");
  EXPECT_EQ(case_rename_name("42"), ".clarova-42.casse");
  EXPECT_EQ(earlier_partial_copy_name("a.txt", "u7"), ".a.txt.clarova-u7.part");
  // The largest 64-bit value has 19 digits: 9 bytes of prefix, 19 of tag and 5 of ending make 33,
  // within the bound.
  EXPECT_LE(partial_copy_name(std::to_string(INT64_MAX)).size(), 40u);
  // A run's move and the undo of that move wear names of their own.
  EXPECT_EQ(execution_tag(42), "42");
  EXPECT_EQ(undo_tag(42), "u42");
  // Both forms are returned, the current one first, so that a search for leftovers of this move
  // also finds the longer form.
  EXPECT_EQ(partial_copy_names("a.txt", undo_tag(7)),
            (std::vector<std::string>{".clarova-u7.part", ".a.txt.clarova-u7.part"}));
  struct Case {
    std::string name;
    bool ours;
  };
  // To be recognised, a name needs a leading dot, the marker with a tag that is not empty, and one
  // of the two endings. "rapport.clarova-2.part" lacks the dot and ".clarova-.part" lacks the tag,
  // so both are treated as the user's own files.
  const std::vector<Case> cases = {
      {partial_copy_name("9"), true},  {case_rename_name("ab12cd"), true},
      {".v.mp4.clarova-3.part", true}, {".v.mp4.clarova-u3.casse", true},
      {".clarova-.part", false},       {"clarova-3.part", false},
      {".clarova-3.txt", false},       {".gitignore", false},
      {".notes.part", false},          {"rapport.clarova-2.part", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_temporary_name(c.name), c.ours) << c.name;
}

}  // namespace
}  // namespace clarova::paths
