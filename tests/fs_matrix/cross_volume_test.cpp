// Items sent to a favourite folder on another volume (copied, checked, then removed at
// their source) and the send undone (copied back), in both directions: from the file
// system under test to a tmpfs, and from the tmpfs to the file system under test.
#include "fs_matrix/fs_matrix_fixture.hpp"
#include "support/cannot_run.hpp"
#include "support/temp_home.hpp"

namespace clarova::fs_matrix {
namespace {

TEST_P(FsMatrix, ASendToAFavouriteOnAnotherVolumeAndBack) {
  second = other_volume();
  if (!second->ready()) CLAROVA_CANNOT_RUN(second->why_not());
  ASSERT_NE(second->device(), volume->device());

  const std::string here = volume->root();
  const std::string there = second->root();
  const auto names = odd_names(fs());
  const auto here_items = seed(here + "/Bureau", names, " (ici)");
  const auto there_items = seed(there + "/Bureau", names, " (là-bas)");
  testing::make_dirs(here + "/Favori ici");
  testing::make_dirs(there + "/Favori là-bas");
  ASSERT_TRUE(volume->seal_into_lower_layer()) << volume->why_not();
  set_favourites({here + "/Favori ici", there + "/Favori là-bas"});
  const std::map<std::string, std::string> roots = {{here, "ici/"}, {there, "là-bas/"}};
  const Tree before = trees_of(roots);

  const auto send_and_undo = [&](const std::vector<std::string>& items, const std::string& favourite) {
    SCOPED_TRACE("to " + favourite);
    const Json plan = value_of("send_to_favorite_plan", Json{{"pathsIn", items}, {"favorite", favourite}}.dump());
    ASSERT_EQ(plan["entries"].size(), items.size()) << plan.dump(1);
    const Json done = execute(plan);
    EXPECT_EQ(counters_of(done), counters(items.size())) << messages_of(done);
    expect_same_contents(before, trees_of(roots), "after the send");
    expect_moved_by_content(done["operation_id"], before, roots);
    undo_all(done["operation_id"], items.size(), before, roots);
  };
  send_and_undo(here_items, there + "/Favori là-bas");
  send_and_undo(there_items, here + "/Favori ici");
}

// A folder sent to a favourite on the same volume is renamed there and comes back with the
// undo. An overlay renames a folder of its read-only lower layer only within that layer: the
// folder stays whole where it is, and the message says why rather than naming another volume.
TEST_P(FsMatrix, AFolderSentToAFavouriteOnTheSameVolume) {
  const std::string here = volume->root();
  testing::make_dirs(here + "/Bureau/Dossier/sous-dossier");
  testing::write_file(here + "/Bureau/Dossier/sous-dossier/note.txt", "une note");
  testing::make_dirs(here + "/Favori");
  ASSERT_TRUE(volume->seal_into_lower_layer()) << volume->why_not();
  set_favourites({here + "/Favori"});
  const Tree before = tree_of(here);

  const Json plan = value_of("send_to_favorite_plan",
                             Json{{"pathsIn", {here + "/Bureau/Dossier"}}, {"favorite", here + "/Favori"}}.dump());
  ASSERT_EQ(plan["entries"].size(), 1u) << plan.dump(1);
  const Json done = execute(plan);
  if (fs().kind == VolumeKind::Overlay) {
    EXPECT_EQ(done["failed"], 1) << messages_of(done);
    EXPECT_NE(messages_of(done).find("ce système de fichiers ne sait pas déplacer ici"), std::string::npos)
        << messages_of(done);
    expect_same_tree(before, tree_of(here), "after the refused send");
    return;
  }
  EXPECT_EQ(counters_of(done), counters(1)) << messages_of(done);
  EXPECT_EQ(testing::read_file(here + "/Favori/Dossier/sous-dossier/note.txt"), "une note");
  undo_all(done["operation_id"], 1, before, {{here, ""}});
}

}  // namespace
}  // namespace clarova::fs_matrix
