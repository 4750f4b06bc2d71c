#include "engine/journal/journal_records.hpp"

#include "engine/base/json.hpp"

namespace clarova {

std::string_view to_text(OperationStatus status) {
  switch (status) {
    case OperationStatus::Running: return "running";
    case OperationStatus::Completed: return "completed";
    case OperationStatus::Interrupted: return "interrupted";
    case OperationStatus::Undone: return "undone";
    case OperationStatus::PartiallyUndone: return "partially-undone";
  }
  return "running";
}

std::string_view to_text(MoveStatus status) {
  switch (status) {
    case MoveStatus::Pending: return "pending";
    case MoveStatus::Done: return "done";
    case MoveStatus::Failed: return "failed";
    case MoveStatus::Skipped: return "skipped";
    case MoveStatus::Undone: return "undone";
  }
  return "pending";
}

OperationStatus operation_status_from_text(std::string_view stored) {
  for (auto status : {OperationStatus::Completed, OperationStatus::Interrupted, OperationStatus::Undone,
                      OperationStatus::PartiallyUndone}) {
    if (stored == to_text(status)) return status;
  }
  return OperationStatus::Running;
}

MoveStatus move_status_from_text(std::string_view stored) {
  for (auto status : {MoveStatus::Done, MoveStatus::Failed, MoveStatus::Skipped, MoveStatus::Undone}) {
    if (stored == to_text(status)) return status;
  }
  return MoveStatus::Pending;
}

Json to_json(const OperationSummary& summary) {
  Json out = Json::object();
  out["id"] = summary.id;
  out["label"] = summary.label;
  out["location_path"] = summary.location_path;
  out["status"] = std::string(to_text(summary.status));
  out["started_ms"] = summary.started_ms;
  out["finished_ms"] = json::or_null(summary.finished_ms);
  out["total"] = summary.total;
  out["succeeded"] = summary.succeeded;
  out["failed"] = summary.failed;
  out["skipped"] = summary.skipped;
  out["undoable"] = summary.undoable;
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
