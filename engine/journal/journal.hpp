// The journal: the one SQLite database that records every operation that changed the
// disk, each of its moves, the folders and files the system created, and the user's
// settings. Each method runs exactly one statement on its own (autocommit, no explicit
// transaction), so with synchronous FULL the row is durable when the method returns:
// callers write a row before a disk action and update it after. A Journal is one
// connection: open one per thread that writes (execution, undo) and use each from one
// thread at a time; concurrent connections are serialised by SQLite (busy timeout 5 s).
//
// The methods live by concern: journal_schema.cpp (layout, migrations, opening),
// journal_operations.cpp (operations, history, statistics, lock files), journal_moves.cpp
// (moves, undos under way), journal_created.cpp (created items), journal_settings.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/journal/journal_records.hpp"
#include "engine/journal/sqlite.hpp"

namespace clarova {

class Journal {
 public:
  // Creates the parent folder (a failure is that file-system error, the database is
  // not touched), then opens or creates the database, configures the connection
  // (busy timeout 5000 ms; WAL, synchronous FULL, foreign keys), creates any missing
  // table and index, adds the `ident` columns (created items, moves), the operations'
  // `kind` column and the `undo_runs` table to an older layout and records schema
  // version 1 in a journal that has none. Any database failure is Db.
  static Result<Journal> open(const std::string& path);

  // The path the journal was opened from.
  const std::string& path() const { return path_; }

  // ---- Operations ----
  // A new operation, status "running", of `kind` (NULL when absent: the history then
  // tells the kind by the label, as for rows written before kinds were recorded).
  Status insert_operation(std::string_view id, std::string_view label, std::string_view location_path,
                          std::int64_t started_ms, std::uint64_t total,
                          std::optional<OperationKind> kind = std::nullopt);
  // End of an execution: final status, end time and counters.
  Status finish_operation(std::string_view id, OperationStatus status, std::int64_t finished_ms,
                          std::uint64_t succeeded, std::uint64_t failed, std::uint64_t skipped);
  // The status alone (after an undo).
  Status set_operation_status(std::string_view id, OperationStatus status);
  // Recovery's verdict on an operation left "running".
  Status mark_interrupted(std::string_view id, std::int64_t finished_ms, std::uint64_t succeeded, std::uint64_t failed,
                          std::uint64_t skipped);
  // Ids of the operations still "running".
  Result<std::vector<std::string>> running_operation_ids();
  // The summary of operation `id`, as `history` lists it, or nullopt when the journal has
  // no such operation.
  Result<std::optional<OperationSummary>> operation(std::string_view id);

  // ---- Moves ----
  // A move about to happen, status "pending"; answers its id (increasing).
  Result<std::int64_t> insert_move(std::string_view operation_id, std::string_view source, std::string_view destination,
                                   std::uint64_t size, std::int64_t modified_ms, std::int64_t created_ms);
  // Status, final destination and error text (NULL when absent), and the item's identity
  // at its destination when given (kept otherwise).
  Status update_move(std::int64_t id, MoveStatus status, std::string_view destination,
                     const std::optional<std::string>& error, const std::optional<std::string>& ident = std::nullopt);
  // Status and error text; the destination is kept.
  Status update_move_status(std::int64_t id, MoveStatus status, const std::optional<std::string>& error);
  // The move was reversed at `undone_ms` (what an earlier undo said of it is cleared).
  Status mark_move_undone(std::int64_t id, std::int64_t undone_ms);
  // An undo left the move's item where it was, for the reason `why`; the row stays "done".
  Status note_move_left(std::int64_t id, const Msg& why);
  // Every move of an operation in ascending id order (empty for an unknown id).
  Result<std::vector<MoveRecord>> moves_of(std::string_view operation_id);
  // The operation's moves still "pending".
  Result<std::vector<PendingMove>> pending_moves_of(std::string_view operation_id);
  // How many of the operation's moves have `status`.
  Result<std::uint64_t> count_moves(std::string_view operation_id, MoveStatus status);

  // ---- Undos under way ----
  // An undo of `operation_id` starts (one at a time per operation: the operation's lock).
  Status begin_undo_run(std::string_view operation_id, std::int64_t started_ms);
  // The undo is about to take back move `move_id`: written before the item is touched.
  Status set_undo_move(std::string_view operation_id, std::int64_t move_id);
  // The move it was about to take back did not move after all: no move is under way.
  Status clear_undo_move(std::string_view operation_id);
  // The undo has decided the operation's status: written just before the status itself.
  Status set_undo_final_status(std::string_view operation_id, OperationStatus status);
  // The undo is over and its outcome recorded.
  Status end_undo_run(std::string_view operation_id);
  // Every undo still recorded as under way, oldest first.
  Result<std::vector<UndoRun>> undo_runs();

  // ---- Created folders and files ----
  // Recorded once per (operation, path); a repeated insert is ignored.
  Status insert_created_dir(std::string_view operation_id, std::string_view path,
                            const std::optional<std::string>& ident);
  Status insert_created_file(std::string_view operation_id, std::string_view path,
                             const std::optional<std::string>& ident);
  Result<std::vector<CreatedItem>> created_dirs_of(std::string_view operation_id);
  Result<std::vector<CreatedItem>> created_files_of(std::string_view operation_id);
  Status delete_created_dir(std::string_view operation_id, std::string_view path);
  Status delete_created_file(std::string_view operation_id, std::string_view path);

  // ---- History and statistics ----
  // At most `limit` operations, newest start first, each with its undoable flag.
  Result<std::vector<OperationSummary>> history(std::uint32_t limit);
  Result<Statistics> statistics();

  // ---- Settings ----
  // The value stored under `key`, or nullopt when there is none.
  Result<std::optional<std::string>> get_setting(std::string_view key);
  // Stores `value` under `key`, replacing any earlier value.
  Status set_setting(std::string_view key, std::string_view value);

 private:
  Journal(sqlite::Database db, std::string path) : db_(std::move(db)), path_(std::move(path)) {}
  Result<std::uint64_t> count(std::string_view sql);
  Result<std::vector<CreatedItem>> created_items(std::string_view sql, std::string_view operation_id);

  sqlite::Database db_;
  std::string path_;
};

// The lock file of operation `operation_id` for the journal at `journal_path`: in the
// folder "verrous" beside the journal, named after the operation's id.
std::string operation_lock_path(const std::string& journal_path, std::string_view operation_id);

}  // namespace clarova
