// The history's label of an executed plan, told by its kind and its folder's name.
#include "engine/execute/operation_label.hpp"

#include "engine/base/message.hpp"
#include "engine/paths/path_compare.hpp"

namespace clarova {

namespace {

std::string folder_name(const std::string& path) { return paths::last_component(path).value_or(path); }

}  // namespace

std::string operation_label(const Plan& plan, OperationKind kind) {
  const std::string& folder = kind == OperationKind::Send ? plan.destination_root : plan.location_path;
  return fill(label_pattern(kind), {folder_name(folder)});
}

}  // namespace clarova
