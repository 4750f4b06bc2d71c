// Folder scans: the analysis of one folder (with "clarova://progress") and the count of
// its sortable items. Both are long: they take copies of the rules and folder names,
// then scan on the pool. The analysis answers its JSON text, written straight from the
// record (tens of megabytes for a large folder), and is kept, named in the answer, for the
// plan the page asks next (see KeptAnalysis); a new scan drops the one kept before.
#include "app/bridge/command_table.hpp"
#include "app/commands/stored_rules.hpp"
#include "engine/scan/scan.hpp"

namespace clarova::app {

namespace {

// The scan options of a command: the rules in force and the user's folder names.
ScanOptions scan_options(AppState& state) {
  ScanOptions options;
  options.rules = stored_rules(state);
  options.extra_sorted_folder_names = state.folder_names();
  return options;
}

Step scan_location(AppState& state, const Arguments& args, const SinkPtr& sink) {
  auto path = args.string("path");
  if (!path) return refuse(path.error());
  ScanOptions options = scan_options(state);
  Flag cancel = state.start_long_operation();
  // The state outlives the pool that runs this closure.
  return Work([&state, path = std::move(*path), options = std::move(options), cancel, sink]() mutable -> Answer {
    // Freed here, on the pool: tens of megabytes are no work for the window's thread.
    state.kept_analysis().drop();
    // The flag lives as long as this closure.
    auto scan = clarova::scan_location(path, options, *cancel, progress_to(sink));
    if (!scan) return scan.error();
    auto kept = std::make_shared<const ScanResult>(std::move(*scan));
    JsonText answer = record_text(*kept);
    answer.kept = state.kept_analysis().keep(std::move(kept));
    return answer;
  });
}

Step count_sortable(AppState& state, const Arguments& args, const SinkPtr&) {
  auto path = args.string("path");
  if (!path) return refuse(path.error());
  return Work([path = std::move(*path), options = scan_options(state)]() -> Answer {
    return answer_from(clarova::count_sortable(path, options));
  });
}

}  // namespace

void add_scan_commands(CommandTable& table) {
  table.emplace("scan_location", Command{Mode::Async, scan_location, {"path"}});
  table.emplace("count_sortable", Command{Mode::Async, count_sortable, {"path"}});
}

}  // namespace clarova::app
