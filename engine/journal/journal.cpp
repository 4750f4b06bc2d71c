// The journal's schema and migrations, and one statement per method on its tables.
#include "engine/journal/journal.hpp"

#include <cctype>

#include <limits>
#include <utility>

#include "engine/platform/file_ops.hpp"

namespace clarova {

namespace {

// Tables and indexes as first created; `ident` columns come from the migration below,
// so that old and new journals end up with the same layout.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS schema_info (
  version INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS operations (
  id TEXT PRIMARY KEY,
  label TEXT NOT NULL,
  location_path TEXT NOT NULL,
  status TEXT NOT NULL,
  started_ms INTEGER NOT NULL,
  finished_ms INTEGER,
  total INTEGER NOT NULL DEFAULT 0,
  succeeded INTEGER NOT NULL DEFAULT 0,
  failed INTEGER NOT NULL DEFAULT 0,
  skipped INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS moves (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  operation_id TEXT NOT NULL REFERENCES operations(id) ON DELETE CASCADE,
  source TEXT NOT NULL,
  destination TEXT NOT NULL,
  size INTEGER NOT NULL DEFAULT 0,
  modified_ms INTEGER NOT NULL DEFAULT 0,
  status TEXT NOT NULL,
  error TEXT,
  created_ms INTEGER NOT NULL,
  undone_ms INTEGER
);
CREATE INDEX IF NOT EXISTS idx_moves_op ON moves(operation_id);
CREATE INDEX IF NOT EXISTS idx_moves_status ON moves(status);
CREATE TABLE IF NOT EXISTS settings (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS rules (
  id TEXT PRIMARY KEY,
  payload TEXT NOT NULL,
  updated_ms INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS created_files (
  operation_id TEXT NOT NULL,
  path TEXT NOT NULL,
  PRIMARY KEY (operation_id, path)
);
CREATE TABLE IF NOT EXISTS created_dirs (
  operation_id TEXT NOT NULL,
  path TEXT NOT NULL,
  PRIMARY KEY (operation_id, path)
);
)sql";

// The `ident` column, added to each table that lacks it, in this order.
struct IdentMigration {
  const char* probe;
  // The added column is nullable and has no default, so rows already in the table read as NULL.
  const char* add_column;
};
// CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so adding a column to kSchema
// would not reach older journals. These statements need the tables to exist and therefore run
// after kSchema.
constexpr IdentMigration kIdentMigrations[] = {
    {"SELECT 1 FROM pragma_table_info('created_dirs') WHERE name = 'ident'",
     "ALTER TABLE created_dirs ADD COLUMN ident TEXT"},
    {"SELECT 1 FROM pragma_table_info('created_files') WHERE name = 'ident'",
     "ALTER TABLE created_files ADD COLUMN ident TEXT"},
    {"SELECT 1 FROM pragma_table_info('moves') WHERE name = 'ident'", "ALTER TABLE moves ADD COLUMN ident TEXT"},
};

// The `kind` of each operation (operation_kind.hpp), added the same way to a journal
// written before operations recorded it. Older rows keep NULL and are told by their label.
constexpr IdentMigration kOperationKindMigration = {
    "SELECT 1 FROM pragma_table_info('operations') WHERE name = 'kind'",
    "ALTER TABLE operations ADD COLUMN kind TEXT",
};

// The record of undos under way, added to a journal that lacks it: one row per undo from
// its start to its end, naming the move it is taking back, so that an undo cut short is
// settled at the next start. No foreign key, like the created items.
constexpr const char* kUndoRunsTable = R"sql(
CREATE TABLE IF NOT EXISTS undo_runs (
  operation_id TEXT PRIMARY KEY,
  started_ms INTEGER NOT NULL,
  move_id INTEGER,
  final_status TEXT
)
)sql";

// Inserted only when schema_info is empty; opening checks that a row exists and does not compare
// its value.
constexpr std::int64_t kSchemaVersion = 1;
// Five seconds during which a statement waits for another connection's lock before it fails as
// busy.
constexpr int kBusyTimeoutMs = 5000;

// The folder part of `path`, or nullopt when it names no folder.
std::optional<std::string> parent_folder(const std::string& path) {
  // Purely textual: "/a/b.db" gives "/a", "/b.db" gives "/", and "b.db" gives nullopt.
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return std::nullopt;
  if (slash == 0) return std::string("/");
  return path.substr(0, slash);
}

// Counts and sizes are unsigned in records and signed 64-bit in the database.
std::int64_t to_stored(std::uint64_t value) {
  // Clamping keeps an oversized value at the largest signed one. A bare cast of 2^63 would turn
  // negative, and from_stored would then read it back as 0.
  constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  return static_cast<std::int64_t>(value > max ? max : value);
}

// A negative integer in the database reads as 0; cast directly, -1 would become
// 18446744073709551615.
std::uint64_t from_stored(std::int64_t value) { return value < 0 ? 0 : static_cast<std::uint64_t>(value); }

// The kind recorded with an operation; a row written before kinds were recorded (NULL),
// or holding a text that names none, is told by its label.
OperationKind stored_kind(const std::optional<std::string>& stored, std::string_view label) {
  // An unrecognised text falls through to the label just as NULL does, so a kind is always
  // answered and the history never fails on this column.
  if (stored) {
    if (auto kind = operation_kind_of(*stored)) return *kind;
  }
  return kind_of_label(label);
}

// These overloads pick the SQLite type from the C++ type. An unsigned 64-bit value would convert
// silently to the signed overload and wrap above 2^63-1, which is why counts and sizes go through
// to_stored first.
Status bind_one(sqlite::Statement& s, int index, std::string_view value) { return s.bind_text(index, value); }
Status bind_one(sqlite::Statement& s, int index, std::int64_t value) { return s.bind_int64(index, value); }
Status bind_one(sqlite::Statement& s, int index, const std::optional<std::string>& value) {
  return s.bind_optional_text(index, value);
}

// Binds the values to ?1, ?2, ... in order.
template <class... Values>
Status bind_all(sqlite::Statement& statement, const Values&... values) {
  // A statement without parameters expands the fold below to nothing, which leaves the index
  // unused.
  [[maybe_unused]] int index = 0;
  // Starts as success. The fold runs left to right, and after a failure the remaining terms only
  // carry that failure along without binding, so the caller gets the first error. With three
  // values, ?1, ?2 and ?3 are bound in turn.
  Status status;
  ((status = status ? bind_one(statement, ++index, values) : status), ...);
  return status;
}

// Runs a statement that returns no rows, with `values` bound in order.
template <class... Values>
Status run(sqlite::Database& db, std::string_view sql, const Values&... values) {
  // Callers pass fixed SQL texts and put what varies into bound values, so the same text can serve
  // again from the cache and no value is ever spliced into the SQL.
  auto statement = db.cached(sql);
  if (!statement) return fail(statement.error());
  if (auto bound = bind_all(**statement, values...); !bound) return bound;
  return (*statement)->run();
}

// Runs a query with `values` bound, reading each row with `read_row(statement)`.
template <class Row, class ReadRow, class... Values>
Result<std::vector<Row>> query(sqlite::Database& db, std::string_view sql, ReadRow read_row,
                               const Values&... values) {
  // As in run, the statement comes from the connection's cache, so read_row should not start
  // another query with the same SQL text while this one is being stepped.
  auto statement = db.cached(sql);
  if (!statement) return fail(statement.error());
  if (auto bound = bind_all(**statement, values...); !bound) return fail(bound.error());
  std::vector<Row> rows;
  // Leaves in one of two ways: step answers false after the last row and the full list is
  // returned, or step fails and the rows read so far are dropped. Callers never receive a partial
  // list.
  for (;;) {
    auto has_row = (*statement)->step();
    if (!has_row) return fail(has_row.error());
    if (!*has_row) return rows;
    // The row must own its data: SQLite's column values are valid only until the next step.
    rows.push_back(read_row(**statement));
  }
}

// Runs a query returning one integer in one row, with `values` bound.
template <class... Values>
Result<std::int64_t> single_integer(sqlite::Database& db, std::string_view sql, const Values&... values) {
  // Reads column 0 only, so the query has to put its number first.
  auto rows = query<std::int64_t>(
      db, sql, [](const sqlite::Statement& s) { return s.column_int64(0); }, values...);
  if (!rows) return fail(rows.error());
  // An aggregate such as COUNT gives one row even over an empty table. No row at all therefore
  // counts as a database error and not as zero.
  if (rows->empty()) return fail(EngineError::db("résultat manquant"));
  return rows->front();
}

// Adds the column of `migration` unless its probe finds it already there.
Status add_missing_column(sqlite::Database& db, const IdentMigration& migration) {
  // The probe statement is local to each call: it is gone before ALTER TABLE runs, and a second
  // call reads the columns as they are by then.
  auto has_column = [&]() -> Result<bool> {
    auto probe = db.prepare(migration.probe);
    if (!probe) return fail(probe.error());
    // True when the probe yields a row, which means the column is there.
    return probe->step();
  };
  auto present = has_column();
  if (!present) return fail(present.error());
  if (*present) return {};
  // SQLite has no IF NOT EXISTS for ADD COLUMN, so adding a column twice is an error; hence the
  // probe before and the second look after a failure.
  if (auto added = db.execute(migration.add_column); !added) {
    // Another connection opening the same journal may have added it meanwhile.
    auto again = has_column();
    // If the column is still absent or the second probe fails, the error of the ALTER is returned,
    // since it tells why the column could not be added.
    if (!again || !*again) return added;
  }
  return {};
}

// Steps 2 to 6 of opening: everything after the parent folder exists.
Status configure(sqlite::Database& db) {
  // Comes first so that the switch to WAL and the schema statements below already wait for a lock
  // instead of failing at once when another connection holds the journal.
  if (auto s = db.set_busy_timeout(kBusyTimeoutMs); !s) return s;
  // WAL mode stays with the database file, but the other two settings belong to the connection and
  // must be set at each opening. FULL syncs the log at each commit, so a recorded move survives a
  // power cut. Without foreign_keys, SQLite would ignore the REFERENCES and ON DELETE CASCADE
  // clauses of the moves table.
  for (const char* pragma : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", "PRAGMA foreign_keys = ON"}) {
    if (auto s = db.execute(pragma); !s) return s;
  }
  // Each statement is IF NOT EXISTS, so this creates whatever a new journal needs and changes
  // nothing in one that is complete.
  if (auto s = db.execute(kSchema); !s) return s;

  for (const IdentMigration& migration : kIdentMigrations) {
    if (auto added = add_missing_column(db, migration); !added) return added;
  }
  // Both insert_operation and the history query name the `kind` column, so neither would prepare
  // on a journal that lacks it.
  if (auto added = add_missing_column(db, kOperationKindMigration); !added) return added;

  if (auto s = db.execute(kUndoRunsTable); !s) return s;

  auto version = db.prepare("SELECT version FROM schema_info LIMIT 1");
  if (!version) return fail(version.error());
  auto has_version = version->step();
  if (!has_version) return fail(has_version.error());
  // Keeps the version to one row: later openings find it and insert nothing.
  if (!*has_version) {
    auto insert = db.prepare("INSERT INTO schema_info (version) VALUES (?1)");
    if (!insert) return fail(insert.error());
    if (auto s = insert->bind_int64(1, kSchemaVersion); !s) return s;
    if (auto s = insert->run(); !s) return s;
  }
  return {};
}

// Column 10 adds up what an undo could still act on: done moves, created files, and created
// folders only when the operation has no move rows at all. An operation with 3 moves, all undone,
// and 2 created folders gives 0 + 0 + 0, so it is not undoable; one that only created 2 folders
// gives 0 + 0 + 2. The readers go by position, so a new column belongs at the end.
constexpr const char* kHistoryQuery =
    "SELECT o.id, o.label, o.location_path, o.status, o.started_ms, o.finished_ms, o.total, o.succeeded, "
    "o.failed, o.skipped, "
    "(SELECT COUNT(*) FROM moves m WHERE m.operation_id = o.id AND m.status = 'done') + "
    "(SELECT COUNT(*) FROM created_files f WHERE f.operation_id = o.id) + "
    "(SELECT COUNT(*) FROM created_dirs d WHERE d.operation_id = o.id AND NOT EXISTS "
    "(SELECT 1 FROM moves m2 WHERE m2.operation_id = o.id)), o.kind "
    "FROM operations o ORDER BY o.started_ms DESC LIMIT ?1";

// moves_of reads these columns by position: `ident` is 8 and `modified_ms` is 9. Ids come from
// AUTOINCREMENT, so ascending id is the order in which the moves were recorded.
constexpr const char* kMovesQuery =
    "SELECT id, operation_id, source, destination, size, status, error, created_ms, ident, modified_ms FROM moves "
    "WHERE operation_id = ?1 ORDER BY id ASC";

}  // namespace

Result<Journal> Journal::open(const std::string& path) {
  // An empty name would give SQLite's private temporary database: nothing would persist.
  if (path.empty()) return fail(EngineError::db("chemin du journal vide"));
  // A bare file name has no folder part and is opened relative to the working directory. Otherwise
  // the folder must exist first, because SQLite creates a missing database file but not its
  // folders.
  if (auto parent = parent_folder(path)) {
    if (auto made = platform::make_directories(*parent); !made) return fail(made.error());
  }
  auto db = sqlite::Database::open(path);
  if (!db) return fail(db.error());
  // A Journal is built only from a fully configured connection, so the other methods can rely on
  // the tables and added columns being there.
  if (auto configured = configure(*db); !configured) return fail(configured.error());
  return Journal(std::move(*db), path);
}

// ---- Operations ----

Status Journal::insert_operation(std::string_view id, std::string_view label, std::string_view location_path,
                                 std::int64_t started_ms, std::uint64_t total, std::optional<OperationKind> kind) {
  // Left empty when no kind is given, so the row is later told by its label in stored_kind.
  std::optional<std::string> kind_text;
  if (kind) kind_text = std::string(to_text(*kind));
  // The row starts as 'running' with its counters at their default 0 and no finish time, and it
  // stays among running_operation_ids until its status changes. The id is the primary key, so
  // inserting it twice fails. Insert it before its moves, whose foreign key refers to it.
  return run(db_,
             "INSERT INTO operations (id, label, location_path, status, started_ms, total, kind) "
             "VALUES (?1, ?2, ?3, 'running', ?4, ?5, ?6)",
             id, label, location_path, started_ms, to_stored(total), kind_text);
}

Status Journal::finish_operation(std::string_view id, OperationStatus status, std::int64_t finished_ms,
                                 std::uint64_t succeeded, std::uint64_t failed, std::uint64_t skipped) {
  // Writes the final counters together with the status in one statement, so no reader sees one
  // without the other. `total` keeps its value from the insert. An unknown id matches no row,
  // which SQL does not treat as an error.
  return run(db_,
             "UPDATE operations SET status = ?2, finished_ms = ?3, succeeded = ?4, failed = ?5, skipped = ?6 "
             "WHERE id = ?1",
             id, to_text(status), finished_ms, to_stored(succeeded), to_stored(failed), to_stored(skipped));
}

Status Journal::set_operation_status(std::string_view id, OperationStatus status) {
  // Changes the status alone; the finish time and the counters still describe the run itself.
  return run(db_, "UPDATE operations SET status = ?2 WHERE id = ?1", id, to_text(status));
}

Status Journal::mark_interrupted(std::string_view id, std::int64_t finished_ms, std::uint64_t succeeded,
                                 std::uint64_t failed, std::uint64_t skipped) {
  // Moves the operation out of 'running', so the next call of running_operation_ids no longer
  // lists it.
  return run(db_,
             "UPDATE operations SET status = 'interrupted', finished_ms = ?2, succeeded = ?3, failed = ?4, "
             "skipped = ?5 WHERE id = ?1",
             id, finished_ms, to_stored(succeeded), to_stored(failed), to_stored(skipped));
}

Result<std::vector<std::string>> Journal::running_operation_ids() {
  // No ORDER BY, so callers cannot count on any order.
  return query<std::string>(db_, "SELECT id FROM operations WHERE status = 'running'",
                            [](const sqlite::Statement& s) { return s.column_text(0); });
}

// ---- Moves ----

Result<std::int64_t> Journal::insert_move(std::string_view operation_id, std::string_view source,
                                          std::string_view destination, std::uint64_t size,
                                          std::int64_t modified_ms, std::int64_t created_ms) {
  // The row is written as 'pending' with the intended destination; update_move later records the
  // one really used. With foreign keys on, an operation_id without an operations row makes this
  // fail.
  auto inserted = run(db_,
                      "INSERT INTO moves (operation_id, source, destination, size, modified_ms, status, created_ms) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, 'pending', ?6)",
                      operation_id, source, destination, to_stored(size), modified_ms, created_ms);
  if (!inserted) return fail(inserted.error());
  // The rowid is that of the connection's latest insert, and `id` is an alias for it. It must be
  // read before anything else is inserted on this connection.
  return db_.last_insert_rowid();
}

Status Journal::update_move(std::int64_t id, MoveStatus status, std::string_view destination,
                            const std::optional<std::string>& error, const std::optional<std::string>& ident) {
  // `error` is overwritten even by an empty value, so a successful update clears an old message.
  // `ident` is different: COALESCE keeps the stored one when none is given, so a later update
  // without an ident does not erase it.
  return run(db_,
             "UPDATE moves SET status = ?2, destination = ?3, error = ?4, ident = COALESCE(?5, ident) WHERE id = ?1",
             id, to_text(status), destination, error, ident);
}

Status Journal::update_move_status(std::int64_t id, MoveStatus status, const std::optional<std::string>& error) {
  // Leaves the destination and `ident` alone, but clears the stored error when none is passed.
  return run(db_, "UPDATE moves SET status = ?2, error = ?3 WHERE id = ?1", id, to_text(status), error);
}

Status Journal::mark_move_undone(std::int64_t id, std::int64_t undone_ms) {
  // The row is kept with its paths and only stops counting as done, which lowers both the
  // statistics and the operation's undoable count.
  return run(db_, "UPDATE moves SET status = 'undone', undone_ms = ?2 WHERE id = ?1", id, undone_ms);
}

Result<std::vector<MoveRecord>> Journal::moves_of(std::string_view operation_id) {
  return query<MoveRecord>(
      db_, kMovesQuery,
      [](const sqlite::Statement& s) {
        // Designated initialisers must follow the order of the struct's fields, not that of the
        // query, which is why column 9 is read before column 8.
        return MoveRecord{
            .id = s.column_int64(0),
            .operation_id = s.column_text(1),
            .source = s.column_text(2),
            .destination = s.column_text(3),
            .size = from_stored(s.column_int64(4)),
            .status = move_status_from_text(s.column_text(5)),
            .error = s.column_optional_text(6),
            .created_ms = s.column_int64(7),
            .modified_ms = s.column_int64(9),
            .ident = s.column_optional_text(8),
        };
      },
      operation_id);
}

Result<std::vector<PendingMove>> Journal::pending_moves_of(std::string_view operation_id) {
  // Rows still 'pending' are those for which no outcome was recorded; whether the item really
  // moved has to be learnt from the disk.
  return query<PendingMove>(
      db_, "SELECT id, source, destination, size FROM moves WHERE operation_id = ?1 AND status = 'pending'",
      [](const sqlite::Statement& s) {
        return PendingMove{
            .id = s.column_int64(0),
            .source = s.column_text(1),
            .destination = s.column_text(2),
            .size = from_stored(s.column_int64(3)),
        };
      },
      operation_id);
}

Result<std::uint64_t> Journal::count_moves(std::string_view operation_id, MoveStatus status) {
  // An unknown operation gives 0, not an error.
  auto n = single_integer(db_, "SELECT COUNT(*) FROM moves WHERE operation_id = ?1 AND status = ?2",
                          operation_id, to_text(status));
  if (!n) return fail(n.error());
  return from_stored(*n);
}

// ---- Undos under way ----

Status Journal::begin_undo_run(std::string_view operation_id, std::int64_t started_ms) {
  // A plain INSERT on the primary key: starting a second undo of the same operation while its row
  // exists fails. The move and the final status start as NULL.
  return run(db_, "INSERT INTO undo_runs (operation_id, started_ms) VALUES (?1, ?2)", operation_id, started_ms);
}

Status Journal::set_undo_move(std::string_view operation_id, std::int64_t move_id) {
  // Each call replaces the previous move, so the row names at most one. Without a row from
  // begin_undo_run, nothing is updated and no error is raised.
  return run(db_, "UPDATE undo_runs SET move_id = ?2 WHERE operation_id = ?1", operation_id, move_id);
}

Status Journal::clear_undo_move(std::string_view operation_id) {
  // NULL tells a reader of undo_runs that the undo is between moves, with none to settle.
  return run(db_, "UPDATE undo_runs SET move_id = NULL WHERE operation_id = ?1", operation_id);
}

Status Journal::set_undo_final_status(std::string_view operation_id, OperationStatus status) {
  // Stores the status in the undo's own row; the operation's status changes only through the
  // methods that update the operations table.
  return run(db_, "UPDATE undo_runs SET final_status = ?2 WHERE operation_id = ?1", operation_id, to_text(status));
}

Status Journal::end_undo_run(std::string_view operation_id) {
  // Removing the row marks the undo as over. It should come last, since while the row exists
  // undo_runs still reports the undo as under way.
  return run(db_, "DELETE FROM undo_runs WHERE operation_id = ?1", operation_id);
}

Result<std::vector<UndoRun>> Journal::undo_runs() {
  // Oldest undo first, with the id breaking ties between equal start times so that the order is
  // the same at each reading.
  return query<UndoRun>(
      db_, "SELECT operation_id, move_id, final_status FROM undo_runs ORDER BY started_ms ASC, operation_id ASC",
      [](const sqlite::Statement& s) {
        // Stays empty for NULL, so that "no final status recorded yet" remains distinct from every
        // real status.
        std::optional<OperationStatus> final_status;
        if (auto status = s.column_optional_text(2)) final_status = operation_status_from_text(*status);
        return UndoRun{.operation_id = s.column_text(0), .move_id = s.column_optional_int64(1),
                       .final_status = final_status};
      });
}

// ---- Created folders and files ----

Status Journal::insert_created_dir(std::string_view operation_id, std::string_view path,
                                   const std::optional<std::string>& ident) {
  // Recording the same folder twice for one operation is harmless: the first row stays, including
  // its `ident`, and the second `ident` is dropped.
  return run(db_, "INSERT OR IGNORE INTO created_dirs (operation_id, path, ident) VALUES (?1, ?2, ?3)",
             operation_id, path, ident);
}

Status Journal::insert_created_file(std::string_view operation_id, std::string_view path,
                                    const std::optional<std::string>& ident) {
  // Works like the folder insert, but each file row by itself makes the operation undoable,
  // whether or not it also has moves.
  return run(db_, "INSERT OR IGNORE INTO created_files (operation_id, path, ident) VALUES (?1, ?2, ?3)",
             operation_id, path, ident);
}

Result<std::vector<CreatedItem>> Journal::created_items(std::string_view sql, std::string_view operation_id) {
  // Shared by the two readers below. The query must select path and then ident, and take the
  // operation id as ?1.
  return query<CreatedItem>(
      db_, sql,
      [](const sqlite::Statement& s) {
        return CreatedItem{.path = s.column_text(0), .ident = s.column_optional_text(1)};
      },
      operation_id);
}

Result<std::vector<CreatedItem>> Journal::created_dirs_of(std::string_view operation_id) {
  return created_items("SELECT path, ident FROM created_dirs WHERE operation_id = ?1", operation_id);
}

Result<std::vector<CreatedItem>> Journal::created_files_of(std::string_view operation_id) {
  return created_items("SELECT path, ident FROM created_files WHERE operation_id = ?1", operation_id);
}

Status Journal::delete_created_dir(std::string_view operation_id, std::string_view path) {
  // The path must match the stored text exactly; another spelling of the same folder deletes
  // nothing and reports success.
  return run(db_, "DELETE FROM created_dirs WHERE operation_id = ?1 AND path = ?2", operation_id, path);
}

Status Journal::delete_created_file(std::string_view operation_id, std::string_view path) {
  // Also lowers the count behind the undoable flag: once the last file row is gone and no done
  // move is left, the history stops offering the undo.
  return run(db_, "DELETE FROM created_files WHERE operation_id = ?1 AND path = ?2", operation_id, path);
}

// ---- History and statistics ----

Result<std::vector<OperationSummary>> Journal::history(std::uint32_t limit) {
  return query<OperationSummary>(
      db_, kHistoryQuery,
      [](const sqlite::Statement& s) {
        // The indexes follow kHistoryQuery. Column 10 is a sum and becomes the flag when above 0;
        // the label in column 1 is read twice, the second time to find the kind of rows that
        // recorded none.
        return OperationSummary{
            .id = s.column_text(0),
            .label = s.column_text(1),
            .location_path = s.column_text(2),
            .status = operation_status_from_text(s.column_text(3)),
            .started_ms = s.column_int64(4),
            .finished_ms = s.column_optional_int64(5),
            .total = from_stored(s.column_int64(6)),
            .succeeded = from_stored(s.column_int64(7)),
            .failed = from_stored(s.column_int64(8)),
            .skipped = from_stored(s.column_int64(9)),
            .undoable = s.column_int64(10) > 0,
            .kind = stored_kind(s.column_optional_text(11), s.column_text(1)),
        };
      },
      static_cast<std::int64_t>(limit));
}

Result<std::uint64_t> Journal::count(std::string_view sql) {
  // For queries without parameters; a negative result would read as 0.
  auto n = single_integer(db_, sql);
  if (!n) return fail(n.error());
  return from_stored(*n);
}

Result<Statistics> Journal::statistics() {
  // The totals come from three queries in turn, and the first failure ends the call without
  // partial figures. Undone moves are no longer 'done': after 10 moves of which 4 were undone,
  // files_sorted is 6, while the operation still counts as one.
  Statistics out;
  auto files = count("SELECT COUNT(*) FROM moves WHERE status = 'done'");
  if (!files) return fail(files.error());
  out.files_sorted = *files;
  // SUM over no rows is NULL in SQL; COALESCE turns that into 0 for a journal without done moves.
  auto bytes = count("SELECT COALESCE(SUM(size), 0) FROM moves WHERE status = 'done'");
  if (!bytes) return fail(bytes.error());
  out.bytes_moved = *bytes;
  auto operations = count("SELECT COUNT(*) FROM operations");
  if (!operations) return fail(operations.error());
  out.operations = *operations;
  return out;
}

// ---- Settings ----

Result<std::optional<std::string>> Journal::get_setting(std::string_view key) {
  // `key` is the primary key, so there is at most one value. An absent key gives an empty
  // optional, which callers can tell from a setting stored as an empty text.
  auto values = query<std::string>(
      db_, "SELECT value FROM settings WHERE key = ?1", [](const sqlite::Statement& s) { return s.column_text(0); },
      key);
  if (!values) return fail(values.error());
  if (values->empty()) return std::optional<std::string>();
  return std::optional<std::string>(std::move(values->front()));
}

Status Journal::set_setting(std::string_view key, std::string_view value) {
  // Inserts or overwrites in a single statement, so no lookup is needed first and a reader never
  // finds the key missing during a change.
  return run(db_,
             "INSERT INTO settings (key, value) VALUES (?1, ?2) "
             "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
             key, value);
}

std::string operation_lock_path(const std::string& journal_path, std::string_view operation_id) {
  // Operation ids are UUIDs; anything else that could name another file is replaced.
  std::string name;
  // Replacing slashes and dots keeps the name inside the lock folder: "a/../b" becomes "a____b".
  // The cast matters because isalnum is undefined for negative char values, which bytes above 127
  // can be.
  for (const char c : operation_id) name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-') ? c : '_';
  // The locks lie beside the journal: "/d/j.db" leads to "/d/verrous/", and a bare "j.db" to
  // "./verrous/". Only the path is built here; neither the folder nor the file is created.
  const std::string folder = parent_folder(journal_path).value_or(".");
  return folder + "/verrous/" + name + ".lock";
}

}  // namespace clarova
