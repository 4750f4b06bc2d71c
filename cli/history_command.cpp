// The "historique" command: the journal's operations as text lines or as JSON.
#include "cli/history_command.hpp"

#include <algorithm>

#include "cli/operation_text.hpp"
#include "cli/output.hpp"
#include "cli/shared_journal.hpp"
#include "engine/base/json.hpp"
#include "engine/journal/history.hpp"
#include "engine/platform/local_date.hpp"

namespace clarova::cli {

namespace {

// What the operation did, by kind: items moved, renamed or created.
std::string done_count(Lang lang, const OperationSummary& operation) {
  const Text key = operation.kind == OperationKind::Rename     ? Text::ItemsRenamed
                   : operation.kind == OperationKind::Creation ? Text::ItemsCreated
                                                               : Text::ItemsMoved;
  return filled(lang, key, {{"n", std::to_string(operation.succeeded)}});
}

// "<id>  <date time>  <label> (<status>)  <counts>[ · can be undone]"
std::string history_line(Lang lang, const OperationSummary& operation) {
  // The time it ended, else the time it started (an operation still running or cut short).
  const std::int64_t when = operation.finished_ms.value_or(operation.started_ms);
  std::string line = operation.id + "  " + platform::local_date_time(when) + "  " + operation_label(lang, operation) +
                     " (" + std::string(status_text(lang, operation.status)) + ")  " +
                     filled(lang, Text::HistoryCounts,
                            {{"done", done_count(lang, operation)},
                             {"ko", std::to_string(operation.failed)},
                             {"ig", std::to_string(operation.skipped)}});
  if (can_undo(operation)) line += " · " + std::string(text(lang, Text::CanBeUndone));
  return line;
}

}  // namespace

int run_history(const std::vector<std::string>& args, Lang lang, Streams& io) {
  auto journal = open_shared_journal(lang, io);
  if (!journal) return 1;
  auto operations = history(*journal, std::nullopt);
  if (!operations) return report_error(lang, io, operations.error());

  if (std::ranges::find(args, "--json") != args.end()) {
    Json list = Json::array();
    for (const OperationSummary& operation : *operations) list.push_back(to_json(operation));
    io.out << json::dump(list, 2) << '\n';
    return 0;
  }
  if (operations->empty()) {
    io.out << text(lang, Text::EmptyHistory) << '\n';
    return 0;
  }
  platform::refresh_time_zone();
  for (const OperationSummary& operation : *operations)
    io.out << shown(history_line(lang, operation), io.out_is_terminal) << '\n';
  return 0;
}

}  // namespace clarova::cli
