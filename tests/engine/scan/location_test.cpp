// Inspecting locations: cloud services, risks in order, known folders, links, warnings.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/platform/environment.hpp"
#include "engine/scan/location.hpp"
#include "support/cannot_run.hpp"
#include "support/scoped_env.hpp"
#include "support/shm_folder.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

using testing::TempHome;

// Checks how a folder path becomes a Location: the cloud service its text suggests, the risks it
// carries, and the known folder it stands for, if any. The tests create real folders and links
// under a temporary home, because existence, write access and link resolution come from the file
// system. Known folders depend on HOME and on user-dirs.dirs, so a test sets these up before
// asking for locations. The last tests turn a Location into the warnings shown to the user.
std::vector<std::string> ids_of(const std::vector<Location>& locations) {
  std::vector<std::string> ids;
  for (const Location& location : locations) ids.push_back(location.id);
  return ids;
}

// Must run before the locations are requested, since they are worked out from this file's content.
void write_user_dirs(const TempHome& home, const std::string& content) {
  testing::write_file(home.config_home() + "/user-dirs.dirs", content);
}

TEST(CloudProviderTest, FirstKeywordOfTheTableWins) {
  // Matching ignores case and looks for a keyword anywhere in the path, not for a whole folder
  // name, so "omega" counts as MEGA. When two keywords occur, the earlier one in the table wins:
  // "/home/ana/Dropbox/onedrive" gives OneDrive.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"/home/ana/OneDrive/Bureau", "OneDrive"},
      {"/home/ana/Dropbox/onedrive", "OneDrive"},  // table order, not path order
      {"/home/ana/Dropbox", "Dropbox"},
      {"/home/ana/Google Drive", "Google Drive"},
      {"/home/ana/GoogleDrive", "Google Drive"},
      {"/home/ana/Mon Drive/x", "Google Drive"},
      {"/srv/Nextcloud", "Nextcloud"},
      {"/srv/ownCloud", "ownCloud"},
      {"/home/ana/iCloudDrive", "iCloud Drive"},
      {"/home/ana/Library/Mobile Documents/x", "iCloud Drive"},
      {"/home/ana/omega", "MEGA"},  // plain substring
      {"/home/ana/pCloud Drive", "pCloud"},
      {"/home/ana/Sync/syncthing", "Syncthing"},
      {"/home/ana/kDrive", "kDrive"},
      {"/home/ana/NEXTCLOUD/MEGA", "Nextcloud"},
      {"/home/ana/Documents", std::nullopt},
      {"/home/ana/drop box", std::nullopt},
  };
  for (const auto& [path, provider] : cases) EXPECT_EQ(cloud_provider(path), provider) << path;
}

TEST(MakeLocationTest, DescribesTheFolderAsItIs) {
  TempHome home;
  const std::string folder = home.dir("Projets");
  const Location location = make_location("custom", folder, "Projets", false);
  EXPECT_EQ(location.id, "custom");
  EXPECT_EQ(location.path, folder);
  EXPECT_EQ(location.label, "Projets");
  EXPECT_FALSE(location.system_detected);
  EXPECT_TRUE(location.exists);
  EXPECT_TRUE(location.writable);
  EXPECT_TRUE(location.risks.empty());

  const Location missing = make_location("x", home.root() + "/absent", "absent", true);
  EXPECT_FALSE(missing.exists);
  EXPECT_FALSE(missing.writable);
  EXPECT_TRUE(missing.risks.empty());  // read-only only for an existing folder

  testing::write_file(home.root() + "/file", "x");
  // A Location describes a folder, so a path that leads to a regular file is reported as not
  // existing.
  EXPECT_FALSE(make_location("x", home.root() + "/file", "file", false).exists);
}

TEST(MakeLocationTest, PathTextIsLossyUtf8) {
  // The byte E9 alone is not valid UTF-8. It comes out as EF BF BD, the encoding of the
  // replacement character U+FFFD, so the path text is always displayable but may differ from the
  // real bytes.
  const Location location = make_location("custom", "/absent/caf\xe9", "caf", false);
  EXPECT_EQ(location.path, "/absent/caf\xEF\xBF\xBD");
}

TEST(MakeLocationTest, RisksInOrderCloudThenExternalVolume) {
  TempHome home;
  testing::ShmFolder shm;
  // The external volume risk needs a folder on another device than the home. Without one the
  // expected pair of risks cannot arise.
  if (shm.path().empty() || !testing::on_different_devices(shm.path(), home.home()))
    CLAROVA_CANNOT_RUN("/dev/shm is not another device here");
  const std::string folder = shm.path() + "/OneDrive";
  testing::make_dirs(folder);
  const Location location = make_location("custom", folder, "OneDrive", false);
  // Vectors compare element by element, so this checks the order of the risks as well as their
  // presence.
  EXPECT_EQ(location.risks, (std::vector<Risk>{Risk::cloud("OneDrive"), Risk{RiskKind::ExternalVolume, {}}}));
}

TEST(MakeLocationTest, ReadOnlyFolderCarriesTheRisk) {
  if (platform::running_as_root()) GTEST_SKIP() << "permission bits do not bind root";
  TempHome home;
  const std::string folder = home.dir("Archives");
  // Mode 0555 leaves read and search permission but no write bit, so the folder still exists and
  // is only unwritable.
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  const Location location = make_location("custom", folder, "Archives", false);
  EXPECT_TRUE(location.exists);
  EXPECT_FALSE(location.writable);
  EXPECT_EQ(location.risks, (std::vector<Risk>{Risk{RiskKind::ReadOnlyLocation, {}}}));
}

TEST(KnownLocationsTest, WithoutUserDirsFileTheEnglishFoldersAreUsed) {
  TempHome home;
  // Only Desktop is created, so that Downloads shows a known folder being listed even when it is
  // missing, with exists and writable both false.
  testing::make_dirs(home.home() + "/Desktop");
  const auto defaults = default_locations();
  ASSERT_EQ(ids_of(defaults), (std::vector<std::string>{"desktop", "downloads"}));
  EXPECT_EQ(defaults[0], (Location{"desktop", home.home() + "/Desktop", "Bureau", true, true, true, {}}));
  EXPECT_EQ(defaults[1],
            (Location{"downloads", home.home() + "/Downloads", "Téléchargements", true, false, false, {}}));

  const auto suggested = suggested_locations();
  ASSERT_EQ(ids_of(suggested), (std::vector<std::string>{"documents", "pictures", "videos", "music"}));
  const std::vector<std::string> labels = {"Documents", "Images", "Vidéos", "Musique"};
  const std::vector<std::string> folders = {"Documents", "Pictures", "Videos", "Music"};
  // The check of the ids above stops the test unless there are exactly four, which keeps the
  // indexes into labels and folders in range.
  for (std::size_t i = 0; i < suggested.size(); ++i) {
    EXPECT_EQ(suggested[i].label, labels[i]);
    EXPECT_EQ(suggested[i].path, home.home() + "/" + folders[i]);
    EXPECT_TRUE(suggested[i].system_detected);
  }
}

TEST(KnownLocationsTest, UserDirsAreExpandedAndDisabledFoldersLeftOut) {
  TempHome home;
  // An entry set to the home folder itself means that the folder is disabled, with or without a
  // trailing slash. Desktop and Music must therefore disappear instead of falling back to their
  // English names.
  write_user_dirs(home,
                  "# written by xdg-user-dirs-update\n"
                  "XDG_DESKTOP_DIR=\"$HOME\"\n"
                  "XDG_DOWNLOAD_DIR=\"$HOME/Dropbox/Téléchargements\"\n"
                  "XDG_MUSIC_DIR=\"$HOME/\"\n");
  const auto defaults = default_locations();
  ASSERT_EQ(ids_of(defaults), (std::vector<std::string>{"downloads"}));
  EXPECT_EQ(defaults[0].path, home.home() + "/Dropbox/Téléchargements");
  EXPECT_EQ(defaults[0].risks, (std::vector<Risk>{Risk::cloud("Dropbox")}));
  // Documents, Pictures and Videos are not mentioned in the file, so they keep their defaults.
  // Only the disabled Music is left out.
  EXPECT_EQ(ids_of(suggested_locations()), (std::vector<std::string>{"documents", "pictures", "videos"}));
}

TEST(KnownLocationsTest, NoHomeMeansNoKnownFolder) {
  TempHome home;
  // Without HOME there is nothing to expand $HOME with and no base for the English folder names,
  // so both lists are empty.
  testing::ScopedEnv no_home("HOME", std::nullopt);
  EXPECT_TRUE(default_locations().empty());
  EXPECT_TRUE(suggested_locations().empty());
}

class InspectLocationTest : public ::testing::Test {
 protected:
  TempHome home_;
  // Initialised from home_, which must therefore stay declared above it.
  std::string desktop_ = home_.home() + "/Desktop";
  void SetUp() override { testing::make_dirs(desktop_); }
};

TEST_F(InspectLocationTest, KnownFolderThroughALinkIsTheKnownLocation) {
  const std::string link = home_.root() + "/raccourci";
  ASSERT_EQ(symlink(desktop_.c_str(), link.c_str()), 0);
  // Four spellings of one folder: a link, the link with a trailing slash, a "/." suffix and a
  // doubled slash. Comparing path text would miss them, so recognition has to rest on the resolved
  // folder.
  for (const std::string& path : {link, link + "/", desktop_ + "/.", home_.home() + "//Desktop"}) {
    const auto location = inspect_location(path);
    ASSERT_TRUE(location) << path;
    EXPECT_EQ(*location, default_locations().front()) << path;
    EXPECT_EQ(location->id, "desktop");
    EXPECT_EQ(location->label, "Bureau");
    EXPECT_EQ(location->path, desktop_);  // the known folder's own path, not the link
    EXPECT_TRUE(location->system_detected);
  }
}

TEST_F(InspectLocationTest, SuggestedFolderIsRecognisedToo) {
  // The folder has to be created first, because inspecting a missing path is an error even for a
  // known folder.
  testing::make_dirs(home_.home() + "/Music");
  const auto location = inspect_location(home_.home() + "/Music");
  ASSERT_TRUE(location);
  EXPECT_EQ(location->id, "music");
  EXPECT_EQ(location->label, "Musique");
}

TEST_F(InspectLocationTest, OtherFolderIsCustomWithCanonicalPath) {
  const std::string folder = home_.dir("projets/Photos");
  const std::string link = home_.root() + "/vers-photos";
  ASSERT_EQ(symlink(folder.c_str(), link.c_str()), 0);
  const auto location = inspect_location(link);
  ASSERT_TRUE(location);
  EXPECT_EQ(location->id, "custom");
  EXPECT_EQ(location->label, "Photos");
  EXPECT_FALSE(location->system_detected);
  EXPECT_TRUE(location->exists);
  // Given a null buffer, realpath allocates the result, which is freed below. The expected path is
  // resolved too, since the temporary home may itself lie behind a link.
  char* real = realpath(folder.c_str(), nullptr);
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(location->path, real);
  free(real);
}

// The root has no last component to use as a label, so the label falls back to the full path.
TEST_F(InspectLocationTest, RootIsLabelledWithItsWholePath) {
  const auto location = inspect_location("/");
  ASSERT_TRUE(location);
  EXPECT_EQ(location->id, "custom");
  EXPECT_EQ(location->path, "/");
  EXPECT_EQ(location->label, "/");
}

TEST_F(InspectLocationTest, MissingFileAndDanglingPathsAreNotFound) {
  const std::string file = desktop_ + "/notes.txt";
  testing::write_file(file, "x");
  const std::string dangling = home_.root() + "/dangling";
  ASSERT_EQ(symlink((home_.root() + "/nowhere").c_str(), dangling.c_str()), 0);
  // A regular file, an absent path, a link to nowhere and an empty string all give the same kind
  // of error, which carries the path as the caller wrote it.
  for (const std::string& path : {file, home_.root() + "/absent", dangling, std::string("")}) {
    const auto location = inspect_location(path);
    ASSERT_FALSE(location) << path;
    EXPECT_EQ(location.error(), EngineError::not_found(path));
  }
}

TEST_F(InspectLocationTest, DisabledKnownFolderIsNotMatched) {
  write_user_dirs(home_, "XDG_DESKTOP_DIR=\"$HOME\"\n");
  const auto location = inspect_location(desktop_);
  ASSERT_TRUE(location);
  EXPECT_EQ(location->id, "custom");
  // Since the desktop entry is disabled, the label is the folder's own name and not the "Bureau"
  // of the known location.
  EXPECT_EQ(location->label, "Desktop");
}

TEST(LocationWarningsTest, CloudThenReadOnly) {
  // The risks are left empty on purpose: the warnings below still appear, so they are derived from
  // the path text and the writable flag, not from the stored risks.
  Location location{"desktop", "/home/ana/OneDrive/Bureau", "Bureau", true, true, false, {}};
  const std::vector<Msg> expected = {
      Msg{"avert.cloud",
          {{"service", "OneDrive"}},
          "Ce dossier semble synchronisé avec OneDrive. Un rangement sera répercuté sur vos autres appareils."},
      Msg{"avert.lectureSeule", {}, "Ce dossier est en lecture seule : aucun rangement ne sera possible."},
  };
  EXPECT_EQ(location_warnings(location), expected);

  location.writable = true;
  EXPECT_EQ(location_warnings(location), std::vector<Msg>{expected[0]});

  // With the cloud keyword gone from the path and writable already true, no reason for a warning
  // remains.
  location.path = "/home/ana/Bureau";
  EXPECT_TRUE(location_warnings(location).empty());
}

TEST(LocationWarningsTest, RedirectedDesktopWarnsAboutItsService) {
  TempHome home;
  write_user_dirs(home, "XDG_DESKTOP_DIR=\"$HOME/OneDrive/Bureau\"\n");
  testing::make_dirs(home.home() + "/OneDrive/Bureau");
  const auto location = inspect_location(home.home() + "/OneDrive/Bureau");
  ASSERT_TRUE(location);
  // The redirected folder keeps the desktop id, and being a known folder does not suppress the
  // cloud risk that its path brings.
  EXPECT_EQ(location->id, "desktop");
  EXPECT_EQ(location->risks, (std::vector<Risk>{Risk::cloud("OneDrive")}));
  const auto warnings = location_warnings(*location);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].code, "avert.cloud");
  EXPECT_EQ(warnings[0].params, (std::vector<std::pair<std::string, std::string>>{{"service", "OneDrive"}}));
}

}  // namespace
}  // namespace clarova
