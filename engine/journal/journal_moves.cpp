// The journal's moves: each one's row from "pending" to its outcome, and the record of an
// undo under way, which names the move it is taking back.
#include "engine/base/json.hpp"
#include "engine/base/message.hpp"
#include "engine/journal/journal.hpp"
#include "engine/journal/journal_statements.hpp"

namespace clarova {

// The statement helpers of journal_statements.hpp.
using namespace journal_sql;

namespace {

// `moves_of` reads these columns by position, so the two must change together. `ident` is column 8
// and `modified_ms` column 9, the reverse of their order in the record; a new column is best added
// at the end, where it shifts none of the others.
constexpr const char* kMovesQuery =
    "SELECT id, operation_id, source, destination, size, status, error, created_ms, ident, modified_ms, undo_left "
    "FROM moves "
    "WHERE operation_id = ?1 ORDER BY id ASC";

// A stored reason read back; a text that is not a message (a damaged row) reads as none.
std::optional<Msg> stored_reason(const std::optional<std::string>& stored) {
  if (!stored) return std::nullopt;
  auto json = json::parse(*stored);
  // Text that is not JSON stops here, and JSON without a message's shape stops at the next check.
  // Both give nullopt, so one damaged reason does not make the whole of `moves_of` fail.
  if (!json) return std::nullopt;
  auto msg = msg_from_json(*json);
  if (!msg) return std::nullopt;
  return std::move(*msg);
}

}  // namespace

Result<std::int64_t> Journal::insert_move(std::string_view operation_id, std::string_view source,
                                          std::string_view destination, std::uint64_t size, std::int64_t modified_ms,
                                          std::int64_t created_ms) {
  auto inserted = run(db_,
                      "INSERT INTO moves (operation_id, source, destination, size, modified_ms, status, created_ms) "
                      "VALUES (?1, ?2, ?3, ?4, ?5, 'pending', ?6)",
                      operation_id, source, destination, to_stored(size), modified_ms, created_ms);
  if (!inserted) return fail(inserted.error());
  // SQLite keeps the last rowid per connection. It has to be read before another insert on this
  // connection replaces it, which is one reason a Journal must not be shared between threads at
  // once.
  return db_.last_insert_rowid();
}

Status Journal::update_move(std::int64_t id, MoveStatus status, std::string_view destination,
                            const std::optional<std::string>& error, const std::optional<std::string>& ident) {
  // An absent `ident` arrives as NULL and COALESCE falls back to the stored one: a row holding "A"
  // keeps "A" when given none and takes "B" when given "B". `error` has no such fallback, so
  // leaving it out clears an earlier error.
  return run(db_,
             "UPDATE moves SET status = ?2, destination = ?3, error = ?4, ident = COALESCE(?5, ident) WHERE id = ?1",
             id, to_text(status), destination, error, ident);
}

Status Journal::update_move_status(std::int64_t id, MoveStatus status, const std::optional<std::string>& error) {
  // The error is overwritten here too: a caller that wants to keep the earlier text must pass it
  // again.
  return run(db_, "UPDATE moves SET status = ?2, error = ?3 WHERE id = ?1", id, to_text(status), error);
}

Status Journal::mark_move_undone(std::int64_t id, std::int64_t undone_ms) {
  // One statement sets the new status and clears the old reason, so no reader can see an undone
  // move that still says why it was left in place.
  return run(db_, "UPDATE moves SET status = 'undone', undone_ms = ?2, undo_left = NULL WHERE id = ?1", id, undone_ms);
}

Status Journal::note_move_left(std::int64_t id, const Msg& why) {
  // The reason is kept as JSON so that `stored_reason` can rebuild the message. The local string
  // must outlive the call below, which gets a view of it.
  const std::string stored = to_json(why).dump();
  // The status is not part of the update, so the move still counts as done in the summaries and
  // the statistics and remains undoable.
  return run(db_, "UPDATE moves SET undo_left = ?2 WHERE id = ?1", id, std::string_view(stored));
}

Result<std::vector<MoveRecord>> Journal::moves_of(std::string_view operation_id) {
  return query<MoveRecord>(
      db_, kMovesQuery,
      [](const sqlite::Statement& s) {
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
            .undo_left = stored_reason(s.column_optional_text(10)),
        };
      },
      operation_id);
}

// Unlike `moves_of`, this sets no order on the rows.
Result<std::vector<PendingMove>> Journal::pending_moves_of(std::string_view operation_id) {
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

// COUNT(*) yields a row even when nothing matches, so an unknown operation gives 0 and not an
// error.
Result<std::uint64_t> Journal::count_moves(std::string_view operation_id, MoveStatus status) {
  auto n = single_integer(db_, "SELECT COUNT(*) FROM moves WHERE operation_id = ?1 AND status = ?2", operation_id,
                          to_text(status));
  if (!n) return fail(n.error());
  return from_stored(*n);
}

// ---- Undos under way ----

Status Journal::begin_undo_run(std::string_view operation_id, std::int64_t started_ms) {
  // The new row names no move and no final status yet; the setters below fill them in as the undo
  // advances.
  return run(db_, "INSERT INTO undo_runs (operation_id, started_ms) VALUES (?1, ?2)", operation_id, started_ms);
}

Status Journal::set_undo_move(std::string_view operation_id, std::int64_t move_id) {
  // This updates the row made by `begin_undo_run`. Without that row it matches nothing, and the
  // move about to be touched would go unrecorded.
  return run(db_, "UPDATE undo_runs SET move_id = ?2 WHERE operation_id = ?1", operation_id, move_id);
}

Status Journal::clear_undo_move(std::string_view operation_id) {
  return run(db_, "UPDATE undo_runs SET move_id = NULL WHERE operation_id = ?1", operation_id);
}

Status Journal::set_undo_final_status(std::string_view operation_id, OperationStatus status) {
  // With this written first, a stop before the operation's own status is updated still leaves the
  // decided status readable through `undo_runs`.
  return run(db_, "UPDATE undo_runs SET final_status = ?2 WHERE operation_id = ?1", operation_id, to_text(status));
}

Status Journal::end_undo_run(std::string_view operation_id) {
  // The row holds both the move under way and the decided status, so it must go last: once
  // deleted, nothing here tells that the undo was unfinished.
  return run(db_, "DELETE FROM undo_runs WHERE operation_id = ?1", operation_id);
}

Result<std::vector<UndoRun>> Journal::undo_runs() {
  // The id breaks ties, so undos started in the same millisecond come back in a steady order.
  return query<UndoRun>(
      db_, "SELECT operation_id, move_id, final_status FROM undo_runs ORDER BY started_ms ASC, operation_id ASC",
      [](const sqlite::Statement& s) {
        std::optional<OperationStatus> final_status;
        // NULL stays nullopt, which tells an undo that had not yet decided its outcome from one
        // that had.
        if (auto status = s.column_optional_text(2)) final_status = operation_status_from_text(*status);
        return UndoRun{
            .operation_id = s.column_text(0), .move_id = s.column_optional_int64(1), .final_status = final_status};
      });
}

}  // namespace clarova
