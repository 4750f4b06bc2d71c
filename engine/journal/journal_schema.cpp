// The journal's layout: the tables and indexes as first created, the migrations that
// bring an older journal to today's layout (the `ident` columns, the operations' `kind`,
// the `undo_runs` table), the connection's settings, and opening a journal.
#include <utility>

#include "engine/journal/journal.hpp"
#include "engine/journal/journal_statements.hpp"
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
  const char* add_column;
};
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

// Why the last undo left a move's item where it was (a message as JSON), added the same way.
constexpr IdentMigration kUndoLeftMigration = {
    "SELECT 1 FROM pragma_table_info('moves') WHERE name = 'undo_left'",
    "ALTER TABLE moves ADD COLUMN undo_left TEXT",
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

constexpr std::int64_t kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 5000;

// Adds the column of `migration` unless its probe finds it already there.
Status add_missing_column(sqlite::Database& db, const IdentMigration& migration) {
  auto has_column = [&]() -> Result<bool> {
    auto probe = db.prepare(migration.probe);
    if (!probe) return fail(probe.error());
    return probe->step();
  };
  auto present = has_column();
  if (!present) return fail(present.error());
  if (*present) return {};
  if (auto added = db.execute(migration.add_column); !added) {
    // Another connection opening the same journal may have added it meanwhile.
    auto again = has_column();
    if (!again || !*again) return added;
  }
  return {};
}

// Steps 2 to 6 of opening: everything after the parent folder exists.
Status configure(sqlite::Database& db) {
  if (auto s = db.set_busy_timeout(kBusyTimeoutMs); !s) return s;
  for (const char* pragma : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", "PRAGMA foreign_keys = ON"}) {
    if (auto s = db.execute(pragma); !s) return s;
  }
  if (auto s = db.execute(kSchema); !s) return s;

  for (const IdentMigration& migration : kIdentMigrations) {
    if (auto added = add_missing_column(db, migration); !added) return added;
  }
  if (auto added = add_missing_column(db, kOperationKindMigration); !added) return added;
  if (auto added = add_missing_column(db, kUndoLeftMigration); !added) return added;

  if (auto s = db.execute(kUndoRunsTable); !s) return s;

  auto version = db.prepare("SELECT version FROM schema_info LIMIT 1");
  if (!version) return fail(version.error());
  auto has_version = version->step();
  if (!has_version) return fail(has_version.error());
  if (!*has_version) {
    auto insert = db.prepare("INSERT INTO schema_info (version) VALUES (?1)");
    if (!insert) return fail(insert.error());
    if (auto s = insert->bind_int64(1, kSchemaVersion); !s) return s;
    if (auto s = insert->run(); !s) return s;
  }
  return {};
}

}  // namespace

Result<Journal> Journal::open(const std::string& path) {
  // An empty name would give SQLite's private temporary database: nothing would persist.
  if (path.empty()) return fail(EngineError::db("chemin du journal vide"));
  if (auto parent = journal_sql::parent_folder(path)) {
    if (auto made = platform::make_directories(*parent); !made) return fail(made.error());
  }
  auto db = sqlite::Database::open(path);
  if (!db) return fail(db.error());
  if (auto configured = configure(*db); !configured) return fail(configured.error());
  return Journal(std::move(*db), path);
}

}  // namespace clarova
