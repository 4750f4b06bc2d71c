// The journal itself: schema and migrations, each statement's round trip, two connections.
#include "engine/journal/journal.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/journal/sqlite.hpp"
#include "engine/platform/file_ops.hpp"
#include "support/printers.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

using testing::TempHome;

// A second, independent connection to inspect what the journal left on disk.
sqlite::Database inspect(const std::string& path) {
  // Opening also creates the file if it is missing. The tests of older layouts use this to lay
  // down a database before the journal first opens it, after making its folder.
  auto db = sqlite::Database::open(path);
  EXPECT_TRUE(db) << db.error().detail;
  return std::move(*db);
}

// Returns the first column of each row as text, so numbers come back as text too: version 1 reads
// as "1". A query with several values joins them into one column.
std::vector<std::string> texts(sqlite::Database& db, const char* sql) {
  auto statement = db.prepare(sql);
  EXPECT_TRUE(statement) << statement.error().detail;
  std::vector<std::string> out;
  while (true) {
    auto row = statement->step();
    EXPECT_TRUE(row) << row.error().detail;
    // A step has three outcomes: an error, a row, or the end of the rows. The first and the last
    // both end the loop, and an error has by then been recorded as a failure.
    if (!row || !*row) break;
    out.push_back(statement->column_text(0));
  }
  return out;
}

// For queries that give at least one row, such as COUNT(*). Only the first column of the first row
// is read.
std::int64_t integer(sqlite::Database& db, const char* sql) {
  auto statement = db.prepare(sql);
  EXPECT_TRUE(statement) << statement.error().detail;
  auto row = statement->step();
  EXPECT_TRUE(row && *row) << sql;
  return statement->column_int64(0);
}

// (name, type, notnull, default, pk) of each column in order.
using Column = std::tuple<std::string, std::string, int, std::string, int>;

std::vector<Column> columns(sqlite::Database& db, const std::string& table) {
  auto statement = db.prepare("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)");
  EXPECT_TRUE(statement);
  EXPECT_TRUE(statement->bind_text(1, table));
  std::vector<Column> out;
  while (true) {
    auto row = statement->step();
    EXPECT_TRUE(row);
    if (!row || !*row) break;
    // A column without a default has NULL there, which reads as an empty string. pk is the
    // position within the primary key, counted from 1, and 0 for columns outside it, so a key of
    // two columns gives 1 and 2.
    out.emplace_back(statement->column_text(0), statement->column_text(1), static_cast<int>(statement->column_int64(2)),
                     statement->column_text(3), static_cast<int>(statement->column_int64(4)));
  }
  return out;
}

std::size_t count_named(const std::vector<Column>& cols, const std::string& name) {
  std::size_t n = 0;
  // The comparison adds 1 for a match and 0 otherwise. A migration that ran twice would show up as
  // a count other than one.
  for (const Column& c : cols) n += std::get<0>(c) == name;
  return n;
}

// Unlike a fixture that opens the journal in SetUp, this one leaves it to the test, which can
// first put an old layout or a foreign file at the path, or open several connections.
class JournalTest : public ::testing::Test {
 protected:
  std::string journal_path() const { return home_.data_home() + "/ZEV Clarova/clarova.sqlite"; }
  Journal open_journal() {
    auto journal = Journal::open(journal_path());
    EXPECT_TRUE(journal) << journal.error().detail;
    return std::move(*journal);
  }

  TempHome home_;
};

TEST_F(JournalTest, FreshOpenCreatesFolderAndFullSchema) {
  // The folder must be missing at the start, otherwise its presence afterwards would not prove
  // that opening the journal creates it.
  ASSERT_FALSE(testing::path_exists(home_.data_home() + "/ZEV Clarova"));
  { Journal journal = open_journal(); }
  ASSERT_TRUE(testing::path_exists(journal_path()));

  sqlite::Database db = inspect(journal_path());
  EXPECT_EQ(columns(db, "schema_info"), (std::vector<Column>{{"version", "INTEGER", 1, "", 0}}));
  // The text primary key shows 0 for notnull because SQLite does not make a non-integer primary
  // key NOT NULL unless the table says so.
  EXPECT_EQ(columns(db, "operations"), (std::vector<Column>{
                                           {"id", "TEXT", 0, "", 1},
                                           {"label", "TEXT", 1, "", 0},
                                           {"location_path", "TEXT", 1, "", 0},
                                           {"status", "TEXT", 1, "", 0},
                                           {"started_ms", "INTEGER", 1, "", 0},
                                           {"finished_ms", "INTEGER", 0, "", 0},
                                           {"total", "INTEGER", 1, "0", 0},
                                           {"succeeded", "INTEGER", 1, "0", 0},
                                           {"failed", "INTEGER", 1, "0", 0},
                                           {"skipped", "INTEGER", 1, "0", 0},
                                           {"kind", "TEXT", 0, "", 0},
                                       }));
  EXPECT_EQ(columns(db, "moves"), (std::vector<Column>{
                                      {"id", "INTEGER", 0, "", 1},
                                      {"operation_id", "TEXT", 1, "", 0},
                                      {"source", "TEXT", 1, "", 0},
                                      {"destination", "TEXT", 1, "", 0},
                                      {"size", "INTEGER", 1, "0", 0},
                                      {"modified_ms", "INTEGER", 1, "0", 0},
                                      {"status", "TEXT", 1, "", 0},
                                      {"error", "TEXT", 0, "", 0},
                                      {"created_ms", "INTEGER", 1, "", 0},
                                      {"undone_ms", "INTEGER", 0, "", 0},
                                      {"ident", "TEXT", 0, "", 0},
                                      {"undo_left", "TEXT", 0, "", 0},
                                  }));
  EXPECT_EQ(columns(db, "settings"), (std::vector<Column>{{"key", "TEXT", 0, "", 1}, {"value", "TEXT", 1, "", 0}}));
  EXPECT_EQ(columns(db, "rules"),
            (std::vector<Column>{
                {"id", "TEXT", 0, "", 1}, {"payload", "TEXT", 1, "", 0}, {"updated_ms", "INTEGER", 1, "", 0}}));
  // Both tables of created items have the same shape, keyed by operation and path together. The
  // same path can therefore be recorded under two operations, but once under each.
  const std::vector<Column> created{
      {"operation_id", "TEXT", 1, "", 1}, {"path", "TEXT", 1, "", 2}, {"ident", "TEXT", 0, "", 0}};
  EXPECT_EQ(columns(db, "created_files"), created);
  EXPECT_EQ(columns(db, "created_dirs"), created);
  EXPECT_EQ(columns(db, "undo_runs"), (std::vector<Column>{{"operation_id", "TEXT", 0, "", 1},
                                                           {"started_ms", "INTEGER", 1, "", 0},
                                                           {"move_id", "INTEGER", 0, "", 0},
                                                           {"final_status", "TEXT", 0, "", 0}}));

  // Ordering by rowid lists the tables in the order they were created, so this checks the order as
  // well as the names. SQLite's internal tables are filtered out.
  EXPECT_EQ(texts(db,
                  "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                  "ORDER BY rowid"),
            (std::vector<std::string>{"schema_info", "operations", "moves", "settings", "rules", "created_files",
                                      "created_dirs", "undo_runs"}));
  // The name filter leaves out the indexes SQLite makes by itself for primary keys, which are
  // named sqlite_autoindex.
  EXPECT_EQ(texts(db,
                  "SELECT name || ':' || tbl_name FROM sqlite_master WHERE type = 'index' "
                  "AND name LIKE 'idx_%' ORDER BY name"),
            (std::vector<std::string>{"idx_moves_op:moves", "idx_moves_status:moves"}));
  EXPECT_EQ(texts(db, "SELECT name FROM pragma_index_info('idx_moves_op')"), std::vector<std::string>{"operation_id"});
  EXPECT_EQ(texts(db, "SELECT name FROM pragma_index_info('idx_moves_status')"), std::vector<std::string>{"status"});
  EXPECT_EQ(texts(db, "SELECT version FROM schema_info"), std::vector<std::string>{"1"});
  // Write-ahead logging is recorded in the database file, so this separate connection sees the
  // mode that the journal set.
  EXPECT_EQ(texts(db, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST_F(JournalTest, ReopeningChangesNothing) {
  { Journal journal = open_journal(); }
  { Journal journal = open_journal(); }
  sqlite::Database db = inspect(journal_path());
  // The version row is inserted when the schema is first created. A second open that inserted it
  // again would give 2 here.
  EXPECT_EQ(integer(db, "SELECT COUNT(*) FROM schema_info"), 1);
  EXPECT_EQ(count_named(columns(db, "created_dirs"), "ident"), 1u);
  EXPECT_EQ(count_named(columns(db, "created_files"), "ident"), 1u);
  EXPECT_EQ(count_named(columns(db, "moves"), "ident"), 1u);
  EXPECT_EQ(count_named(columns(db, "operations"), "kind"), 1u);
}

TEST_F(JournalTest, OldLayoutGainsIdentColumnsOnceAndKeepsRows) {
  testing::make_dirs(home_.data_home() + "/ZEV Clarova");
  {
    sqlite::Database old = inspect(journal_path());
    // These tables have the layout without the ident column, one row to preserve, and a version
    // the current code would not write. The other tables are missing and have to be added by the
    // open.
    ASSERT_TRUE(old.execute(
        "CREATE TABLE created_files (operation_id TEXT NOT NULL, path TEXT NOT NULL, PRIMARY KEY (operation_id, path));"
        "CREATE TABLE created_dirs (operation_id TEXT NOT NULL, path TEXT NOT NULL, PRIMARY KEY (operation_id, path));"
        "INSERT INTO created_dirs VALUES ('op', '/home/ana/Bureau/Images');"
        "CREATE TABLE schema_info (version INTEGER NOT NULL);"
        "INSERT INTO schema_info VALUES (7);"));
  }
  {
    Journal journal = open_journal();
    auto dirs = journal.created_dirs_of("op");
    ASSERT_TRUE(dirs);
    // The row from before the migration survives, and its new column is NULL, which reads as no
    // ident.
    EXPECT_EQ(*dirs, (std::vector<CreatedItem>{{"/home/ana/Bureau/Images", std::nullopt}}));
  }
  { Journal again = open_journal(); }

  sqlite::Database db = inspect(journal_path());
  for (const char* table : {"created_dirs", "created_files"}) {
    const auto cols = columns(db, table);
    // Three columns after two opens means that ident was added once. It comes last because SQLite
    // appends an added column at the end of the table.
    ASSERT_EQ(cols.size(), 3u) << table;
    EXPECT_EQ(cols[2], (Column{"ident", "TEXT", 0, "", 0})) << table;
  }
  // An existing version is neither compared nor changed.
  EXPECT_EQ(texts(db, "SELECT version FROM schema_info"), std::vector<std::string>{"7"});
  // The record of undos under way is added once, empty.
  EXPECT_EQ(integer(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'undo_runs'"), 1);
  EXPECT_EQ(integer(db, "SELECT COUNT(*) FROM undo_runs"), 0);
}

TEST_F(JournalTest, UndoRunsAreRecordedFromStartToEnd) {
  Journal journal = open_journal();
  auto none = journal.undo_runs();
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());

  // op-2 is recorded first but has the later start time, so the listing below, with op-1 in front,
  // cannot simply follow the order of insertion.
  ASSERT_TRUE(journal.begin_undo_run("op-2", 20));
  ASSERT_TRUE(journal.begin_undo_run("op-1", 10));
  // One undo at a time per operation.
  EXPECT_FALSE(journal.begin_undo_run("op-1", 30));
  // Each of the two setters is applied to a different operation, so the expected list also shows
  // that neither touches the other operation's run.
  ASSERT_TRUE(journal.set_undo_move("op-1", 7));
  ASSERT_TRUE(journal.set_undo_final_status("op-2", OperationStatus::PartiallyUndone));
  auto runs = journal.undo_runs();
  ASSERT_TRUE(runs);
  EXPECT_EQ(*runs, (std::vector<UndoRun>{{"op-1", 7, std::nullopt},
                                         {"op-2", std::nullopt, OperationStatus::PartiallyUndone}}));

  ASSERT_TRUE(journal.clear_undo_move("op-1"));
  runs = journal.undo_runs();
  ASSERT_TRUE(runs);
  // Clearing the move keeps the run itself: the undo is still under way, but no move is being put
  // back at that moment.
  EXPECT_EQ(runs->front(), (UndoRun{"op-1", std::nullopt, std::nullopt}));

  // Ending a run removes its row and leaves the other operation's run, final status included, as
  // it was.
  ASSERT_TRUE(journal.end_undo_run("op-1"));
  runs = journal.undo_runs();
  ASSERT_TRUE(runs);
  EXPECT_EQ(*runs, (std::vector<UndoRun>{{"op-2", std::nullopt, OperationStatus::PartiallyUndone}}));
}

// A journal written before operations recorded their kind: the column is added once, its
// rows keep NULL and the history tells their kind by their label, while new rows carry
// theirs (a quarantine is labelled like a tidying, and only its column tells it apart).
TEST_F(JournalTest, OldOperationsGainTheKindColumnOnceAndAreToldByTheirLabel) {
  testing::make_dirs(home_.data_home() + "/ZEV Clarova");
  {
    sqlite::Database old = inspect(journal_path());
    // The table has no kind column, and each label starts with a different word except for "t" and
    // "x", both tidyings. The label of "x" is the bare word, to show that nothing needs to follow
    // it.
    ASSERT_TRUE(old.execute(
        "CREATE TABLE operations (id TEXT PRIMARY KEY, label TEXT NOT NULL, location_path TEXT NOT NULL, "
        "status TEXT NOT NULL, started_ms INTEGER NOT NULL, finished_ms INTEGER, total INTEGER NOT NULL DEFAULT 0, "
        "succeeded INTEGER NOT NULL DEFAULT 0, failed INTEGER NOT NULL DEFAULT 0, skipped INTEGER NOT NULL DEFAULT 0);"
        "INSERT INTO operations (id, label, location_path, status, started_ms) VALUES "
        "('t', 'Rangement de Bureau', '/home/ana/Bureau', 'completed', 1),"
        "('s', 'Envoi vers Factures', '/home/ana/Factures', 'completed', 2),"
        "('r', 'Renommage dans Photos', '/home/ana/Photos', 'completed', 3),"
        "('c', 'Création dans Projets', '/home/ana/Projets', 'completed', 4),"
        "('x', 'Rangement', '/home/ana', 'completed', 5);"));
  }
  {
    Journal journal = open_journal();
    // The label and location are the same as those of "t", so if the kind were taken from the
    // label, this operation would be listed as a tidying.
    ASSERT_TRUE(
        journal.insert_operation("q", "Rangement de Bureau", "/home/ana/Bureau", 6, 1, OperationKind::Quarantine));
  }
  { Journal again = open_journal(); }

  sqlite::Database db = inspect(journal_path());
  EXPECT_EQ(count_named(columns(db, "operations"), "kind"), 1u);
  // Joining text with NULL gives NULL in SQL, hence the COALESCE. The old rows must keep NULL: the
  // migration does not write the kind guessed from the label.
  EXPECT_EQ(texts(db, "SELECT id || ':' || COALESCE(kind, 'NULL') FROM operations ORDER BY started_ms"),
            (std::vector<std::string>{"t:NULL", "s:NULL", "r:NULL", "c:NULL", "x:NULL", "q:quarantaine"}));

  Journal journal = open_journal();
  auto listed = journal.history(10);
  ASSERT_TRUE(listed);
  std::vector<std::pair<std::string, OperationKind>> kinds;
  for (const OperationSummary& op : *listed) kinds.emplace_back(op.id, op.kind);
  // The newest comes first, so the list runs from "q", started at 6, down to "t", started at 1.
  // The old rows get their kind from the label while the list is being read.
  EXPECT_EQ(kinds, (std::vector<std::pair<std::string, OperationKind>>{{"q", OperationKind::Quarantine},
                                                                       {"x", OperationKind::Tidying},
                                                                       {"c", OperationKind::Creation},
                                                                       {"r", OperationKind::Rename},
                                                                       {"s", OperationKind::Send},
                                                                       {"t", OperationKind::Tidying}}));
  // A stored text that names no kind is told by the label too.
  ASSERT_TRUE(db.execute("UPDATE operations SET kind = 'inconnu' WHERE id = 's'"));
  listed = journal.history(10);
  ASSERT_TRUE(listed);
  // Index 4 is "s": q, x, c and r started later and come before it. The unknown text "inconnu"
  // does not hide the kind that its label gives.
  EXPECT_EQ((*listed)[4].kind, OperationKind::Send);
  EXPECT_EQ(to_json((*listed)[4])["kind"], "envoi");
}

TEST_F(JournalTest, FileThatIsNotADatabaseFailsAndStaysUnchanged) {
  // 131 is odd, so each run of 256 bytes holds every byte value once, zero included: the pattern
  // starts 7, 138, 13. The zero bytes make sure the content is handled by length and not as a C
  // string.
  const std::string bytes_4k = [] {
    std::string s;
    for (int i = 0; i < 4096; ++i) s.push_back(static_cast<char>((i * 131 + 7) % 256));
    return s;
  }();
  // The sizes run from a single byte, far less than SQLite's 100-byte header, through 200 bytes,
  // which is more than that header, to 4096 bytes.
  const std::string cases[] = {
      "x",
      "Ceci est une liste de courses, pas un journal.\n",
      std::string(200, 'A'),
      bytes_4k,
  };
  for (const std::string& content : cases) {
    testing::write_file(journal_path(), content);
    auto journal = Journal::open(journal_path());
    ASSERT_FALSE(journal) << content.size();
    EXPECT_EQ(journal.error().kind, ErrorKind::Db);
    EXPECT_FALSE(journal.error().detail.empty());
    // The file may be a document that belongs to the user, so a refused open must leave it byte
    // for byte as it was and leave no side files next to it.
    EXPECT_EQ(testing::read_file(journal_path()), content);
    for (const char* suffix : {"-wal", "-shm", "-journal"})
      EXPECT_FALSE(testing::path_exists(journal_path() + suffix)) << suffix;
  }
}

TEST_F(JournalTest, ParentThatCannotBeCreatedIsTheFileSystemError) {
  // An ordinary file stands where a folder is needed, so the parent folder cannot be created.
  const std::string blocker = home_.root() + "/bloque";
  testing::write_file(blocker, "un fichier, pas un dossier");
  const std::string path = blocker + "/ZEV Clarova/clarova.sqlite";

  auto journal = Journal::open(path);
  ASSERT_FALSE(journal);
  // The expected error is obtained by making the same call directly, so the test does not depend
  // on the platform's wording. Opening must pass that error on as it is instead of turning it into
  // a database error.
  const auto expected = platform::make_directories(blocker + "/ZEV Clarova");
  ASSERT_FALSE(expected);
  EXPECT_EQ(journal.error(), expected.error());
  EXPECT_NE(journal.error().kind, ErrorKind::Db);
  EXPECT_EQ(testing::read_file(blocker), "un fichier, pas un dossier");
}

TEST_F(JournalTest, EmptyPathIsRefused) {
  auto journal = Journal::open("");
  ASSERT_FALSE(journal);
  // The refusal is reported as a database error, unlike a parent folder that cannot be created,
  // which keeps the file system's own error.
  EXPECT_EQ(journal.error().kind, ErrorKind::Db);
}

TEST_F(JournalTest, ExecutionStatementsRoundTrip) {
  Journal journal = open_journal();
  ASSERT_TRUE(journal.insert_operation("op-1", "Rangement de Bureau", "/home/ana/Bureau", 1000, 3));

  // The three moves take different paths below: the first is done, the second fails and the third
  // stays pending. Their sizes and creation times differ, so a mix-up between rows would be
  // noticed.
  auto first = journal.insert_move("op-1", "/b/a.pdf", "/b/PDF/a.pdf", 12, 500, 1001);
  auto second = journal.insert_move("op-1", "/b/c.jpg", "/b/Images/c.jpg", 34, 0, 1002);
  auto third = journal.insert_move("op-1", "/b/d.txt", "/b/Documents/d.txt", 56, 0, 1003);
  ASSERT_TRUE(first && second && third);
  EXPECT_LT(*first, *second);
  EXPECT_LT(*second, *third);

  // An operation is running as soon as it is inserted, without a separate call to start it.
  auto running = journal.running_operation_ids();
  ASSERT_TRUE(running);
  EXPECT_EQ(*running, std::vector<std::string>{"op-1"});

  // The final destination replaces the planned one, as when the name was already taken and the
  // file became "a (2).pdf". An undo needs the place where the file really is. The second call
  // changes the status and the error but not the destination.
  ASSERT_TRUE(journal.update_move(*first, MoveStatus::Done, "/b/PDF/a (2).pdf", std::nullopt));
  ASSERT_TRUE(journal.update_move_status(*second, MoveStatus::Failed, std::string("disque plein")));

  auto pending = journal.pending_moves_of("op-1");
  ASSERT_TRUE(pending);
  // Just the third move is left, with its planned destination and size.
  EXPECT_EQ(*pending, (std::vector<PendingMove>{{*third, "/b/d.txt", "/b/Documents/d.txt", 56}}));

  auto moves = journal.moves_of("op-1");
  ASSERT_TRUE(moves);
  EXPECT_EQ(*moves, (std::vector<MoveRecord>{
                        {*first, "op-1", "/b/a.pdf", "/b/PDF/a (2).pdf", 12, MoveStatus::Done, std::nullopt, 1001, 500,
                         std::nullopt, std::nullopt},
                        {*second, "op-1", "/b/c.jpg", "/b/Images/c.jpg", 34, MoveStatus::Failed, "disque plein", 1002,
                         0, std::nullopt, std::nullopt},
                        {*third, "op-1", "/b/d.txt", "/b/Documents/d.txt", 56, MoveStatus::Pending, std::nullopt, 1003,
                         0, std::nullopt, std::nullopt},
                    }));

  // A status that no move has is counted as 0, not reported as an error.
  for (auto [status, n] : {std::pair{MoveStatus::Done, 1u},
                           {MoveStatus::Failed, 1u},
                           {MoveStatus::Skipped, 0u},
                           {MoveStatus::Pending, 1u}}) {
    auto counted = journal.count_moves("op-1", status);
    ASSERT_TRUE(counted);
    EXPECT_EQ(*counted, n) << to_text(status);
  }

  // Interrupting stores the end time and the three counters, and takes the operation off the
  // running list. That list is read again below and must be empty.
  ASSERT_TRUE(journal.mark_interrupted("op-1", 2000, 1, 1, 0));
  running = journal.running_operation_ids();
  ASSERT_TRUE(running);
  EXPECT_TRUE(running->empty());

  ASSERT_TRUE(journal.mark_move_undone(*first, 3000));
  // Setting the status leaves the rest of the row alone: the end time 2000 and the counters 1, 1
  // and 0 written by the interruption are still there in the query that follows.
  ASSERT_TRUE(journal.set_operation_status("op-1", OperationStatus::PartiallyUndone));

  sqlite::Database db = inspect(journal_path());
  // The columns are joined into one text so that a single comparison covers the row. A NULL in any
  // of them would turn the whole text into NULL and fail the test.
  EXPECT_EQ(texts(db,
                  "SELECT status || ' ' || finished_ms || ' ' || total || ' ' || succeeded || ' ' || failed || "
                  "' ' || skipped || ' ' || label || ' ' || location_path FROM operations"),
            std::vector<std::string>{"partially-undone 2000 3 1 1 0 Rangement de Bureau /home/ana/Bureau"});
  EXPECT_EQ(texts(db, "SELECT status || ' ' || undone_ms || ' ' || modified_ms FROM moves ORDER BY id LIMIT 1"),
            std::vector<std::string>{"undone 3000 500"});

  // Finishing overwrites the end time and the counters written earlier. "201" is three digits side
  // by side: 2 succeeded, 0 failed, 1 skipped.
  ASSERT_TRUE(journal.finish_operation("op-1", OperationStatus::Completed, 4000, 2, 0, 1));
  EXPECT_EQ(texts(db, "SELECT status || ' ' || finished_ms || ' ' || succeeded || failed || skipped FROM operations"),
            std::vector<std::string>{"completed 4000 201"});
}

// The look-up of one operation answers exactly what the history lists for it, the
// undoable flag and the kind included, and nothing for an id the journal never saw.
TEST_F(JournalTest, OneOperationIsLookedUpByItsIdAlone) {
  Journal journal = open_journal();
  ASSERT_TRUE(journal.insert_operation("op-1", "Rangement de Bureau", "/b", 1000, 2, OperationKind::Tidying));
  // The id starts with "op-1", so a look-up by prefix could confuse the two operations. No kind is
  // given here, and the created file recorded further down makes this operation undoable without
  // any move.
  ASSERT_TRUE(journal.insert_operation("op-10", "Création dans b", "/b", 2000, 1));
  ASSERT_TRUE(journal.insert_operation("op-2", "Renommage dans b", "/b", 3000, 1, OperationKind::Rename));
  auto moved = journal.insert_move("op-1", "/b/a.pdf", "/b/PDF/a.pdf", 12, 0, 1001);
  ASSERT_TRUE(moved);
  ASSERT_TRUE(journal.update_move(*moved, MoveStatus::Done, "/b/PDF/a.pdf", std::nullopt));
  ASSERT_TRUE(journal.finish_operation("op-1", OperationStatus::Completed, 1500, 1, 0, 1));
  ASSERT_TRUE(journal.insert_created_file("op-10", "/b/nouveau.txt", std::nullopt));

  auto listed = journal.history(10);
  ASSERT_TRUE(listed);
  ASSERT_EQ(listed->size(), 3u);
  // The three operations differ in what they hold: a done move, a created file, or nothing.
  // Comparing whole summaries makes sure that the look-up and the listing work out the flag and
  // the kind in the same way.
  for (const OperationSummary& summary : *listed) {
    SCOPED_TRACE(summary.id);
    auto found = journal.operation(summary.id);
    ASSERT_TRUE(found) << found.error().detail;
    EXPECT_EQ(*found, summary);
  }
  auto first = journal.operation("op-1");
  ASSERT_TRUE(first && *first);
  EXPECT_TRUE((*first)->undoable);
  EXPECT_EQ((*first)->status, OperationStatus::Completed);

  // These cover a missing id, a bare prefix, another case, a trailing space and an SQL wildcard.
  // The id has to match exactly, and an unknown one is a successful read with no operation, not an
  // error.
  for (const char* unknown : {"op-3", "op-", "OP-1", "op-1 ", "%"}) {
    auto missing = journal.operation(unknown);
    ASSERT_TRUE(missing) << missing.error().detail;
    EXPECT_EQ(*missing, std::nullopt) << unknown;
  }
}

TEST_F(JournalTest, StatementFailuresAreDbAndLeaveTheConnectionUsable) {
  Journal journal = open_journal();
  ASSERT_TRUE(journal.insert_operation("op", "l", "/p", 1, 0));

  auto duplicate = journal.insert_operation("op", "l", "/p", 2, 0);
  ASSERT_FALSE(duplicate);
  EXPECT_EQ(duplicate.error().kind, ErrorKind::Db);
  // The detail carries SQLite's own message, which names the constraint that was broken.
  EXPECT_NE(duplicate.error().detail.find("UNIQUE"), std::string::npos) << duplicate.error().detail;

  // Foreign keys are enforced: a move needs its operation.
  auto orphan = journal.insert_move("inconnue", "/a", "/b", 0, 0, 1);
  ASSERT_FALSE(orphan);
  // SQLite checks foreign keys only on connections where they are enabled, so this also shows that
  // opening the journal enables them.
  EXPECT_EQ(orphan.error().kind, ErrorKind::Db);

  // The same cached statements work again afterwards.
  EXPECT_TRUE(journal.insert_operation("op-2", "l", "/p", 3, 0));
  // This move is accepted because "op-2" now exists, using the same values that were refused for
  // the unknown operation.
  EXPECT_TRUE(journal.insert_move("op-2", "/a", "/b", 0, 0, 1));
}

TEST_F(JournalTest, CreatedItemsInsertOnceAndDelete) {
  Journal journal = open_journal();
  // No operation "op" was inserted, and the row is accepted all the same: created items, unlike
  // moves, are not tied to the operations table by a foreign key.
  ASSERT_TRUE(journal.insert_created_dir("op", "/b/Images", std::string("u:1:2:3")));
  // Recording the same folder again succeeds but keeps the first ident, "u:1:2:3", as the list
  // below shows. Callers therefore need not check whether a folder is already recorded.
  ASSERT_TRUE(journal.insert_created_dir("op", "/b/Images", std::string("u:9:9:9")));  // ignored
  ASSERT_TRUE(journal.insert_created_dir("op", "/b/PDF", std::nullopt));
  ASSERT_TRUE(journal.insert_created_file("op", "/b/note.txt", std::string("u:4:5:6")));

  auto dirs = journal.created_dirs_of("op");
  ASSERT_TRUE(dirs);
  EXPECT_EQ(*dirs, (std::vector<CreatedItem>{{"/b/Images", "u:1:2:3"}, {"/b/PDF", std::nullopt}}));
  auto files = journal.created_files_of("op");
  ASSERT_TRUE(files);
  EXPECT_EQ(*files, (std::vector<CreatedItem>{{"/b/note.txt", "u:4:5:6"}}));

  // Deletion is by operation and path, without the ident. The other folder of the same operation
  // must stay.
  ASSERT_TRUE(journal.delete_created_dir("op", "/b/Images"));
  ASSERT_TRUE(journal.delete_created_file("op", "/b/note.txt"));
  dirs = journal.created_dirs_of("op");
  files = journal.created_files_of("op");
  ASSERT_TRUE(dirs && files);
  EXPECT_EQ(*dirs, (std::vector<CreatedItem>{{"/b/PDF", std::nullopt}}));
  EXPECT_TRUE(files->empty());
  auto other = journal.created_dirs_of("autre");
  ASSERT_TRUE(other);
  EXPECT_TRUE(other->empty());
}

TEST_F(JournalTest, SettingsAreStoredVerbatimAndOverwritten) {
  Journal journal = open_journal();
  // A missing setting is a successful read with no value, which callers can tell apart from a
  // failed read.
  auto absent = journal.get_setting("langue");
  ASSERT_TRUE(absent);
  EXPECT_FALSE(*absent);

  ASSERT_TRUE(journal.set_setting("langue", "fr"));
  ASSERT_TRUE(journal.set_setting("langue", "es"));
  // The quote, the closing bracket and the comment marks would break the statement if the value
  // were pasted into the SQL text. The accented letters check that the text comes back unchanged.
  const std::string tricky = "it's '); DROP TABLE settings; -- « été »";
  ASSERT_TRUE(journal.set_setting("autre", tricky));

  auto langue = journal.get_setting("langue");
  auto autre = journal.get_setting("autre");
  ASSERT_TRUE(langue && autre);
  EXPECT_EQ(*langue, std::optional<std::string>("es"));
  EXPECT_EQ(*autre, std::optional<std::string>(tricky));

  sqlite::Database db = inspect(journal_path());
  // Two rows remain after three writes, because the second value of "langue" replaced the first.
  // The count also shows that the settings table is still there after the tricky value.
  EXPECT_EQ(integer(db, "SELECT COUNT(*) FROM settings"), 2);
}

TEST_F(JournalTest, TwoConnectionsWritingAtOnceBothSucceed) {
  { Journal create = open_journal(); }
  // The journal is opened once before the threads start, so the schema already exists and the
  // threads compete over rows, not over its creation.
  constexpr int kMovesPerWriter = 150;
  // Each thread opens its own connection and writes to its own list of failures, so the threads
  // share no object that would need a lock. The failures are checked on the main thread after both
  // have finished.
  auto writer = [&](std::string id, std::vector<std::string>* failures) {
    auto journal = Journal::open(journal_path());
    if (!journal) {
      failures->push_back(journal.error().detail);
      return;
    }
    if (auto s = journal->insert_operation(id, "Rangement", "/p", 1, kMovesPerWriter); !s) {
      failures->push_back(s.error().detail);
      return;
    }
    for (int i = 0; i < kMovesPerWriter; ++i) {
      auto move = journal->insert_move(id, "/p/" + std::to_string(i), "/p/D/" + std::to_string(i), 1, 0, i);
      if (!move) {
        failures->push_back(move.error().detail);
        // A failed insertion leaves no id to update, so the loop goes on to the next move and the
        // error stays in the list.
        continue;
      }
      if (auto s = journal->update_move(*move, MoveStatus::Done, "/p/D/" + std::to_string(i), std::nullopt); !s)
        failures->push_back(s.error().detail);
      // Reading between two writes checks that a connection can switch from reading back to
      // writing while the other thread is busy with the same file.
      if (auto h = journal->history(5); !h) failures->push_back(h.error().detail);
    }
    if (auto s = journal->finish_operation(id, OperationStatus::Completed, 2, kMovesPerWriter, 0, 0); !s)
      failures->push_back(s.error().detail);
  };
  std::vector<std::string> failures_a, failures_b;
  std::thread a(writer, "op-a", &failures_a);
  std::thread b(writer, "op-b", &failures_b);
  a.join();
  b.join();
  // The first failure is read only when the check fails, that is when the list is not empty,
  // because gtest evaluates the message only then.
  EXPECT_TRUE(failures_a.empty()) << failures_a.front();
  EXPECT_TRUE(failures_b.empty()) << failures_b.front();

  // A connection opened before the writes sees them afterwards.
  Journal reader = open_journal();
  auto stats = reader.statistics();
  ASSERT_TRUE(stats);
  // Two writers with 150 done moves each give 300, so a write that was lost without an error would
  // still be noticed here.
  EXPECT_EQ(stats->files_sorted, 2u * kMovesPerWriter);
  EXPECT_EQ(stats->operations, 2u);
}

TEST_F(JournalTest, ReadsSeeLaterWritesOfAnotherConnection) {
  Journal first = open_journal();
  Journal second = open_journal();
  auto before = first.get_setting("k");
  ASSERT_TRUE(before);
  EXPECT_FALSE(*before);
  // Both reads are run once before the other connection writes. In write-ahead mode an unfinished
  // read keeps its old view of the data, so a statement left open here would hide the new rows
  // from the reads below.
  auto history = first.history(10);
  ASSERT_TRUE(history);

  ASSERT_TRUE(second.set_setting("k", "v"));
  ASSERT_TRUE(second.insert_operation("op", "l", "/p", 1, 0));

  auto after = first.get_setting("k");
  ASSERT_TRUE(after);
  // The same connection sees the new value without being reopened, so nothing from the earlier
  // empty answer was kept.
  EXPECT_EQ(*after, std::optional<std::string>("v"));
  history = first.history(10);
  ASSERT_TRUE(history);
  EXPECT_EQ(history->size(), 1u);
  // And the first connection can still write after its reads.
  EXPECT_TRUE(first.set_setting("k", "w"));
}

}  // namespace
}  // namespace clarova
