// Creating an empty file or folder: the name and folder checks (one table for both the
// check and the creation), the journalled one-item operation, its undo while the item is
// untouched and the refusal to remove it once changed or replaced, a name taken in the
// instant between the checks and the creation, and a folder swapped for a link then.
#include "engine/create/create_item.hpp"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/create/create_check.hpp"
#include "engine/journal/sqlite.hpp"
#include "engine/platform/file_info.hpp"
#include "engine/undo/undo.hpp"
#include "support/printers.hpp"
#include "support/temp_home.hpp"

namespace clarova::create {
namespace {

using testing::make_dirs;
using testing::path_exists;
using testing::read_file;
using testing::TempHome;
using testing::write_file;

// The names in `folder` (sorted), links not followed.
std::vector<std::string> listing(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  // A marker instead of an empty list, so that a folder that cannot be opened does not pass for an
  // empty one.
  if (dir == nullptr) return {"<unreadable>"};
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  // readdir gives names in no fixed order; sorting lets two listings be compared directly.
  std::sort(names.begin(), names.end());
  return names;
}

// The message expected from undo when something else now has the created item's name.
Msg replaced(const std::string& name) {
  return Msg{"undo.creeRemplace", {{"nom", name}}, name + " : ce n'est plus l'élément créé par Clarova, conservé."};
}
// The message expected when the item is still the created one but is no longer empty.
Msg modified(const std::string& name) {
  return Msg{"undo.creeModifie", {{"nom", name}}, name + " : modifié depuis sa création, conservé."};
}

// Gives each test a temporary home with an empty folder to create in and a journal of its own. The
// helpers report a failed journal call as a test failure and return an empty value, so the test
// can go on to its other checks.
class CreateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so the tests can use journal_ without
    // checking it.
    auto opened = Journal::open(journal_path_);
    ASSERT_TRUE(opened) << opened.error().detail;
    journal_.emplace(std::move(*opened));
  }

  std::string at(const std::string& name) const { return root_ + "/" + name; }

  // Creates in root_. The hook is run by create_item after its checks and before the item is made,
  // which is where the tests below change the folder under it.
  Result<ExecutionResult> create(const std::string& name, NewItemKind kind, const BeforeCreate& hook = {}) {
    return create_item(*journal_, root_, name, kind, hook);
  }

  std::vector<OperationSummary> operations() {
    auto listed = journal_->history(100);
    EXPECT_TRUE(listed) << listed.error().detail;
    return listed ? *listed : std::vector<OperationSummary>{};
  }

  // The operation `id` as the history lists it (several may start within one millisecond).
  OperationSummary operation(const std::string& id) {
    for (const OperationSummary& op : operations())
      if (op.id == id) return op;
    ADD_FAILURE() << "no operation " << id;
    return {};
  }

  // Files and folders are recorded in separate journal lists, so the kind decides which one is
  // read.
  std::vector<CreatedItem> created(const std::string& id, NewItemKind kind) {
    auto rows = kind == NewItemKind::File ? journal_->created_files_of(id) : journal_->created_dirs_of(id);
    EXPECT_TRUE(rows) << rows.error().detail;
    return rows ? *rows : std::vector<CreatedItem>{};
  }

  // Runs the undo with a cancel flag that stays false.
  Result<UndoResult> undo(const std::string& id) {
    CancelFlag never{false};
    return undo_operation(id, *journal_, never, {});
  }

  // The order of these members matters: both paths are computed from home_, and journal_, declared
  // last, is destroyed first, before the temporary home it lies in.
  TempHome home_;
  std::string root_ = home_.dir("home/Bureau");
  std::string journal_path_ = home_.data_home() + "/ZEV Clarova/clarova.sqlite";
  std::optional<Journal> journal_;
};

constexpr NewItemKind kBothKinds[] = {NewItemKind::File, NewItemKind::Directory};

TEST_F(CreateTest, KindsReadAndWriteTheirTexts) {
  EXPECT_EQ(to_text(NewItemKind::File), "file");
  EXPECT_EQ(to_text(NewItemKind::Directory), "directory");
  EXPECT_EQ(new_item_kind_from_json(Json("file"), "kind"), NewItemKind::File);
  EXPECT_EQ(new_item_kind_from_json(Json("directory"), "kind"), NewItemKind::Directory);
  // Texts are matched exactly, case included, and a value that is not a string is an error rather
  // than a default.
  for (const Json& bad : {Json("Directory"), Json("symlink"), Json(""), Json(1), Json(nullptr)})
    EXPECT_FALSE(new_item_kind_from_json(bad, "kind")) << bad.dump();
}

// Each name goes through create_check, which returns a reason code or nothing, and, if refused,
// through the creation of both kinds, which must fail for the same reason.
TEST_F(CreateTest, NamesAreJudgedTheSameByTheCheckAndTheCreation) {
  write_file(at("pris.txt"), "déjà là");
  make_dirs(at("Dossier pris"));
  // A link to nowhere still occupies its name, so this one must count as taken although its target
  // does not exist.
  ASSERT_EQ(::symlink("/nulle/part", at("lien pendant").c_str()), 0);
  const std::vector<std::string> before = listing(root_);

  struct Case {
    std::string name;
    std::optional<std::string> code;
  };
  // The explicit length 3 keeps the null character inside the name; built from a plain literal,
  // the string would end after the a. A reserved name is refused with an extension or a space
  // before it, while com10 passes because it is not one of the reserved names.
  const Case cases[] = {
      {"", "vide"},
      {" \t ", "vide"},
      {"\u00a0", "vide"},
      {".", "point"},
      {"..", "point"},
      {std::string("a\0b", 3), "controle"},
      {"tab\there", "controle"},
      {"suppr\x7f", "controle"},
      {"a/b", "caractere-interdit"},
      {"/", "caractere-interdit"},
      {"a\\b", "caractere-interdit"},
      {"a|b", "caractere-interdit"},
      {"quoi?", "caractere-interdit"},
      {"rapport.", "fin-point-espace"},
      {"espace ", "fin-point-espace"},
      {"con.txt", "reserve-windows"},
      {"CON .txt", "reserve-windows"},
      {"lpt9", "reserve-windows"},
      {std::string(256, 'n'), "trop-long"},
      {[] {
         std::string accents;
         // The é takes two bytes in UTF-8, so 128 of them make 256 bytes, one more than the 255
         // accepted below: the limit counts bytes, not characters.
         for (int i = 0; i < 128; ++i) accents += "é";
         return accents;
       }(),
       "trop-long"},  // 128 characters, but 256 bytes
      {"pris.txt", "existe"},
      {"Dossier pris", "existe"},
      {"lien pendant", "existe"},
      {"Pris.txt", std::nullopt},  // names are compared exactly
      {std::string(255, 'n'), std::nullopt},
      {"com10.txt", std::nullopt},
      {".cache", std::nullopt},
      {"Nouveau dossier", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.name));
    EXPECT_EQ(create_check(root_, c.name), Result<std::optional<std::string>>(c.code));
    // Accepted names are only checked, not created, so the folder can be compared with its first
    // listing at the end.
    if (!c.code) continue;
    // A taken name is reported as occupied with its full path; the other codes are wrapped into an
    // invalid error that names the code.
    const EngineError expected =
        *c.code == "existe" ? EngineError::occupied(at(c.name)) : EngineError::invalid("nom refusé (" + *c.code + ")");
    for (NewItemKind kind : kBothKinds) EXPECT_EQ(create(c.name, kind), fail(expected));
  }
  EXPECT_EQ(listing(root_), before) << "a refused name changed nothing";
  EXPECT_EQ(read_file(at("pris.txt")), "déjà là");
  EXPECT_TRUE(operations().empty()) << "a refused name journals no operation";
}

TEST_F(CreateTest, FoldersThatAreNotFoldersOrNotCleanPathsAreRefused) {
  write_file(at("note.txt"), "x");
  ASSERT_EQ(::symlink(home_.dir("ailleurs").c_str(), at("raccourci").c_str()), 0);
  ASSERT_EQ(::symlink("/nulle/part", at("pendant").c_str()), 0);

  struct Case {
    std::string parent;
    EngineError error;
  };
  // A path with ".." is refused even where it would lead back to the same folder, and a link to
  // nowhere counts as a missing folder. The null character is shown as the two characters \0 in
  // the message, so the text is not cut there.
  const Case cases[] = {
      {at("note.txt"), EngineError::not_found(at("note.txt"))},
      {at("absent"), EngineError::not_found(at("absent"))},
      {at("pendant"), EngineError::not_found(at("pendant"))},
      {root_ + "/../Bureau", EngineError::outside_scope(root_ + "/../Bureau")},
      {at("raccourci/../Bureau"), EngineError::outside_scope(at("raccourci/../Bureau"))},
      {"home/Bureau", EngineError::invalid("Chemin non absolu refusé : home/Bureau")},
      {root_ + std::string(1, '\0'),
       EngineError::invalid("Chemin refusé : il contient un caractère nul (" + root_ + "\\0)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.parent));
    EXPECT_EQ(create_check(c.parent, "neuf.txt"), fail(c.error));
    // The creation must give the same error as the check, for both kinds and before it journals an
    // operation.
    for (NewItemKind kind : kBothKinds) EXPECT_EQ(create_item(*journal_, c.parent, "neuf.txt", kind), fail(c.error));
  }
  EXPECT_TRUE(operations().empty());

  // The same folder written another way is accepted as its canonical self.
  EXPECT_EQ(create_check(root_ + "//./", "neuf.txt"), Result<std::optional<std::string>>(std::nullopt));
  // The doubled slash and the "." disappear: the folder is returned under the one form that the
  // journal and the error messages then use.
  EXPECT_EQ(creation_folder(root_ + "//./"), Result<std::string>(root_));
}

TEST_F(CreateTest, AParentReachedThroughALinkIsResolvedOnceAndTheItemLandsThere) {
  // The person's own links: the folder chosen is a link, or lies below one.
  const std::string elsewhere = home_.dir("ailleurs");
  make_dirs(elsewhere + "/sous");
  ASSERT_EQ(::symlink(elsewhere.c_str(), at("raccourci").c_str()), 0);
  // A link named directly, the same link with a trailing slash, and a real folder below the link.
  const std::pair<std::string, std::string> cases[] = {
      {at("raccourci"), elsewhere},
      {at("raccourci/"), elsewhere},
      {at("raccourci/sous"), elsewhere + "/sous"},
  };
  for (const auto& [parent, resolved] : cases) {
    SCOPED_TRACE(parent);
    EXPECT_EQ(creation_folder(parent), Result<std::string>(resolved));
    // The first two cases share one target folder, so this holds in the second round only because
    // the undo of the first has freed the name.
    EXPECT_EQ(create_check(parent, "neuf"), Result<std::optional<std::string>>(std::nullopt));
    auto made = create_item(*journal_, parent, "neuf", NewItemKind::Directory);
    ASSERT_TRUE(made) << made.error().detail;
    EXPECT_TRUE(path_exists(resolved + "/neuf"));
    EXPECT_EQ(create_check(parent, "neuf"), Result<std::optional<std::string>>("existe"));
    // Journalled under the resolved folder, and undone there.
    const auto rows = created(made->operation_id, NewItemKind::Directory);
    ASSERT_EQ(rows.size(), 1u);
    // The path on record is the resolved one, so a later undo does not depend on where the link
    // points by then.
    EXPECT_EQ(rows[0].path, resolved + "/neuf");
    auto undone = undo(made->operation_id);
    ASSERT_TRUE(undone) << undone.error().detail;
    EXPECT_EQ(undone->restored, 1u);
    EXPECT_FALSE(path_exists(resolved + "/neuf"));
  }
  EXPECT_EQ(listing(elsewhere), std::vector<std::string>{"sous"});

  // Below the chosen folder a link is not followed: its name is taken, nothing is made through it.
  EXPECT_EQ(create_check(root_, "raccourci"), Result<std::optional<std::string>>("existe"));
  // Here the link is the requested name and not the parent, so both kinds find the name occupied.
  for (NewItemKind kind : kBothKinds)
    EXPECT_EQ(create("raccourci", kind), fail(EngineError::occupied(at("raccourci"))));
  EXPECT_EQ(listing(elsewhere), std::vector<std::string>{"sous"});
  EXPECT_EQ(listing(elsewhere + "/sous"), std::vector<std::string>{});
}

// Follows one creation through its whole life, for a file and for a folder: the result, the item
// on disk, the history entry, the recorded row, and then the undo that takes the item and its row
// away again.
TEST_F(CreateTest, ACreationIsAJournalledOperationThatUndoRemoves) {
  for (NewItemKind kind : kBothKinds) {
    SCOPED_TRACE(std::string(to_text(kind)));
    const std::string name = kind == NewItemKind::File ? "Nouveau fichier.txt" : "Nouveau dossier";
    auto result = create(name, kind);
    ASSERT_TRUE(result) << result.error().detail;
    EXPECT_EQ(result->operation_id.size(), 36u);
    // In the text form of a UUID the version digit stands at index 14, after eight digits, a
    // hyphen, four digits and a hyphen; 4 marks a random one.
    EXPECT_EQ(result->operation_id[14], '4');
    // The id differs from run to run, so it is copied from the result and the comparison bears on
    // the other fields.
    EXPECT_EQ(*result, (ExecutionResult{result->operation_id, 1, 0, 0, {}, false}));

    // Links are not followed, so the type read is that of the entry itself.
    auto info = platform::read_info(at(name), platform::Follow::No);
    ASSERT_TRUE(info);
    if (kind == NewItemKind::File) {
      EXPECT_TRUE(info->is_regular());
      EXPECT_EQ(info->size, 0u);
    } else {
      EXPECT_TRUE(info->is_directory());
      EXPECT_TRUE(listing(at(name)).empty());
    }

    const OperationSummary op = operation(result->operation_id);
    // The label takes the last part of the folder's path, Bureau, while location_path holds the
    // whole path.
    EXPECT_EQ(op.label, "Création dans Bureau");
    EXPECT_EQ(op.location_path, root_);
    EXPECT_EQ(op.status, OperationStatus::Completed);
    EXPECT_EQ(op.total, 1u);
    EXPECT_EQ(op.succeeded, 1u);
    EXPECT_EQ(op.failed, 0u);
    EXPECT_TRUE(op.undoable);
    const auto rows = created(op.id, kind);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].path, at(name));
    // Checked on its own first, because two empty identities would compare equal on the next line.
    ASSERT_TRUE(rows[0].ident);
    EXPECT_EQ(rows[0].ident, platform::file_identity(at(name)));
    const NewItemKind other = kind == NewItemKind::File ? NewItemKind::Directory : NewItemKind::File;
    EXPECT_TRUE(created(op.id, other).empty());

    auto undone = undo(op.id);
    ASSERT_TRUE(undone) << undone.error().detail;
    EXPECT_EQ(*undone, (UndoResult{op.id, 1, 0, 0, {}}));
    EXPECT_FALSE(path_exists(at(name)));
    // The row goes with the item, but the operation stays in the history with the status Undone.
    EXPECT_TRUE(created(op.id, kind).empty());
    EXPECT_EQ(operation(op.id).status, OperationStatus::Undone);
  }
  EXPECT_TRUE(listing(root_).empty());
}

// Undo removes an item only if it is still the one created and still empty. Each case breaks one
// of these conditions and expects the item to stay, with the message that fits.
TEST_F(CreateTest, AChangedOrReplacedItemIsLeftAndReported) {
  struct Case {
    std::string label;
    NewItemKind kind;
    // A plain function pointer suffices because the changes capture nothing; they return void
    // because the ASSERT macros need that.
    void (*change)(const std::string& path);
    bool replaced;  // another item now has the name (else the created one changed)
  };
  const Case cases[] = {
      {"file gets content", NewItemKind::File, [](const std::string& p) { write_file(p, "contenu"); }, false},
      {"folder gets an item", NewItemKind::Directory, [](const std::string& p) { write_file(p + "/dedans.txt", "d"); },
       false},
      {"file replaced by another file", NewItemKind::File,
       [](const std::string& p) {
         // The replacement is made while the created file still exists, so the two cannot share an
         // inode number; deleting first could let the new file reuse the old one.
         write_file(p + ".autre", "");
         ASSERT_EQ(std::rename((p + ".autre").c_str(), p.c_str()), 0);
       },
       true},
      {"folder replaced by another folder", NewItemKind::Directory,
       [](const std::string& p) {
         // Made before the old folder is removed, for the same reason as with the files above.
         ASSERT_EQ(::mkdir((p + ".autre").c_str(), 0755), 0);
         ASSERT_EQ(::rmdir(p.c_str()), 0);
         ASSERT_EQ(std::rename((p + ".autre").c_str(), p.c_str()), 0);
       },
       true},
      {"file replaced by a folder", NewItemKind::File,
       [](const std::string& p) {
         ASSERT_EQ(::unlink(p.c_str()), 0);
         make_dirs(p);
       },
       true},
      {"file replaced by a link to an empty file", NewItemKind::File,
       [](const std::string& p) {
         // The link leads to an empty regular file, so an undo that followed it would find
         // something that looks like an untouched creation.
         write_file(p + ".cible", "");
         ASSERT_EQ(::unlink(p.c_str()), 0);
         ASSERT_EQ(::symlink((p + ".cible").c_str(), p.c_str()), 0);
       },
       true},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The items are left in place by the refused undo, so each case needs a name of its own.
    const std::string name = "élément " + std::to_string(++i);
    auto result = create(name, c.kind);
    ASSERT_TRUE(result) << result.error().detail;
    c.change(at(name));
    // Taken after the change and before the undo: it identifies what the undo must leave alone,
    // not what was created.
    const auto identity = platform::file_identity(at(name));
    const auto now = platform::read_info(at(name), platform::Follow::No);
    const bool folder_now = now && now->is_directory();
    const std::vector<std::string> inside = folder_now ? listing(at(name)) : std::vector<std::string>{};

    auto undone = undo(result->operation_id);
    ASSERT_TRUE(undone) << undone.error().detail;
    const Msg expected = c.replaced ? replaced(name) : modified(name);
    // Nothing is restored, and the single message says why the item was kept.
    EXPECT_EQ(*undone, (UndoResult{result->operation_id, 0, 1, 0, {expected}}));
    // Left exactly as the user made it, and still on record for a later undo.
    EXPECT_TRUE(path_exists(at(name)));
    EXPECT_EQ(platform::file_identity(at(name)), identity);
    if (folder_now) {
      EXPECT_EQ(listing(at(name)), inside);
    }
    // Only this case has known contents; the replacing files are empty.
    if (c.kind == NewItemKind::File && !c.replaced) {
      EXPECT_EQ(read_file(at(name)), "contenu");
    }
    // The row is kept, unlike after a successful undo.
    EXPECT_EQ(created(result->operation_id, c.kind).size(), 1u);
    EXPECT_EQ(operation(result->operation_id).status, OperationStatus::Completed) << "nothing was restored";
  }
}

// Something takes the name after the checks have passed. The creation must then fail by itself and
// leave the newcomer untouched, whether that is a file, a folder or a link.
TEST_F(CreateTest, ANameTakenJustBeforeTheCreationIsNeverReplaced) {
  const std::string outside = home_.dir("dehors");
  struct Case {
    std::string label;
    NewItemKind kind;
    void (*take)(const std::string& path, const std::string& outside);
  };
  const Case cases[] = {
      {"file over a file", NewItemKind::File,
       [](const std::string& p, const std::string&) { write_file(p, "premier"); }},
      {"file over a folder", NewItemKind::File, [](const std::string& p, const std::string&) { make_dirs(p); }},
      {"folder over a file", NewItemKind::Directory,
       [](const std::string& p, const std::string&) { write_file(p, "premier"); }},
      {"folder over a folder", NewItemKind::Directory,
       [](const std::string& p, const std::string&) { write_file(p + "/dedans.txt", "premier"); }},
      // A link planted under the name must not lead the creation elsewhere.
      {"file over a dangling link", NewItemKind::File,
       [](const std::string& p, const std::string& o) { ASSERT_EQ(::symlink((o + "/cible").c_str(), p.c_str()), 0); }},
      {"folder over a dangling link", NewItemKind::Directory,
       [](const std::string& p, const std::string& o) { ASSERT_EQ(::symlink((o + "/cible").c_str(), p.c_str()), 0); }},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string name = "course " + std::to_string(++i);
    // The name is free at this point, so the refusal below can only come from what the hook does.
    ASSERT_EQ(create_check(root_, name), Result<std::optional<std::string>>(std::nullopt));
    std::optional<std::string> intruder;
    // The hook puts the other item in place and notes its identity, to be compared once the
    // creation has failed.
    auto result = create(name, c.kind, [&] {
      c.take(at(name), outside);
      intruder = platform::file_identity(at(name));
    });
    EXPECT_EQ(result, fail(EngineError::occupied(at(name))));
    // Also shows that the hook ran and that the name was really taken.
    ASSERT_TRUE(intruder);
    EXPECT_EQ(platform::file_identity(at(name)), intruder) << "the item that took the name is still there";
    // Contents can be read only where a file took the name; a folder or a link is covered by its
    // identity.
    if (const auto now = platform::read_info(at(name), platform::Follow::No); now && now->is_regular()) {
      EXPECT_EQ(read_file(at(name)), "premier");
    }
    // The planted links point to a missing name in this folder. A creation that followed one would
    // leave an item here.
    EXPECT_TRUE(listing(outside).empty()) << "nothing created through the link";
  }
  // One operation per attempt, each closed with its one failure and nothing to undo.
  const auto ops = operations();
  // Unlike a name refused by the checks, which leaves no trace, a creation that fails at the last
  // step has already opened its operation, so there is one for each case.
  EXPECT_EQ(ops.size(), std::size(cases));
  for (const OperationSummary& op : ops) {
    EXPECT_EQ(op.label, "Création dans Bureau");
    EXPECT_EQ(op.status, OperationStatus::Completed);
    EXPECT_EQ(op.total, 1u);
    EXPECT_EQ(op.succeeded, 0u);
    EXPECT_EQ(op.failed, 1u);
    EXPECT_FALSE(op.undoable);
    EXPECT_TRUE(created(op.id, NewItemKind::File).empty());
    EXPECT_TRUE(created(op.id, NewItemKind::Directory).empty());
  }
}

TEST_F(CreateTest, TheItemGoesIntoTheFolderCheckedEvenIfALinkTakesItsPlace) {
  // The folder named directly, and one reached through the person's own link (resolved
  // once: the swap then happens on the resolved folder).
  const std::string linked_target = home_.dir("disque/Bureau");
  ASSERT_EQ(::symlink(linked_target.c_str(), (home_.root() + "/Bureau lié").c_str()), 0);
  const std::pair<std::string, std::string> cases[] = {
      {root_, root_},
      {home_.root() + "/Bureau lié", linked_target},
  };
  // The index gives each round its own folder for the link to point to, so its emptiness is judged
  // for that round alone.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& [parent, resolved] = cases[i];
    SCOPED_TRACE(parent);
    const std::string elsewhere = home_.dir("ailleurs" + std::to_string(i));
    const std::string moved = resolved + " déplacé";
    auto result = create_item(*journal_, parent, "neuf.txt", NewItemKind::File, [&] {
      // The checked folder is moved aside and a link to another folder takes over its path.
      ASSERT_EQ(std::rename(resolved.c_str(), moved.c_str()), 0);
      ASSERT_EQ(::symlink(elsewhere.c_str(), resolved.c_str()), 0);
    });
    ASSERT_TRUE(result) << result.error().detail;
    EXPECT_TRUE(listing(elsewhere).empty()) << "the link's target got nothing";
    // The item lands in the folder that was checked, now under its new name. A creation that
    // looked the path up again would have gone through the link into the other folder.
    EXPECT_EQ(listing(moved), std::vector<std::string>{"neuf.txt"});
  }
}

// Covers the point where the item exists on disk but its row cannot be written. The call reports
// the journal error, the item stays, and the operation is not closed.
TEST_F(CreateTest, AJournalFailureAfterTheCreationLeavesTheOperationRunning) {
  {
    // A second connection to the same file. The trigger is stored in the database, so it also
    // stops the inserts made through journal_ after this connection has closed.
    auto db = sqlite::Database::open(journal_path_);
    ASSERT_TRUE(db);
    ASSERT_TRUE(
        db->execute("CREATE TRIGGER refuse_created BEFORE INSERT ON created_files "
                    "BEGIN SELECT RAISE(ABORT, 'refus'); END"));
  }
  auto result = create("neuf.txt", NewItemKind::File);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, ErrorKind::Db);
  // The creation is not rolled back: the file remains although the call failed.
  EXPECT_TRUE(path_exists(at("neuf.txt")));
  const auto ops = operations();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops.front().status, OperationStatus::Running) << "left for recovery to settle";
}

}  // namespace
}  // namespace clarova::create
