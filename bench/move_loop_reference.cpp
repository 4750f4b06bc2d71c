// The floor that a journalled tidying stands on, as a program of its own: every regular
// file directly in a folder moved into a sub-folder named after its extension, each move
// written to a journal before and settled after, with nothing else around it. The journal
// is SQLite with the tidying journal's layout (the `operations` and `moves` tables, the two
// indexes on `moves`), its connection settings (WAL, synchronous FULL, foreign keys, busy
// timeout) and its statements, one autocommitted statement at a time: a row "pending", a
// no-replace rename, the row "done". No checks, no scan, no plan: what is left of a
// tidying once every safety check is taken away.
//
// Usage: move_loop_reference <folder> <journal file>. Prints the number of files moved;
// exit status 0 when all of them moved, 1 otherwise. Uses the SQLite library directly (not
// the engine), so that a change in the engine's journal code cannot move the floor.
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kSchema = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = FULL;
PRAGMA foreign_keys = ON;
CREATE TABLE IF NOT EXISTS operations (
  id TEXT PRIMARY KEY, label TEXT NOT NULL, location_path TEXT NOT NULL, status TEXT NOT NULL,
  started_ms INTEGER NOT NULL, finished_ms INTEGER, total INTEGER NOT NULL DEFAULT 0,
  succeeded INTEGER NOT NULL DEFAULT 0, failed INTEGER NOT NULL DEFAULT 0, skipped INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS moves (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  operation_id TEXT NOT NULL REFERENCES operations(id) ON DELETE CASCADE,
  source TEXT NOT NULL, destination TEXT NOT NULL, size INTEGER NOT NULL DEFAULT 0,
  modified_ms INTEGER NOT NULL DEFAULT 0, status TEXT NOT NULL, error TEXT,
  created_ms INTEGER NOT NULL, undone_ms INTEGER);
CREATE INDEX IF NOT EXISTS idx_moves_op ON moves(operation_id);
CREATE INDEX IF NOT EXISTS idx_moves_status ON moves(status);
)sql";

constexpr const char* kOperation = "reference";

bool ok(sqlite3* db, int rc) {
  if (rc == SQLITE_OK || rc == SQLITE_DONE) return true;
  std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
  return false;
}

// Runs a prepared statement once, then makes it ready for the next use.
bool step(sqlite3* db, sqlite3_stmt* statement) {
  const bool done = ok(db, sqlite3_step(statement));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return done;
}

std::string folder_for(const std::string& name) {
  const auto dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? "Autres" : "Dossier " + name.substr(dot + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: move_loop_reference <folder> <journal file>\n");
    return 2;
  }
  const std::string folder = argv[1];
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) return 1;
  sqlite3_busy_timeout(db, 5000);
  if (!ok(db, sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr))) return 1;

  std::vector<std::string> names;
  const int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* listing = folder_fd < 0 ? nullptr : ::fdopendir(::dup(folder_fd));
  if (listing == nullptr) return 1;
  while (const dirent* entry = ::readdir(listing)) {
    if (entry->d_type == DT_REG) names.emplace_back(entry->d_name);
  }
  ::closedir(listing);

  sqlite3_stmt* insert_operation = nullptr;
  sqlite3_stmt* insert_move = nullptr;
  sqlite3_stmt* settle_move = nullptr;
  sqlite3_stmt* finish_operation = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO operations (id, label, location_path, status, started_ms, total) "
                     "VALUES (?1, ?2, ?3, 'running', ?4, ?5)",
                     -1, &insert_operation, nullptr);
  sqlite3_prepare_v2(db,
                     "INSERT INTO moves (operation_id, source, destination, size, modified_ms, status, created_ms) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, 'pending', ?6)",
                     -1, &insert_move, nullptr);
  sqlite3_prepare_v2(db, "UPDATE moves SET status = ?2, destination = ?3, error = ?4 WHERE id = ?1", -1, &settle_move,
                     nullptr);
  sqlite3_prepare_v2(
      db,
      "UPDATE operations SET status = ?2, finished_ms = ?3, succeeded = ?4, failed = ?5, skipped = ?6 WHERE id = ?1",
      -1, &finish_operation, nullptr);
  if (!insert_operation || !insert_move || !settle_move || !finish_operation) return 1;

  sqlite3_bind_text(insert_operation, 1, kOperation, -1, SQLITE_STATIC);
  sqlite3_bind_text(insert_operation, 2, "Rangement de dossier", -1, SQLITE_STATIC);
  sqlite3_bind_text(insert_operation, 3, folder.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(insert_operation, 4, 1);
  sqlite3_bind_int64(insert_operation, 5, static_cast<sqlite3_int64>(names.size()));
  if (!step(db, insert_operation)) return 1;

  std::map<std::string, int> folders;  // sub-folder name -> its descriptor
  std::size_t moved = 0;
  for (const std::string& name : names) {
    const std::string sub = folder_for(name);
    auto found = folders.find(sub);
    if (found == folders.end()) {
      ::mkdirat(folder_fd, sub.c_str(), 0777);
      found = folders.emplace(sub, ::openat(folder_fd, sub.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)).first;
    }
    const std::string source = folder + "/" + name;
    const std::string destination = folder + "/" + sub + "/" + name;
    sqlite3_bind_text(insert_move, 1, kOperation, -1, SQLITE_STATIC);
    sqlite3_bind_text(insert_move, 2, source.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_move, 3, destination.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert_move, 4, 100);
    sqlite3_bind_int64(insert_move, 5, 1);
    sqlite3_bind_int64(insert_move, 6, 1);
    if (!step(db, insert_move)) break;
    const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
    if (::syscall(SYS_renameat2, folder_fd, name.c_str(), found->second, name.c_str(), RENAME_NOREPLACE) != 0) break;
    sqlite3_bind_int64(settle_move, 1, id);
    sqlite3_bind_text(settle_move, 2, "done", -1, SQLITE_STATIC);
    sqlite3_bind_text(settle_move, 3, destination.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_null(settle_move, 4);
    if (!step(db, settle_move)) break;
    ++moved;
  }

  sqlite3_bind_text(finish_operation, 1, kOperation, -1, SQLITE_STATIC);
  sqlite3_bind_text(finish_operation, 2, "completed", -1, SQLITE_STATIC);
  sqlite3_bind_int64(finish_operation, 3, 2);
  sqlite3_bind_int64(finish_operation, 4, static_cast<sqlite3_int64>(moved));
  sqlite3_bind_int64(finish_operation, 5, static_cast<sqlite3_int64>(names.size() - moved));
  sqlite3_bind_int64(finish_operation, 6, 0);
  const bool finished = step(db, finish_operation);
  for (sqlite3_stmt* statement : {insert_operation, insert_move, settle_move, finish_operation})
    sqlite3_finalize(statement);
  sqlite3_close(db);
  std::printf("%zu moved\n", moved);
  return finished && moved == names.size() ? 0 : 1;
}
