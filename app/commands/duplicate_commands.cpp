// Duplicates: the search for identical files among the files of an analysis (long, on
// the pool, with "clarova://progress" and the common cancel flag) and the plan that
// sets the chosen copies aside in the location's quarantine folder (short; the page
// then runs it with execute_plan).
#include "app/bridge/command_table.hpp"
#include "engine/duplicates/duplicates.hpp"
#include "engine/duplicates/quarantine_plan.hpp"

namespace clarova::app {

namespace {

Result<std::vector<DuplicateCandidate>> read_files_text(const json::TextValue& value) {
  return duplicate_candidates_from_text(value, "files");
}

Step find_duplicates(AppState& state, const Arguments& args, const SinkPtr& sink) {
  // The files of a whole analysis: read from the request text, not through Json.
  auto files =
      args.get_record<std::vector<DuplicateCandidate>>("files", read_files_text, duplicate_candidates_from_json);
  if (!files) return refuse(files.error());
  Flag cancel = state.start_long_operation();
  return Work([files = std::move(*files), cancel, sink]() -> Answer {
    // The flag lives as long as this closure.
    return json_of(clarova::find_duplicates(files, *cancel, progress_to(sink)));
  });
}

Step quarantine_plan(AppState&, const Arguments& args, const SinkPtr&) {
  auto root = args.string("root");
  if (!root) return refuse(root.error());
  auto paths = args.strings("pathsIn");
  if (!paths) return refuse(paths.error());
  return answer_from(clarova::quarantine_plan(*root, *paths));
}

}  // namespace

void add_duplicate_commands(CommandTable& table) {
  table.emplace("find_duplicates", Command{Mode::Async, find_duplicates, {"files"}});
  table.emplace("quarantine_plan", Command{Mode::Sync, quarantine_plan, {"root", "pathsIn"}});
}

}  // namespace clarova::app
