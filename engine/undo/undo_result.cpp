// An undo's outcome as JSON, members in declaration order.
#include "engine/undo/undo_result.hpp"

namespace clarova {

Json to_json(const UndoResult& result) {
  Json details = Json::array();
  for (const Msg& msg : result.details) details.push_back(to_json(msg));
  Json out = Json::object();
  out["operation_id"] = result.operation_id;
  out["restored"] = result.restored;
  out["skipped"] = result.skipped;
  out["failed"] = result.failed;
  out["details"] = std::move(details);
  return out;
}

}  // namespace clarova
