// Operation labels and status words in the console tool's three languages.
#include "cli/operation_text.hpp"

#include "cli/output.hpp"
#include "engine/paths/path_compare.hpp"

namespace clarova::cli {

namespace {

Text label_key(OperationKind kind) {
  switch (kind) {
    case OperationKind::Send: return Text::LabelSend;
    case OperationKind::Rename: return Text::LabelRename;
    case OperationKind::Creation: return Text::LabelCreation;
    case OperationKind::Tidying:
    case OperationKind::Quarantine: break;  // a quarantine is worded as a tidying
  }
  return Text::LabelTidying;
}

}  // namespace

std::string operation_label(Lang lang, const OperationSummary& operation) {
  // The location of a send is the favourite folder itself.
  const std::string folder = paths::last_component(operation.location_path).value_or(operation.location_path);
  return filled(lang, label_key(operation.kind), {{"x", folder}});
}

std::string_view status_text(Lang lang, OperationStatus status) {
  switch (status) {
    case OperationStatus::Running: return text(lang, Text::StatusRunning);
    case OperationStatus::Completed: return text(lang, Text::StatusCompleted);
    case OperationStatus::Interrupted: return text(lang, Text::StatusInterrupted);
    case OperationStatus::Undone: return text(lang, Text::StatusUndone);
    case OperationStatus::PartiallyUndone: break;
  }
  return text(lang, Text::StatusPartiallyUndone);
}

}  // namespace clarova::cli
