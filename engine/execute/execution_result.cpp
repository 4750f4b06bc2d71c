// An execution's outcome as JSON, members in declaration order.
#include "engine/execute/execution_result.hpp"

namespace clarova {

Json to_json(const ExecutionResult& result) {
  Json errors = Json::array();
  for (const Msg& msg : result.errors) errors.push_back(to_json(msg));
  Json out = Json::object();
  out["operation_id"] = result.operation_id;
  out["succeeded"] = result.succeeded;
  out["failed"] = result.failed;
  out["skipped"] = result.skipped;
  out["errors"] = std::move(errors);
  out["cancelled"] = result.cancelled;
  return out;
}

}  // namespace clarova
