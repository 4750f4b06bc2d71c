// The journal's operations: their rows from start to end, the look-up of one, the history
// and the lifetime statistics, and the lock file each run holds.
#include <cctype>
#include <utility>

#include "engine/journal/journal.hpp"
#include "engine/journal/journal_statements.hpp"

namespace clarova {

// The statement helpers of journal_statements.hpp.
using namespace journal_sql;

namespace {

// The kind recorded with an operation; a row written before kinds were recorded (NULL),
// or holding a text that names none, is told by its label.
OperationKind stored_kind(const std::optional<std::string>& stored, std::string_view label) {
  if (stored) {
    // A recorded text that names no kind falls through to the label, just as NULL does, so a row
    // gets a kind in either case.
    if (auto kind = operation_kind_of(*stored)) return *kind;
  }
  return kind_of_label(label);
}

// Each operation's row with its undoable count (its done moves, its created files, and
// its created folders when it has no moves), for the rows `tail` selects.
constexpr std::string_view kSummaries =
    "SELECT o.id, o.label, o.location_path, o.status, o.started_ms, o.finished_ms, o.total, o.succeeded, "
    "o.failed, o.skipped, "
    "(SELECT COUNT(*) FROM moves m WHERE m.operation_id = o.id AND m.status = 'done') + "
    "(SELECT COUNT(*) FROM created_files f WHERE f.operation_id = o.id) + "
    "(SELECT COUNT(*) FROM created_dirs d WHERE d.operation_id = o.id AND NOT EXISTS "
    "(SELECT 1 FROM moves m2 WHERE m2.operation_id = o.id)), o.kind "
    "FROM operations o ";

// `tail` is pasted into the SQL as it stands, so it must be fixed text; values go in as bound
// parameters, as both callers do with ?1.
std::string summaries_where(std::string_view tail) { return std::string(kSummaries).append(tail); }

// Columns are read by position and must follow `kSummaries`. Column 10, the undoable count, is
// used twice: as a flag and as the `in_place` number. With 3 done moves, 1 created file and 2
// created folders it is 3 + 1 + 0 = 4, the folders being left out because the operation has moves.
// Undone moves still count as having moves there, so the folders stay out after an undo.
OperationSummary read_summary(const sqlite::Statement& s) {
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
      .in_place = from_stored(s.column_int64(10)),
  };
}

}  // namespace

Status Journal::insert_operation(std::string_view id, std::string_view label, std::string_view location_path,
                                 std::int64_t started_ms, std::uint64_t total, std::optional<OperationKind> kind) {
  // Stays empty when no kind is given, so that NULL is stored and `stored_kind` later turns to the
  // label.
  std::optional<std::string> kind_text;
  if (kind) kind_text = std::string(to_text(*kind));
  return run(db_,
             "INSERT INTO operations (id, label, location_path, status, started_ms, total, kind) "
             "VALUES (?1, ?2, ?3, 'running', ?4, ?5, ?6)",
             id, label, location_path, started_ms, to_stored(total), kind_text);
}

// The row is chosen by id alone, whatever its present status, so a second call replaces the first
// one's figures. `total` keeps the value set at the start.
Status Journal::finish_operation(std::string_view id, OperationStatus status, std::int64_t finished_ms,
                                 std::uint64_t succeeded, std::uint64_t failed, std::uint64_t skipped) {
  return run(db_,
             "UPDATE operations SET status = ?2, finished_ms = ?3, succeeded = ?4, failed = ?5, skipped = ?6 "
             "WHERE id = ?1",
             id, to_text(status), finished_ms, to_stored(succeeded), to_stored(failed), to_stored(skipped));
}

// End time and counters are left as the execution recorded them, so after an undo they still
// describe the original run.
Status Journal::set_operation_status(std::string_view id, OperationStatus status) {
  return run(db_, "UPDATE operations SET status = ?2 WHERE id = ?1", id, to_text(status));
}

Status Journal::mark_interrupted(std::string_view id, std::int64_t finished_ms, std::uint64_t succeeded,
                                 std::uint64_t failed, std::uint64_t skipped) {
  // Leaving 'running' is what takes the operation out of `running_operation_ids`; otherwise the
  // next recovery would find it again.
  return run(db_,
             "UPDATE operations SET status = 'interrupted', finished_ms = ?2, succeeded = ?3, failed = ?4, "
             "skipped = ?5 WHERE id = ?1",
             id, finished_ms, to_stored(succeeded), to_stored(failed), to_stored(skipped));
}

Result<std::vector<std::string>> Journal::running_operation_ids() {
  return query<std::string>(db_, "SELECT id FROM operations WHERE status = 'running'",
                            [](const sqlite::Statement& s) { return s.column_text(0); });
}

Result<std::optional<OperationSummary>> Journal::operation(std::string_view id) {
  auto rows = query<OperationSummary>(db_, summaries_where("WHERE o.id = ?1"), read_summary, id);
  // A database failure is passed on as an error, kept apart from the empty optional that means the
  // id is unknown.
  if (!rows) return fail(rows.error());
  if (rows->empty()) return std::optional<OperationSummary>();
  return std::optional<OperationSummary>(std::move(rows->front()));
}

Result<std::vector<OperationSummary>> Journal::history(std::uint32_t limit) {
  // The widening keeps a large limit positive: 4294967295 squeezed into 32 signed bits would be
  // -1, and SQLite takes a negative LIMIT as no limit. A limit of 0 gives an empty list.
  return query<OperationSummary>(db_, summaries_where("ORDER BY o.started_ms DESC LIMIT ?1"), read_summary,
                                 static_cast<std::int64_t>(limit));
}

// `sql` must take no parameters and yield a single integer.
Result<std::uint64_t> Journal::count(std::string_view sql) {
  auto n = single_integer(db_, sql);
  if (!n) return fail(n.error());
  return from_stored(*n);
}

// Three separate statements, not one snapshot: a write from another connection between them can
// show in a later figure and not in an earlier one. The first failure ends the call and no partial
// result is returned.
Result<Statistics> Journal::statistics() {
  Statistics out;
  // An undone move no longer has status 'done', so this figure and the byte total go down after an
  // undo.
  auto files = count("SELECT COUNT(*) FROM moves WHERE status = 'done'");
  if (!files) return fail(files.error());
  out.files_sorted = *files;
  // SUM over no rows is NULL; COALESCE makes it 0 for a journal without done moves.
  auto bytes = count("SELECT COALESCE(SUM(size), 0) FROM moves WHERE status = 'done'");
  if (!bytes) return fail(bytes.error());
  out.bytes_moved = *bytes;
  // Counts operations of every status, including those running or interrupted.
  auto operations = count("SELECT COUNT(*) FROM operations");
  if (!operations) return fail(operations.error());
  out.operations = *operations;
  return out;
}

std::string operation_lock_path(const std::string& journal_path, std::string_view operation_id) {
  // Operation ids are UUIDs; anything else that could name another file is replaced.
  std::string name;
  // Each other character becomes one underscore, so "../a" gives "___a" and the name cannot leave
  // the folder. The cast is needed because `isalnum` is undefined for negative `char` values.
  for (const char c : operation_id) name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-') ? c : '_';
  // A journal path with no parent folder falls back to the current directory. This builds the path
  // and creates neither the folder nor the file.
  const std::string folder = journal_sql::parent_folder(journal_path).value_or(".");
  return folder + "/verrous/" + name + ".lock";
}

}  // namespace clarova
