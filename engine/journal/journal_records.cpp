// The journal's status texts, read back leniently, and the JSON form of its rows.
#include "engine/journal/journal_records.hpp"

#include "engine/base/enum_text.hpp"
#include "engine/base/json.hpp"

namespace clarova {

namespace {

// These texts are what rows hold as well as what the JSON shows, so changing one makes rows
// written earlier read back as Running.
constexpr EnumTexts<OperationStatus, 5> kOperationStatusTexts{{
    {OperationStatus::Running, "running"},
    {OperationStatus::Completed, "completed"},
    {OperationStatus::Interrupted, "interrupted"},
    {OperationStatus::Undone, "undone"},
    {OperationStatus::PartiallyUndone, "partially-undone"},
}};

// "undone" stands in both tables and "partially-undone" only in the one above, so a stored text
// has to be read with the function of its own column.
constexpr EnumTexts<MoveStatus, 5> kMoveStatusTexts{{
    {MoveStatus::Pending, "pending"},
    {MoveStatus::Done, "done"},
    {MoveStatus::Failed, "failed"},
    {MoveStatus::Skipped, "skipped"},
    {MoveStatus::Undone, "undone"},
}};

}  // namespace

std::string_view to_text(OperationStatus status) { return text_of(kOperationStatusTexts, status, "running"); }
std::string_view to_text(MoveStatus status) { return text_of(kMoveStatusTexts, status, "pending"); }

// A damaged stored text reads as the initial status, so it never stops a reader.
OperationStatus operation_status_from_text(std::string_view stored) {
  return value_of(kOperationStatusTexts, stored).value_or(OperationStatus::Running);
}

// Works on the move table alone: "failed" gives Failed, while "partially-undone", which is an
// operation's text, finds no entry and gives Pending.
MoveStatus move_status_from_text(std::string_view stored) {
  return value_of(kMoveStatusTexts, stored).value_or(MoveStatus::Pending);
}

Json to_json(const OperationSummary& summary) {
  Json out = Json::object();
  out["id"] = summary.id;
  out["label"] = summary.label;
  out["location_path"] = summary.location_path;
  // to_text returns a view, so the text is copied into a string that the JSON value can own.
  out["status"] = std::string(to_text(summary.status));
  out["started_ms"] = summary.started_ms;
  // An operation without a finish time still gets the member, as null, so a reader finds the same
  // set of keys in each summary.
  out["finished_ms"] = json::or_null(summary.finished_ms);
  out["total"] = summary.total;
  out["succeeded"] = summary.succeeded;
  out["failed"] = summary.failed;
  out["skipped"] = summary.skipped;
  out["undoable"] = summary.undoable;
  out["kind"] = std::string(to_text(summary.kind));
  out["in_place"] = summary.in_place;
  return out;
}

Json to_json(const MoveRecord& move) {
  Json out = Json::object();
  out["id"] = move.id;
  out["operation_id"] = move.operation_id;
  out["source"] = move.source;
  out["destination"] = move.destination;
  out["size"] = move.size;
  out["status"] = std::string(to_text(move.status));
  out["error"] = json::or_null(move.error);
  out["created_ms"] = move.created_ms;
  // The reason is itself a message and becomes a nested object through its own to_json. Both
  // branches have to be Json, hence the explicit null.
  out["undo_left"] = move.undo_left ? to_json(*move.undo_left) : Json(nullptr);
  return out;
}

Json to_json(const Statistics& statistics) {
  Json out = Json::object();
  out["files_sorted"] = statistics.files_sorted;
  out["bytes_moved"] = statistics.bytes_moved;
  out["operations"] = statistics.operations;
  return out;
}

}  // namespace clarova
