// Undo on real folders: newest first, nothing overwritten, links, created items, failures.
#include "engine/undo/undo.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.hpp"
#include "engine/execute/execute.hpp"
#include "engine/journal/history.hpp"
#include "engine/journal/sqlite.hpp"
#include "engine/paths/temporary_names.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/undo/undo_move.hpp"
#include "support/cannot_run.hpp"
#include "support/printers.hpp"
#include "support/shm_folder.hpp"
#include "support/temp_home.hpp"

namespace clarova {

namespace {

using testing::make_dirs;
using testing::path_exists;
using testing::read_file;
using testing::TempHome;
using testing::write_file;

// The name is used twice, as the "nom" parameter and as the start of the text, so `text` must
// bring its own separator: missing("b.txt") reads "b.txt : introuvable à l'emplacement rangé…".
Msg named(std::string code, std::string name, std::string text) { return Msg{code, {{"nom", name}}, name + text}; }
Msg missing(std::string name) {
  return named("undo.introuvable", name, " : introuvable à l'emplacement rangé, sans doute déplacé depuis.");
}
Msg occupied(std::string name) {
  return named("undo.occupe", name, " : un fichier occupe de nouveau l'emplacement d'origine, rien n'a été écrasé.");
}
Msg replaced(std::string name) {
  return named("undo.creeRemplace", name, " : ce n'est plus l'élément créé par Clarova, conservé.");
}
Msg modified(std::string name) { return named("undo.creeModifie", name, " : modifié depuis sa création, conservé."); }
// The error goes in whole, both as the "erreur" parameter and after the name in the text, so an
// expected value built here pins down the wording of the underlying error too.
Msg undo_failed(std::string name, std::string error) {
  return Msg{"undo.echec", {{"nom", name}, {"erreur", error}}, name + " : " + error};
}

// Each test gets a home, a tidied folder and a journal of its own. The helpers reopen the journal
// by its path at each call, so what they report is what was really written to disk and not what an
// earlier connection remembered.
class UndoTest : public ::testing::Test {
 protected:
  // Must stay the first member: the two paths below are built from it, and members are initialised
  // in the order they are declared.
  TempHome home_;
  // Not const, because one test points it at a link before tidying.
  std::string root_ = home_.dir("home/Bureau");
  std::string journal_path_ = home_.data_home() + "/ZEV Clarova/clarova.sqlite";
  // Read by the undo only; tidy() has a flag of its own, so raising this one cannot cut the
  // preparation short.
  CancelFlag cancel_{false};
  // Grows across calls to undo(): a test that undoes twice must clear it to look at the second run
  // alone.
  std::vector<ProgressEvent> events_;

  // Plain joining, nothing is resolved: when root_ is a link, the paths given to the plan and the
  // journal go through that link.
  std::string at(const std::string& relative) const { return root_ + "/" + relative; }

  // The entry moving `source` to `destination` (both relative to the root unless absolute),
  // as an analysis of the file on disk would have planned it.
  PlanEntry entry(const std::string& source, const std::string& destination) const {
    // The source must already be on disk, since its size is read here; tidy() therefore writes
    // each file before calling this.
    PlanEntry e;
    e.source = source.starts_with("/") ? source : at(source);
    e.id = e.source;
    e.destination = destination.starts_with("/") ? destination : at(destination);
    // The part after the last slash: "Projet/Notes/a.txt" gives "a.txt". The final name is taken
    // from the destination in the same way, so a test may rename while it tidies.
    e.name = e.source.substr(e.source.find_last_of('/') + 1);
    e.final_name = e.destination.substr(e.destination.find_last_of('/') + 1);
    e.category = "documents";
    auto info = platform::read_info(e.source, platform::Follow::No);
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value; hence the
    // check before the size is read.
    EXPECT_TRUE(info) << e.source;
    if (info) e.size = info->size;
    e.selected = true;
    return e;
  }

  // Writes each (source, content) file and tidies them to their destinations as operation `id`.
  void tidy(const std::vector<std::tuple<std::string, std::string, std::string>>& files, const std::string& id = "op-1",
            std::vector<std::string> extra_roots = {}) {
    // The order of `files` becomes the order of the moves. Tests count on it twice:
    // move_statuses() lists them in this order, and the undo goes through them in reverse.
    Plan plan;
    plan.id = id;
    plan.location_path = root_;
    plan.destination_root = root_;
    plan.extra_roots = std::move(extra_roots);
    for (const auto& [source, content, destination] : files) {
      write_file(source.starts_with("/") ? source : at(source), content);
      plan.entries.push_back(entry(source, destination));
    }
    CancelFlag never{false};
    const auto result = execute_plan(plan, journal_path_, never, {});
    // ASSERT needs a void function, which is why this helper returns nothing. A failure here ends
    // the helper, not the test that called it.
    ASSERT_TRUE(result) << result.error().detail;
    // The list of errors may be empty even when the count is wrong, so its first element is read
    // only after that check.
    ASSERT_EQ(result->succeeded, files.size()) << (result->errors.empty() ? "" : result->errors[0].text);
  }

  Result<UndoResult> undo(const std::string& id = "op-1") {
    return undo_operation(id, journal_path_, cancel_, [this](const ProgressEvent& event) { events_.push_back(event); });
  }

  Journal journal() const {
    auto journal = Journal::open(journal_path_);
    EXPECT_TRUE(journal) << journal.error().detail;
    return std::move(*journal);
  }

  std::vector<MoveStatus> move_statuses(const std::string& id = "op-1") const {
    // The journal is a temporary that is gone at the end of this statement; the rows outlive it
    // and are read afterwards.
    auto rows = journal().moves_of(id);
    EXPECT_TRUE(rows);
    std::vector<MoveStatus> out;
    if (rows)
      for (const auto& row : *rows) out.push_back(row.status);
    return out;
  }

  OperationSummary summary(const std::string& id = "op-1") const {
    // `this->` is needed: in its own initialiser the new variable already hides the method of the
    // same name.
    auto journal = this->journal();
    // The limit only has to exceed the one or two operations a test records, so that the search
    // below sees them all.
    auto listed = history(journal, 1000);
    EXPECT_TRUE(listed);
    if (listed)
      for (const auto& s : *listed)
        if (s.id == id) return s;
    ADD_FAILURE() << "operation " << id << " not listed";
    return {};
  }

  std::vector<std::string> created_dir_paths(const std::string& id = "op-1") const {
    // An undo drops the row of a folder it removed and keeps the row of one that stays. The list
    // therefore shows what a later undo would still try to remove.
    auto rows = journal().created_dirs_of(id);
    EXPECT_TRUE(rows);
    std::vector<std::string> out;
    if (rows)
      for (const auto& row : *rows) out.push_back(row.path);
    return out;
  }

  void raw(const std::string& sql) const {
    // Goes around the journal's own methods, to bring about states the tests need but the helpers
    // cannot produce, such as rows stripped of their identity or a trigger that refuses an update.
    auto db = sqlite::Database::open(journal_path_);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->execute(sql.c_str())) << sql;
  }
};

TEST_F(UndoTest, ATidyingIsUndoneNewestFirstAndItsEmptyFoldersGoSilently) {
  tidy({{"a.txt", "alpha", "Documents/a.txt"},
        {"b.jpg", "beta", "Images/2024/b.jpg"},
        {"c.txt", "gamma", "Documents/c.txt"}});
  // Three folders for three files: Documents once, although two files went there, then Images and
  // Images/2024, each level with its own row.
  ASSERT_EQ(created_dir_paths().size(), 3u);

  const auto result = undo();
  ASSERT_TRUE(result) << result.error().detail;
  // After the id come the restored, skipped and failed counts, then the messages. The three
  // folders removed along the way are in none of them: for a tidying only moves are counted.
  EXPECT_EQ(*result, (UndoResult{"op-1", 3, 0, 0, {}}));
  EXPECT_EQ(json::dump(to_json(*result)),
            R"({"operation_id":"op-1","restored":3,"skipped":0,"failed":0,"details":[]})");
  // The counter goes up while the files come in reverse: c.txt was tidied last, so it is number 1
  // of 3.
  EXPECT_EQ(events_,
            (std::vector<ProgressEvent>{
                {"restauration", 1, 3, "c.txt"}, {"restauration", 2, 3, "b.jpg"}, {"restauration", 3, 3, "a.txt"}}));

  EXPECT_EQ(read_file(at("a.txt")), "alpha");
  EXPECT_EQ(read_file(at("b.jpg")), "beta");
  EXPECT_EQ(read_file(at("c.txt")), "gamma");
  for (const char* gone : {"Documents", "Images/2024", "Images"}) EXPECT_FALSE(path_exists(at(gone))) << gone;
  EXPECT_TRUE(created_dir_paths().empty());

  EXPECT_EQ(move_statuses(), (std::vector<MoveStatus>(3, MoveStatus::Undone)));
  // Restored newest first: the undo times never decrease from the last move to the first.
  auto db = sqlite::Database::open(journal_path_);
  ASSERT_TRUE(db);
  // Highest id first is the order in which the undo worked, so the times must read as a rising
  // series.
  auto times = db->prepare("SELECT undone_ms FROM moves ORDER BY id DESC");
  ASSERT_TRUE(times);
  std::int64_t previous = 0;
  // Two layers: the result itself fails on an error, and the value inside it is false once there
  // are no more rows.
  while (auto row = times->step()) {
    if (!*row) break;
    // Equal is allowed, since two moves can well be undone within the same millisecond.
    EXPECT_GE(times->column_int64(0), previous);
    EXPECT_GT(times->column_int64(0), 0);
    previous = times->column_int64(0);
  }

  const auto op = summary();
  EXPECT_EQ(op.status, OperationStatus::Undone);
  EXPECT_FALSE(op.undoable);
}

TEST_F(UndoTest, AMissingItemIsReportedAndTheOthersComeBack) {
  tidy(
      {{"a.txt", "alpha", "Documents/a.txt"}, {"b.txt", "beta", "Notes/b.txt"}, {"c.txt", "gamma", "Documents/c.txt"}});
  ASSERT_EQ(unlink(at("Notes/b.txt").c_str()), 0);

  const auto result = undo();
  ASSERT_TRUE(result) << result.error().detail;
  // An item that is gone counts as skipped, not failed, and the undo carries on past it to a.txt.
  EXPECT_EQ(*result, (UndoResult{"op-1", 2, 1, 0, {missing("b.txt")}}));
  EXPECT_EQ(read_file(at("a.txt")), "alpha");
  EXPECT_EQ(read_file(at("c.txt")), "gamma");
  EXPECT_FALSE(path_exists(at("b.txt")));
  EXPECT_FALSE(path_exists(at("Notes")));  // emptied by the user: removed like the others
  // In plan order, a, b, c: the row of the missing b.txt keeps its "done" status, which is what
  // leaves the operation open to another undo.
  EXPECT_EQ(move_statuses(), (std::vector<MoveStatus>{MoveStatus::Undone, MoveStatus::Done, MoveStatus::Undone}));

  const auto op = summary();
  EXPECT_EQ(op.status, OperationStatus::PartiallyUndone);
  EXPECT_TRUE(op.undoable);  // the "done" row may still come back if the file reappears
}

TEST_F(UndoTest, NothingIsOverwrittenAtATakenPlace) {
  tidy({{"a.txt", "alpha", "Documents/a.txt"}, {"b.txt", "beta", "Documents/b.txt"}});
  // Put there after the tidying, so a.txt's former place is taken while b.txt's is still free: one
  // move is skipped, one restored.
  write_file(at("a.txt"), "a new file");

  const auto result = undo();
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, (UndoResult{"op-1", 1, 1, 0, {occupied("a.txt")}}));
  EXPECT_EQ(read_file(at("a.txt")), "a new file");
  EXPECT_EQ(read_file(at("Documents/a.txt")), "alpha");
  EXPECT_EQ(read_file(at("b.txt")), "beta");
  // The folder still holds the tidied file: it stays, without a message.
  EXPECT_TRUE(path_exists(at("Documents")));
  EXPECT_EQ(created_dir_paths(), std::vector<std::string>{at("Documents")});
  EXPECT_EQ(summary().status, OperationStatus::PartiallyUndone);
}

// The moves an undo left say why in the history, until a later undo brings them back.
TEST_F(UndoTest, EachMoveLeftSaysWhyUntilItComesBack) {
  tidy(
      {{"a.txt", "alpha", "Documents/a.txt"}, {"b.txt", "beta", "Notes/b.txt"}, {"c.txt", "gamma", "Documents/c.txt"}});
  ASSERT_EQ(rename(at("Notes/b.txt").c_str(), at("b-elsewhere.txt").c_str()), 0);
  write_file(at("c.txt"), "a new c");
  ASSERT_TRUE(undo());

  // Reads the reasons back from the journal through the history, not from the undo's result, so it
  // shows that they were stored. There is one element for each move, in plan order, null where
  // there is nothing to explain.
  const auto reasons = [this] {
    auto journal = this->journal();
    auto moves = operation_moves(journal, "op-1");
    EXPECT_TRUE(moves);
    std::vector<Json> out;
    if (moves)
      for (const auto& move : *moves) out.push_back(to_json(move)["undo_left"]);
    return out;
  };
  auto left = reasons();
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[0], nullptr);  // a.txt came back
  EXPECT_EQ(left[1], to_json(missing("b.txt")));
  EXPECT_EQ(left[2], to_json(occupied("c.txt")));

  // The place is free again and the file is back where it was tidied to: the next undo
  // takes both back and forgets why they had stayed.
  ASSERT_EQ(unlink(at("c.txt").c_str()), 0);
  ASSERT_EQ(mkdir(at("Notes").c_str(), 0755), 0);  // emptied, the first undo removed it
  // A rename keeps the inode, so the file coming back under its tidied name is still recognised as
  // the one that was tidied.
  ASSERT_EQ(rename(at("b-elsewhere.txt").c_str(), at("Notes/b.txt").c_str()), 0);
  const auto again = undo();
  ASSERT_TRUE(again) << again.error().detail;
  // Two and not three: a.txt is already undone and is not taken up again.
  EXPECT_EQ(again->restored, 2u);
  for (const Json& reason : reasons()) EXPECT_EQ(reason, nullptr);
  // No tidied item is left at the place it was tidied to.
  EXPECT_EQ(summary().in_place, 0u);
}

TEST_F(UndoTest, ALinkAtTheFormerPlaceAlsoTakesIt) {
  tidy({{"a.txt", "alpha", "Documents/a.txt"}});
  // The link points to nothing on purpose. A check that followed links would find no file and call
  // the place free; the link itself has to count as an occupant.
  ASSERT_EQ(symlink("nowhere", at("a.txt").c_str()), 0);

  const auto result = undo();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->details, std::vector<Msg>{occupied("a.txt")});
  EXPECT_EQ(read_file(at("Documents/a.txt")), "alpha");
  // "Completed" and not "partially undone": the only move was skipped, so nothing at all has been
  // reversed.
  EXPECT_EQ(summary().status, OperationStatus::Completed);
}

TEST_F(UndoTest, ACategoryFolderTheUserFiledIntoStaysWithoutAMessage) {
  tidy({{"a.txt", "alpha", "Documents/a.txt"}, {"b.jpg", "beta", "Images/b.jpg"}});
  write_file(at("Documents/mine.txt"), "the user's");

  const auto result = undo();
  ASSERT_TRUE(result);
  // Documents stays because of mine.txt, yet nothing is skipped: a category folder that is kept is
  // not counted. It is otherwise for folders the user asked for, which are reported when they
  // stay.
  EXPECT_EQ(*result, (UndoResult{"op-1", 2, 0, 0, {}}));
  EXPECT_EQ(read_file(at("Documents/mine.txt")), "the user's");
  EXPECT_FALSE(path_exists(at("Images")));
  EXPECT_EQ(created_dir_paths(), std::vector<std::string>{at("Documents")});
  // The status follows the moves, and both came back; the folder left behind does not make the
  // undo partial.
  EXPECT_EQ(summary().status, OperationStatus::Undone);
}

TEST_F(UndoTest, AFileChangedSinceTheTidyingStillComesBack) {
  tidy({{"a.txt", "alpha", "Documents/a.txt"}});
  // Written into the existing file, so the item is the same and only its size differs. With an
  // identity on record that is enough to recognise it, and the new content must come back with it.
  write_file(at("Documents/a.txt"), "alpha, and a lot more written since");

  const auto result = undo();
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, (UndoResult{"op-1", 1, 0, 0, {}}));
  EXPECT_EQ(read_file(at("a.txt")), "alpha, and a lot more written since");
}

TEST_F(UndoTest, AMissingSourceFolderIsCreatedAgain) {
  make_dirs(at("Projet/Notes"));
  tidy({{"Projet/Notes/a.txt", "alpha", "Documents/a.txt"}});
  // The tidying emptied both levels. They go innermost first, as rmdir takes only empty folders,
  // and the undo then has to make both again before it can put the file back.
  ASSERT_EQ(rmdir(at("Projet/Notes").c_str()), 0);
  ASSERT_EQ(rmdir(at("Projet").c_str()), 0);

  const auto result = undo();
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, (UndoResult{"op-1", 1, 0, 0, {}}));
  EXPECT_EQ(read_file(at("Projet/Notes/a.txt")), "alpha");
}

TEST_F(UndoTest, FailuresAreCountedAndExplained) {
  make_dirs(at("Projet"));
  tidy({{"Projet/a.txt", "alpha", "Documents/a.txt"}, {"b.txt", "beta", "Documents/b.txt"}});
  // A file now stands where the source's folder was: the folder cannot be made.
  ASSERT_EQ(rmdir(at("Projet").c_str()), 0);
  write_file(at("Projet"), "a file");
  // A move row whose source has no folder at all fails without a message.
  ASSERT_TRUE(journal().insert_operation("op-2", "Rangement", root_, 1, 1));
  // The source is a bare name without any slash, so no folder can be derived from it. The 4 is the
  // size of "beta", the file that stands at the destination.
  auto id = journal().insert_move("op-2", "clarova-sans-dossier.txt", at("Documents/b.txt"), 4, 0, 1);
  ASSERT_TRUE(id);
  ASSERT_TRUE(journal().update_move(*id, MoveStatus::Done, at("Documents/b.txt"), std::nullopt));

  // Runs before op-1 on purpose: both operations name Documents/b.txt as a destination, and the
  // file is still there only until op-1 takes it back.
  const auto without_folder = undo("op-2");
  ASSERT_TRUE(without_folder);
  // Counted as failed although the list of messages is empty, so the number of details may be
  // lower than the skipped and failed counts together.
  EXPECT_EQ(*without_folder, (UndoResult{"op-2", 0, 0, 1, {}}));
  EXPECT_EQ(summary("op-2").status, OperationStatus::Completed);

  const auto result = undo();
  ASSERT_TRUE(result);
  // The error's whole text, as for every other failure of an undo.
  EXPECT_EQ(*result,
            (UndoResult{"op-1", 1, 0, 1, {undo_failed("a.txt", "Ce dossier est introuvable : n'est pas un dossier")}}));
  EXPECT_EQ(read_file(at("Documents/a.txt")), "alpha");
  EXPECT_EQ(read_file(at("b.txt")), "beta");
  // The row of the failed move stays "done" like that of a skipped one, so it can be tried again
  // once the way is clear.
  EXPECT_EQ(move_statuses(), (std::vector<MoveStatus>{MoveStatus::Done, MoveStatus::Undone}));
  EXPECT_EQ(summary().status, OperationStatus::PartiallyUndone);
}

TEST_F(UndoTest, AFailedMoveBackIsExplainedByTheErrorsText) {
  testing::ShmFolder shm;
  // Both conditions matter: the folder may not be available at all, or it may lie on the same
  // device as the home, in which case a plain rename would succeed and the test would show
  // nothing.
  if (shm.path().empty() || !testing::on_different_devices(shm.path(), root_))
    CLAROVA_CANNOT_RUN("/dev/shm is not another file system here");
  // A folder that sits on another file system cannot go back: folders are never copied.
  make_dirs(shm.path() + "/Dossier");
  write_file(shm.path() + "/Dossier/x.txt", "x");
  // The rows are written by hand, as if a folder had been moved to the other file system.
  ASSERT_TRUE(journal().insert_operation("op-1", "Rangement", root_, 1, 1));
  auto id = journal().insert_move("op-1", at("Dossier"), shm.path() + "/Dossier", 0, 0, 1);
  ASSERT_TRUE(id);
  ASSERT_TRUE(journal().update_move(*id, MoveStatus::Done, shm.path() + "/Dossier", std::nullopt));

  const auto result = undo();
  ASSERT_TRUE(result);
  const std::string error =
      "Problème de fichier : " + shm.path() + "/Dossier est un dossier sur un autre volume, il n'a pas été déplacé";
  EXPECT_EQ(*result, (UndoResult{"op-1", 0, 0, 1, {undo_failed("Dossier", error)}}));
  // The refusal must come before anything is touched: the folder is still whole on its side, and
  // no half-made copy stands at the former place.
  EXPECT_EQ(read_file(shm.path() + "/Dossier/x.txt"), "x");
  EXPECT_FALSE(path_exists(at("Dossier")));
  EXPECT_EQ(move_statuses(), std::vector<MoveStatus>{MoveStatus::Done});
}

TEST_F(UndoTest, FilesComeBackAcrossFileSystems) {
  testing::ShmFolder shm;
  if (shm.path().empty() || !testing::on_different_devices(shm.path(), root_))
    CLAROVA_CANNOT_RUN("/dev/shm is not another file system here");
  const std::string content(300'000, 'q');
  // Names of the longest length the file systems allow (255 bytes) travel both ways too:
  // the hidden name of a copy in progress must fit beside them.
  const std::vector<std::string> names = {"a.bin", std::string(251, 'L') + ".txt", [] {
                                            std::string name;
                                            // "é" takes two bytes in UTF-8, so 125 of them make
                                            // 250, and "x.txt" brings the name to 255 bytes with
                                            // only 130 characters. A limit counted in characters
                                            // would let it pass as short.
                                            for (int i = 0; i < 125; ++i) name += "é";
                                            return name + "x.txt";
                                          }()};
  std::vector<std::tuple<std::string, std::string, std::string>> items;
  // The name is added to the content so that each file differs, and two files swapped on the way
  // would be noticed.
  for (const std::string& name : names) {
    ASSERT_LE(name.size(), 255u);
    items.push_back({name, content + name, shm.path() + "/Docs/" + name});
  }
  // The destinations lie outside root_, so the plan has to name the other folder as a further
  // root.
  tidy(items, "op-1", {shm.path()});
  for (const std::string& name : names) EXPECT_EQ(read_file(shm.path() + "/Docs/" + name), content + name);

  const auto result = undo();
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, (UndoResult{"op-1", 3, 0, 0, {}}));
  for (const std::string& name : names) EXPECT_EQ(read_file(at(name)), content + name) << name;
  EXPECT_FALSE(path_exists(shm.path() + "/Docs"));
}

TEST_F(UndoTest, TheWayBackNeverLeadsOutThroughALink) {
  const std::string outside = home_.dir("ailleurs");
  make_dirs(at("Projet"));
  make_dirs(at("Archives/Projet"));
  tidy({{"Projet/a.txt", "alpha", "Documents/a.txt"}, {"Rapports/b.txt", "beta", "Documents/b.txt"}});
  // Since the tidying, one source folder became a link out of the tidied folder, the
  // other a link that stays inside it.
  ASSERT_EQ(rmdir(at("Projet").c_str()), 0);
  ASSERT_EQ(symlink(outside.c_str(), at("Projet").c_str()), 0);
  ASSERT_EQ(rmdir(at("Rapports").c_str()), 0);
  // This link leads to a folder that is also under root_, so following it stays within bounds:
  // b.txt comes back, but physically lands in Archives/Projet.
  ASSERT_EQ(symlink(at("Archives/Projet").c_str(), at("Rapports").c_str()), 0);

  const auto result = undo();
  ASSERT_TRUE(result);
  const std::string refused =
      "Ce chemin sort du périmètre autorisé et a été refusé : " + at("Projet") + " (lien symbolique)";
  // The newest, b.txt, is restored through the inner link; a.txt is then refused with the path of
  // the link that leads out. A refusal counts as failed, not as skipped.
  EXPECT_EQ(*result, (UndoResult{"op-1", 1, 0, 1, {undo_failed("a.txt", refused)}}));
  EXPECT_EQ(read_file(at("Documents/a.txt")), "alpha");
  EXPECT_FALSE(path_exists(outside + "/a.txt"));
  EXPECT_EQ(read_file(at("Archives/Projet/b.txt")), "beta");
}

TEST_F(UndoTest, NothingIsTakenBackThroughALinkOutOfTheTidiedFolder) {
  // After the tidying, the category folder is set aside and a link to an outside folder
  // holding files of the same names takes its name.
  const std::string outside = home_.dir("ailleurs");
  tidy({{"a.jpg", "real a", "Images/a.jpg"}, {"e.png", "real e", "Images/e.png"}});
  ASSERT_EQ(rename(at("Images").c_str(), at("Images-vraies").c_str()), 0);
  // Same names as the tidied files, so that a lookup by path alone would find something to take at
  // each destination.
  write_file(outside + "/a.jpg", "outside a");
  write_file(outside + "/e.png", "outside e");
  ASSERT_EQ(symlink(outside.c_str(), at("Images").c_str()), 0);

  const auto result = undo();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->restored, 0u);
  // Whether an item is skipped or failed is left open; what matters is that neither is restored
  // and that each has its message.
  EXPECT_EQ(result->skipped + result->failed, 2u);
  EXPECT_EQ(result->details.size(), 2u);
  EXPECT_EQ(read_file(outside + "/a.jpg"), "outside a");
  EXPECT_EQ(read_file(outside + "/e.png"), "outside e");
  EXPECT_FALSE(path_exists(at("a.jpg")));
  EXPECT_FALSE(path_exists(at("e.png")));
  EXPECT_EQ(read_file(at("Images-vraies/a.jpg")), "real a");
  EXPECT_EQ(read_file(at("Images-vraies/e.png")), "real e");
}

TEST_F(UndoTest, AnotherItemUnderTheTidiedNameIsLeftAlone) {
  tidy({{"a.txt", "alpha", "Documents/a.txt"}, {"b.txt", "beta", "Documents/b.txt"}});
  // Another file of the same size took a.txt's tidied name; b.txt was written in place.
  write_file(at("Documents/new.txt"), "ALPHA");
  ASSERT_EQ(rename(at("Documents/new.txt").c_str(), at("Documents/a.txt").c_str()), 0);
  write_file(at("Documents/b.txt"), "beta, edited in place");

  const auto result = undo();
  ASSERT_TRUE(result);
  // The impostor is reported as a missing item: from the undo's point of view the tidied file is
  // no longer there, and what stands under its name is not its business.
  EXPECT_EQ(*result, (UndoResult{"op-1", 1, 1, 0, {missing("a.txt")}}));
  EXPECT_EQ(read_file(at("Documents/a.txt")), "ALPHA");
  EXPECT_FALSE(path_exists(at("a.txt")));
  EXPECT_EQ(read_file(at("b.txt")), "beta, edited in place");
}

TEST_F(UndoTest, RowsWithoutAnIdentityAreCheckedByKindAndSize) {
  tidy({{"a.txt", "alpha", "Documents/a.txt"}, {"b.txt", "beta", "Documents/b.txt"}});
  raw("UPDATE moves SET ident = NULL");  // as written by an older version
  // From 5 bytes to 10. With an identity on record this file would come back; without one the size
  // is the only evidence left, so it is treated as another file. b.txt still has its 4 bytes and
  // is accepted.
  write_file(at("Documents/a.txt"), "alpha grew");

  const auto result = undo();
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, (UndoResult{"op-1", 1, 1, 0, {missing("a.txt")}}));
  EXPECT_EQ(read_file(at("Documents/a.txt")), "alpha grew");
  EXPECT_EQ(read_file(at("b.txt")), "beta");
}

TEST_F(UndoTest, TheHiddenPartOfAnEarlierUndoCutShortIsCleared) {
  tidy({{"a.txt", "alpha", "Documents/a.txt"}});
  const auto rows = journal().moves_of("op-1");
  // The row is needed for its id, from which the names of the hidden copies below are built.
  ASSERT_TRUE(rows && rows->size() == 1u);
  // An undo killed while copying back across devices left this beside the former place,
  // under today's short name or the longer one of earlier versions.
  const std::string tag = "u" + std::to_string((*rows)[0].id);
  const std::string stale = at(paths::partial_copy_name(tag));
  // For a move with id 1 this is ".a.txt.clarova-u1.part"; the newer form depends on the tag alone
  // and not on the file's name.
  const std::string earlier = at(".a.txt.clarova-" + tag + ".part");
  write_file(stale, "alp");
  write_file(earlier, "al");
  // No move of this operation has the id 999. The clearing must go by the exact tag and not sweep
  // up whatever looks like a partial copy, since that may belong to another undo.
  const std::string foreign = at(paths::partial_copy_name("u999"));
  write_file(foreign, "not this move's");

  const auto result = undo();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->restored, 1u);
  EXPECT_EQ(read_file(at("a.txt")), "alpha");
  EXPECT_FALSE(path_exists(stale));
  EXPECT_FALSE(path_exists(earlier));
  EXPECT_TRUE(path_exists(foreign));
}

TEST_F(UndoTest, ALocationReachedThroughALinkIsUndoneThroughIt) {
  // The user's Desktop is often a link to a folder elsewhere.
  const std::string real = home_.dir("disque/Bureau");
  const std::string linked = home_.home() + "/BureauLien";
  ASSERT_EQ(symlink(real.c_str(), linked.c_str()), 0);
  // Changed before tidy(), so that the plan, the sources and the journal all carry the path
  // through the link.
  root_ = linked;
  tidy({{"a.txt", "alpha", "Documents/a.txt"}});

  const auto result = undo();
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, (UndoResult{"op-1", 1, 0, 0, {}}));
  // Checked through the real folder, to show that the file went through the link and did not
  // replace it.
  EXPECT_EQ(read_file(real + "/a.txt"), "alpha");
  EXPECT_FALSE(path_exists(real + "/Documents"));
}

TEST_F(UndoTest, TheItemItselfUnderAnotherPathIsNotInTheWay) {
  // The journal names the source through a folder link and the destination through the
  // real folder: both paths are the same item, so it is renamed onto itself, not refused.
  make_dirs(at("Vrai"));
  ASSERT_EQ(symlink(at("Vrai").c_str(), at("Lien").c_str()), 0);
  write_file(at("Vrai/a.txt"), "alpha");
  ASSERT_TRUE(journal().insert_operation("op-1", "Renommage", root_, 1, 1));
  auto id = journal().insert_move("op-1", at("Lien/a.txt"), at("Vrai/a.txt"), 5, 0, 1);
  ASSERT_TRUE(id);
  ASSERT_TRUE(journal().update_move(*id, MoveStatus::Done, at("Vrai/a.txt"), std::nullopt));

  const auto result = undo();
  ASSERT_TRUE(result);
  // The former place is not free when looked up, but what stands there is the very item to move
  // back, so it counts as restored and not as occupied.
  EXPECT_EQ(*result, (UndoResult{"op-1", 1, 0, 0, {}}));
  EXPECT_EQ(read_file(at("Vrai/a.txt")), "alpha");
  EXPECT_EQ(move_statuses(), std::vector<MoveStatus>{MoveStatus::Undone});
}

TEST_F(UndoTest, SourceAndDestinationThatAreOnePathCountAsTaken) {
  write_file(at("a.txt"), "alpha");
  ASSERT_TRUE(journal().insert_operation("op-1", "Rangement", root_, 1, 1));
  auto id = journal().insert_move("op-1", at("a.txt"), at("a.txt"), 5, 0, 1);
  ASSERT_TRUE(id);
  ASSERT_TRUE(journal().update_move(*id, MoveStatus::Done, at("a.txt"), std::nullopt));

  const auto result = undo();
  ASSERT_TRUE(result);
  // Here the two paths are the same text, not two routes to one item as in the test before, and
  // the result is the opposite: the place counts as taken and the move is skipped.
  EXPECT_EQ(*result, (UndoResult{"op-1", 0, 1, 0, {occupied("a.txt")}}));
  EXPECT_EQ(read_file(at("a.txt")), "alpha");
}

// An operation that created items at the user's request: no moves, created files and folders.
class CreatedItemsTest : public UndoTest {
 protected:
  // The operation must exist before the helpers below attach files and folders to it.
  void SetUp() override { ASSERT_TRUE(journal().insert_operation("op-1", "Création", root_, 1, 1)); }

  void record_file(const std::string& path) {
    // The identity is read from the disk at this moment, so the item must exist, and whatever is
    // done to it afterwards counts as a change since its creation.
    ASSERT_TRUE(journal().insert_created_file("op-1", path, platform::file_identity(path)));
  }
  void record_dir(const std::string& path) {
    ASSERT_TRUE(journal().insert_created_dir("op-1", path, platform::file_identity(path)));
  }
  std::vector<std::string> created_file_paths() const {
    auto rows = journal().created_files_of("op-1");
    EXPECT_TRUE(rows);
    std::vector<std::string> out;
    if (rows)
      for (const auto& row : *rows) out.push_back(row.path);
    return out;
  }
  // Puts a different item under `path`, created while the old one still exists so that
  // it cannot reuse its inode.
  void replace(const std::string& path) {
    write_file(path + ".new", "");
    ASSERT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
  }
};

TEST_F(CreatedItemsTest, AnUntouchedEmptyFileIsRemovedAndCounted) {
  write_file(at("Nouveau.txt"), "");
  record_file(at("Nouveau.txt"));

  const auto result = undo();
  ASSERT_TRUE(result);
  // There are no moves here, so the removal of a created item is what counts as restored.
  EXPECT_EQ(*result, (UndoResult{"op-1", 1, 0, 0, {}}));
  EXPECT_FALSE(path_exists(at("Nouveau.txt")));
  EXPECT_TRUE(created_file_paths().empty());
  EXPECT_EQ(summary().status, OperationStatus::Undone);
  EXPECT_FALSE(summary().undoable);
}

TEST_F(CreatedItemsTest, ChangedReplacedOrGoneFilesAreLeftAlone) {
  write_file(at("rempli.txt"), "");
  record_file(at("rempli.txt"));
  // Still the same item, but no longer empty: it is reported as modified and kept, because
  // removing it would lose what was written.
  write_file(at("rempli.txt"), "written since");
  write_file(at("remplace.txt"), "");
  record_file(at("remplace.txt"));
  replace(at("remplace.txt"));
  write_file(at("sans-identite.txt"), "");
  // Without an identity nothing proves that this is the created file, so it is kept and reported
  // as replaced, even though it is empty. Moves are treated less strictly: they fall back on kind
  // and size.
  ASSERT_TRUE(journal().insert_created_file("op-1", at("sans-identite.txt"), std::nullopt));
  write_file(at("parti.txt"), "");
  record_file(at("parti.txt"));
  // Already gone, so there is nothing to remove or report. That is why five files are recorded but
  // only four are counted as skipped.
  ASSERT_EQ(unlink(at("parti.txt").c_str()), 0);
  make_dirs(at("devenu-dossier"));
  record_file(at("devenu-dossier"));  // same item, but not an empty file any more

  const auto result = undo();
  ASSERT_TRUE(result);
  // In the order the rows are read (by path).
  EXPECT_EQ(*result, (UndoResult{"op-1",
                                 0,
                                 4,
                                 0,
                                 {modified("devenu-dossier"), replaced("remplace.txt"), modified("rempli.txt"),
                                  replaced("sans-identite.txt")}}));
  for (const char* kept : {"rempli.txt", "remplace.txt", "sans-identite.txt", "devenu-dossier"})
    EXPECT_TRUE(path_exists(at(kept))) << kept;
  EXPECT_EQ(read_file(at("rempli.txt")), "written since");
  // Only the row of the item that is gone is dropped.
  EXPECT_EQ(created_file_paths(), (std::vector<std::string>{at("devenu-dossier"), at("remplace.txt"), at("rempli.txt"),
                                                            at("sans-identite.txt")}));
  // All that was left stayed in place and nothing was removed, so the operation goes on counting
  // as completed.
  EXPECT_EQ(summary().status, OperationStatus::Completed);
}

TEST_F(CreatedItemsTest, CreatedFoldersAreRemovedDeepestFirstAndReportedWhenTheyStay) {
  make_dirs(at("Nouveau/Sous/Fond"));
  // Recorded outermost first, as they are made; removal must still start at the bottom.
  record_dir(at("Nouveau"));
  record_dir(at("Nouveau/Sous"));
  record_dir(at("Nouveau/Sous/Fond"));
  make_dirs(at("Rempli"));
  record_dir(at("Rempli"));
  write_file(at("Rempli/x.txt"), "x");
  make_dirs(at("Remplace"));
  record_dir(at("Remplace"));
  make_dirs(at("Remplace.tmp"));  // made while the first exists, so never on its inode
  ASSERT_EQ(rmdir(at("Remplace").c_str()), 0);
  ASSERT_EQ(rename(at("Remplace.tmp").c_str(), at("Remplace").c_str()), 0);
  make_dirs(at("Devenu"));
  record_dir(at("Devenu"));
  ASSERT_EQ(rmdir(at("Devenu").c_str()), 0);
  // The path now holds a file, so the created folder is considered gone: no message, no count, and
  // its row is dropped, while the file is not touched.
  write_file(at("Devenu"), "now a file");

  const auto result = undo();
  ASSERT_TRUE(result);
  // The three nested folders count one by one. Remplace is empty but is another folder than the
  // recorded one, and Rempli is the right one but no longer empty; each of the two tests is enough
  // to keep a folder.
  EXPECT_EQ(*result, (UndoResult{"op-1", 3, 2, 0, {replaced("Remplace"), modified("Rempli")}}));
  EXPECT_FALSE(path_exists(at("Nouveau")));
  EXPECT_EQ(read_file(at("Rempli/x.txt")), "x");
  EXPECT_TRUE(path_exists(at("Remplace")));
  EXPECT_EQ(read_file(at("Devenu")), "now a file");
  EXPECT_EQ(created_dir_paths(), (std::vector<std::string>{at("Remplace"), at("Rempli")}));
  EXPECT_EQ(summary().status, OperationStatus::PartiallyUndone);
}

// Makes a folder immutable (no entry can be removed from it, even by root) for the
// life of the object; empty when the file system or the user cannot.
class ImmutableFolder {
 public:
  explicit ImmutableFolder(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    int flags = 0;
    // Fails on file systems that have no such flags. set_ then stays false, and the destructor
    // only closes the descriptor.
    if (::ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) return;
    // Added to the flags just read, because the call below replaces the whole set and would
    // otherwise clear the others.
    flags |= FS_IMMUTABLE_FL;
    // Needs a privilege ordinary users lack, so a refusal is an expected outcome; callers must ask
    // set() before relying on the lock.
    set_ = ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ~ImmutableFolder() {
    // Only a flag set here is taken off again. If it stayed on, the temporary home could not be
    // deleted at the end of the test.
    if (set_) {
      int flags = 0;
      ::ioctl(fd_, FS_IOC_GETFLAGS, &flags);
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
    }
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would hold the same descriptor, lift the lock early and close the descriptor a second
  // time.
  ImmutableFolder(const ImmutableFolder&) = delete;
  ImmutableFolder& operator=(const ImmutableFolder&) = delete;
  bool set() const { return set_; }

 private:
  int fd_ = -1;
  bool set_ = false;
};

TEST_F(CreatedItemsTest, ItemsThatCannotBeRemovedStay) {
  make_dirs(at("Bloqué/Vide"));
  write_file(at("Bloqué/Nouveau.txt"), "");
  record_file(at("Bloqué/Nouveau.txt"));
  record_dir(at("Bloqué/Vide"));
  UndoResult result;
  {
    // The lock lasts only for this block, so the folder is writable again before the checks and
    // the clean-up; the result is copied out for that reason. Vide itself is not locked: it cannot
    // go because removing it would change its locked parent.
    ImmutableFolder locked(at("Bloqué"));
    if (!locked.set()) CLAROVA_CANNOT_RUN("cannot make a folder immutable here");
    const auto undone = undo();
    ASSERT_TRUE(undone);
    result = *undone;
  }
  // The file that cannot be removed stays without a word; the folder is reported.
  EXPECT_EQ(result, (UndoResult{"op-1", 0, 1, 0, {modified("Vide")}}));
  EXPECT_TRUE(path_exists(at("Bloqué/Nouveau.txt")));
  EXPECT_TRUE(path_exists(at("Bloqué/Vide")));
  // Both rows are kept, the silent one too, so a later undo can try the two items again.
  EXPECT_EQ(created_file_paths(), std::vector<std::string>{at("Bloqué/Nouveau.txt")});
  EXPECT_EQ(created_dir_paths(), std::vector<std::string>{at("Bloqué/Vide")});
  EXPECT_EQ(summary().status, OperationStatus::Completed);
}

TEST_F(UndoTest, AnIdWithNothingToUndoGivesZeros) {
  const auto unknown = undo("no-such-operation");
  ASSERT_TRUE(unknown) << unknown.error().detail;
  // An unknown id is not an error: the undo succeeds with zeros and sends no progress.
  EXPECT_EQ(*unknown, (UndoResult{"no-such-operation", 0, 0, 0, {}}));
  EXPECT_TRUE(events_.empty());

  // An operation whose only move failed has nothing done to reverse: "completed".
  ASSERT_TRUE(journal().insert_operation("op-2", "Rangement", root_, 1, 1));
  auto id = journal().insert_move("op-2", at("a.txt"), at("Documents/a.txt"), 1, 0, 1);
  ASSERT_TRUE(id);
  ASSERT_TRUE(journal().update_move_status(*id, MoveStatus::Failed, "raison"));
  // Ends the operation as interrupted first, so that finding it "completed" below shows that the
  // undo rewrote the status even with nothing to do.
  ASSERT_TRUE(journal().finish_operation("op-2", OperationStatus::Interrupted, 2, 0, 1, 0));
  const auto nothing = undo("op-2");
  ASSERT_TRUE(nothing);
  EXPECT_EQ(*nothing, (UndoResult{"op-2", 0, 0, 0, {}}));
  EXPECT_EQ(summary("op-2").status, OperationStatus::Completed);
}

TEST_F(UndoTest, UndoingTwiceFindsNothingTheSecondTime) {
  tidy({{"a.txt", "alpha", "Documents/a.txt"}});
  ASSERT_TRUE(undo());
  EXPECT_EQ(summary().status, OperationStatus::Undone);

  const auto again = undo();
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, (UndoResult{"op-1", 0, 0, 0, {}}));
  EXPECT_EQ(read_file(at("a.txt")), "alpha");
  // The second run restores nothing and therefore writes "completed" over the "undone" of the
  // first. The status alone does not say whether files are back in place.
  EXPECT_EQ(summary().status, OperationStatus::Completed);
  // Still false despite that status: it depends on whether moves are left to reverse, and there
  // are none.
  EXPECT_FALSE(summary().undoable);
}

TEST_F(UndoTest, CancellingStopsBeforeTheNextMoveAndLeavesCreatedItems) {
  tidy({{"a.txt", "a", "Documents/a.txt"},
        {"b.txt", "b", "Documents/b.txt"},
        {"c.txt", "c", "Documents/c.txt"},
        {"d.txt", "d", "Documents/d.txt"},
        {"e.jpg", "e", "Images/e.jpg"}});
  // Calls the undo directly, because the callback of undo() only records events and has no way to
  // raise the flag.
  const auto result = undo_operation("op-1", journal_path_, cancel_, [this](const ProgressEvent& event) {
    events_.push_back(event);
    // The event comes before its move is carried out, and that move is still finished: the flag is
    // looked at between moves, so no file is left halfway.
    cancel_ = true;  // raised while the first move is under way
  });
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, (UndoResult{"op-1", 1, 0, 0, {}}));
  EXPECT_EQ(events_, (std::vector<ProgressEvent>{{"restauration", 1, 5, "e.jpg"}}));
  EXPECT_EQ(read_file(at("e.jpg")), "e");
  // The emptied category folder is a created item: a cancelled undo leaves it.
  EXPECT_TRUE(path_exists(at("Images")));
  EXPECT_EQ(move_statuses(), (std::vector<MoveStatus>{MoveStatus::Done, MoveStatus::Done, MoveStatus::Done,
                                                      MoveStatus::Done, MoveStatus::Undone}));
  // One restored, none skipped, none failed: the four moves never reached do not make the status
  // partial. They do keep the operation undoable, which the next line checks.
  EXPECT_EQ(summary().status, OperationStatus::Undone);
  EXPECT_TRUE(summary().undoable);

  // Must be lowered by hand, or the next undo would stop before its first move.
  cancel_ = false;
  events_.clear();
  const auto rest = undo();
  ASSERT_TRUE(rest);
  EXPECT_EQ(*rest, (UndoResult{"op-1", 4, 0, 0, {}}));
  // The total is counted afresh from the moves still to undo, hence 4 and not 5, starting with the
  // newest of them.
  EXPECT_EQ(events_.front(), (ProgressEvent{"restauration", 1, 4, "d.txt"}));
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.jpg"}) EXPECT_TRUE(path_exists(at(name))) << name;
  EXPECT_FALSE(path_exists(at("Documents")));
  // Emptied by the cancelled run, but removed only now: its row had been kept, and a run that
  // reaches its end deals with all the created folders still listed.
  EXPECT_FALSE(path_exists(at("Images")));
}

TEST_F(UndoTest, ATidyingFromTheHistoryIsUndoneThroughIt) {
  tidy({{"a.txt", "alpha", "Documents/a.txt"}, {"b.txt", "beta", "Documents/b.txt"}});
  {
    auto journal = this->journal();
    const auto last = last_undoable(journal);
    // Two questions in turn: whether the lookup worked, then whether it found an operation.
    ASSERT_TRUE(last);
    ASSERT_TRUE(*last);
    EXPECT_EQ((*last)->id, "op-1");
    EXPECT_TRUE((*last)->undoable);
    EXPECT_EQ((*last)->status, OperationStatus::Completed);
  }

  auto journal = this->journal();
  // The form that takes an open journal. The same connection then reads the history, so the new
  // status must be visible through it without reopening.
  const auto result = undo_operation("op-1", journal, cancel_, {});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->restored, 2u);

  const auto listed = history(journal, std::nullopt);
  ASSERT_TRUE(listed);
  ASSERT_EQ(listed->size(), 1u);
  EXPECT_EQ((*listed)[0].status, OperationStatus::Undone);
  EXPECT_FALSE((*listed)[0].undoable);
  const auto last = last_undoable(journal);
  ASSERT_TRUE(last);
  // The lookup works but holds nothing: with its only operation undone, the history has no
  // candidate left.
  EXPECT_FALSE(*last);
}

TEST_F(UndoTest, AJournalFailureEndsTheUndoAndKeepsWhatCameBack) {
  tidy({{"a.txt", "alpha", "Documents/a.txt"}, {"b.txt", "beta", "Documents/b.txt"}});
  // Refuses only the change of a move's status to "undone"; reading and other writes still work,
  // so the failure falls exactly between moving the file and recording it.
  raw("CREATE TRIGGER refuse_undone BEFORE UPDATE OF status ON moves WHEN NEW.status = 'undone' "
      "BEGIN SELECT RAISE(ABORT, 'journal en lecture seule'); END");

  const auto result = undo();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, ErrorKind::Db);
  // The newest item was moved back before its row could be written; nothing further ran.
  EXPECT_EQ(read_file(at("b.txt")), "beta");
  EXPECT_EQ(read_file(at("Documents/a.txt")), "alpha");
  EXPECT_EQ(move_statuses(), (std::vector<MoveStatus>{MoveStatus::Done, MoveStatus::Done}));
  // The status is what the tidying left: the undo ends at the error without writing a new one.
  EXPECT_EQ(summary().status, OperationStatus::Completed);
}

TEST_F(UndoTest, AJournalThatCannotBeOpenedTouchesNothing) {
  tidy({{"a.txt", "alpha", "Documents/a.txt"}});
  // A folder, which SQLite cannot open as a database, so the undo fails before it knows of any
  // move.
  const std::string not_a_journal = home_.dir("pas-un-journal");
  const auto result = undo_operation("op-1", not_a_journal, cancel_, {});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, ErrorKind::Db);
  EXPECT_EQ(read_file(at("Documents/a.txt")), "alpha");
}

}  // namespace
}  // namespace clarova
