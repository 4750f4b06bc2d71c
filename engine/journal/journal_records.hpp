// The rows the journal hands back and the two status vocabularies it stores. Statuses
// are stored as their texts; a stored text outside the vocabulary reads back as the
// initial status ("running", "pending"), so a damaged row never stops a reader.
// `to_json` writes members in declaration order, absent optionals as null.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/error.hpp"
#include "engine/base/message.hpp"
#include "engine/records/operation_kind.hpp"

namespace clarova {

enum class OperationStatus { Running, Completed, Interrupted, Undone, PartiallyUndone };
enum class MoveStatus { Pending, Done, Failed, Skipped, Undone };

// "running", "completed", "interrupted", "undone", "partially-undone".
std::string_view to_text(OperationStatus status);
// "pending", "done", "failed", "skipped", "undone".
std::string_view to_text(MoveStatus status);
// The status a stored text stands for; any other text is Running / Pending.
OperationStatus operation_status_from_text(std::string_view stored);
MoveStatus move_status_from_text(std::string_view stored);

// One operation as listed by the history.
struct OperationSummary {
  std::string id;
  std::string label;
  std::string location_path;
  OperationStatus status = OperationStatus::Running;
  std::int64_t started_ms = 0;
  std::optional<std::int64_t> finished_ms;
  std::uint64_t total = 0;
  std::uint64_t succeeded = 0;
  std::uint64_t failed = 0;
  std::uint64_t skipped = 0;
  bool undoable = false;  // a done move, a created file, or a created folder of a move-less operation
  // What the operation did: as recorded, or told by the label for a row written before
  // kinds were recorded.
  OperationKind kind = OperationKind::Tidying;
  // How much of it is still in place: the count that makes it undoable (its done moves,
  // its created files, its created folders when it has no moves).
  std::uint64_t in_place = 0;

  bool operator==(const OperationSummary&) const = default;
};

// One row of `moves`.
struct MoveRecord {
  std::int64_t id = 0;
  std::string operation_id;
  std::string source;
  std::string destination;
  std::uint64_t size = 0;
  MoveStatus status = MoveStatus::Pending;
  std::optional<std::string> error;
  std::int64_t created_ms = 0;
  // The modification time known from the analysis (0: unknown). Not part of the record's JSON.
  std::int64_t modified_ms = 0;
  // The item's file identity at its destination once moved; absent in older rows. Not
  // part of the record's JSON.
  std::optional<std::string> ident;
  // Why the last undo left this move's item where it was ("undo.introuvable", "undo.occupe",
  // "undo.echec"); absent when no undo has left it, and cleared once it comes back.
  std::optional<Msg> undo_left;

  bool operator==(const MoveRecord&) const = default;
};

// Lifetime totals; undone moves no longer count.
struct Statistics {
  std::uint64_t files_sorted = 0;
  std::uint64_t bytes_moved = 0;
  std::uint64_t operations = 0;

  bool operator==(const Statistics&) const = default;
};

// A move still "pending", as recovery reads it.
struct PendingMove {
  std::int64_t id = 0;
  std::string source;
  std::string destination;
  std::uint64_t size = 0;

  bool operator==(const PendingMove&) const = default;
};

// An undo under way, or cut short: what it was doing when last recorded.
struct UndoRun {
  std::string operation_id;
  std::optional<std::int64_t> move_id;          // the move being taken back, when one was
  std::optional<OperationStatus> final_status;  // set once the undo had decided its outcome

  bool operator==(const UndoRun&) const = default;
};

// A folder or file the system created, with its identity at creation when it was readable.
struct CreatedItem {
  std::string path;
  std::optional<std::string> ident;

  bool operator==(const CreatedItem&) const = default;
};

Json to_json(const OperationSummary& summary);
Json to_json(const MoveRecord& move);
Json to_json(const Statistics& statistics);

}  // namespace clarova
