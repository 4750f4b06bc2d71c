// The favourite folders read from the setting: missing, unreadable, canonical, a journal failure.
#include "engine/favourites/favourites.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/journal/sqlite.hpp"
#include "support/printers.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

using testing::TempHome;

// Checks how the favourite folders are read and matched against real directories in a temporary
// home. SetUp opens a journal there, the tests write raw text into its "favoris" setting, and
// load() returns the paths that load_favourite_paths makes of it. A list of the wrong shape gives
// no favourites, while a well-formed list loses just the elements that name no usable folder. The
// last test leaves the setting aside and passes favourite_folder its list directly.
class FavouritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Journal::open(path());
    ASSERT_TRUE(opened) << opened.error().detail;
    journal_.emplace(std::move(*opened));
  }
  std::string path() const { return home_.data_home() + "/ZEV Clarova/clarova.sqlite"; }

  std::vector<std::string> load() {
    // The placeholder keeps a failed load from passing for an empty list, which several tests
    // expect.
    auto favourites = load_favourite_paths(*journal_);
    EXPECT_TRUE(favourites) << favourites.error().detail;
    return favourites ? *favourites : std::vector<std::string>{"<error>"};
  }

  TempHome home_;
  // Declared after home_, so it is destroyed before it; optional because SetUp has to open it
  // first.
  std::optional<Journal> journal_;
};

TEST_F(FavouritesTest, MissingOrUnreadableSettingGivesNoFavourites) {
  EXPECT_TRUE(load().empty());

  // The folder exists, so an empty result can come just from the shape of the value.
  const std::string folder = home_.dir("Projets");
  const std::string unreadable[] = {
      "",
      "[{\"path\": ",
      "{\"path\": \"" + folder + "\"}",
      "[\"" + folder + "\"]",
      // One element without a usable path spoils the whole list.
      "[{\"path\": \"" + folder + "\", \"label\": \"P\"}, {\"label\": \"sans chemin\"}]",
      "[{\"path\": \"" + folder + "\"}, {\"path\": 42}]",
  };
  for (const std::string& value : unreadable) {
    ASSERT_TRUE(journal_->set_setting("favoris", value));
    EXPECT_TRUE(load().empty()) << value;
  }
}

TEST_F(FavouritesTest, KeepsCanonicalExistingFoldersInOrder) {
  namespace fs = std::filesystem;
  const std::string projets = home_.dir("Projets");
  const std::string photos = home_.dir("Médias/Photos");
  const std::string link = home_.root() + "/raccourci";
  fs::create_directory_symlink(photos, link);
  const std::string file = home_.root() + "/note.txt";
  testing::write_file(file, "x");
  const std::string canonical_projets = fs::canonical(projets).string();
  const std::string canonical_photos = fs::canonical(photos).string();

  Json favoris = Json::array();
  // A NUL would cut the path short at the existing folder before it; it is passed over.
  const std::string with_nul = projets + std::string(1, '\0') + "/ailleurs";
  // Two of the seven survive: the link, resolved to Photos, and the spelling with "..", resolved
  // to Projets. The absent path, the file, the root of the disk, the path with a NUL and the
  // relative path are each dropped without spoiling the others.
  for (const std::string& p : {link, home_.root() + "/absent", file, std::string("/"), with_nul,
                               projets + "/../Projets", std::string("Projets")}) {
    favoris.push_back(Json{{"path", p}, {"label", "étiquette"}});
  }
  ASSERT_TRUE(journal_->set_setting("favoris", favoris.dump()));
  EXPECT_EQ(load(), (std::vector<std::string>{canonical_photos, canonical_projets}));
}

TEST_F(FavouritesTest, JournalFailureIsDb) {
  {
    // A second connection drops the table while journal_ stays open, so the read itself fails.
    // That must come back as an error, unlike a missing setting, which is an empty list.
    auto db = sqlite::Database::open(path());
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->execute("DROP TABLE settings"));
  }
  auto favourites = load_favourite_paths(*journal_);
  ASSERT_FALSE(favourites);
  EXPECT_EQ(favourites.error().kind, ErrorKind::Db);
}

TEST_F(FavouritesTest, AFolderStandsForAFavouriteOnceMadeCanonical) {
  namespace fs = std::filesystem;
  const std::string favourite = fs::canonical(home_.dir("Favoris")).string();
  const std::string other = fs::canonical(home_.dir("Autre")).string();
  const std::vector<std::string> favourites = {other, favourite};
  home_.dir("Favoris/sous");
  fs::create_directory_symlink(favourite, home_.root() + "/vers favori");

  struct Case {
    std::string given;
    std::vector<std::string> favourites;
    Result<std::string> expected;
  };
  // Links, doubled slashes and ".." are resolved before the comparison. A subfolder of a favourite
  // does not match, and a refusal carries the path as it was given, except that a NUL is written
  // out as a visible \0.
  const Case cases[] = {
      {favourite, favourites, favourite},
      {favourite + "//./", favourites, favourite},
      {home_.root() + "/vers favori", favourites, favourite},
      {favourite + "/sous/..", favourites, favourite},
      {other, favourites, other},
      {favourite + "/sous", favourites, fail(EngineError::outside_scope(favourite + "/sous"))},
      {home_.root() + "/absent", favourites, fail(EngineError::outside_scope(home_.root() + "/absent"))},
      {"Favoris", favourites, fail(EngineError::outside_scope("Favoris"))},
      {favourite, {}, fail(EngineError::outside_scope(favourite))},
      {favourite + std::string(1, '\0'), favourites,
       fail(EngineError::invalid("Chemin refusé : il contient un caractère nul (" + favourite + "\\0)"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.given));
    EXPECT_EQ(favourite_folder(c.given, c.favourites), c.expected);
  }
}

}  // namespace
}  // namespace clarova
