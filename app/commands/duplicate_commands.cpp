// Duplicates: the search for identical files (long, on the pool, with "clarova://progress"
// and the common cancel flag) among the files of an analysis, or below the folders the
// person chose, with the keep rule they chose; and the plan that sets the chosen copies
// aside in the quarantine folder of the place each was found in (short; the page then
// runs it with execute_plan).
//
// | command          | arguments                                                        |
// |------------------|------------------------------------------------------------------|
// | find_duplicates  | `files` (candidates) or `places` (folders, walked in full);      |
// |                  | optional `includeHidden` (with `places`), `keep` (keep rule)     |
// | quarantine_plan  | `root` (one place) or `places` (several); `pathsIn` (the copies) |
#include "app/bridge/command_table.hpp"
#include "engine/duplicates/duplicate_places.hpp"
#include "engine/duplicates/duplicates.hpp"
#include "engine/duplicates/keep_rule.hpp"
#include "engine/duplicates/quarantine_plan.hpp"

namespace clarova::app {

namespace {

Result<std::vector<DuplicateCandidate>> read_files_text(const json::TextValue& value) {
  return duplicate_candidates_from_text(value, "files");
}

// The rule the page sends, or none: the finder's own suggestion (the oldest) stays.
Decoded<std::optional<KeepRule>> keep_rule_of(const Arguments& args) {
  return args.get_optional<KeepRule>("keep", keep_rule_from_json);
}

Step find_in_places(AppState& state, const Arguments& args, const SinkPtr& sink) {
  PlaceSearch search;
  auto places = args.strings("places");
  if (!places) return refuse(places.error());
  search.places = std::move(*places);
  auto hidden = args.get_optional<bool>("includeHidden", json::as_bool);
  if (!hidden) return refuse(hidden.error());
  search.include_hidden = hidden->value_or(false);
  auto keep = keep_rule_of(args);
  if (!keep) return refuse(keep.error());
  search.keep = keep->value_or(KeepRule{});
  Flag cancel = state.start_long_operation();
  return Work([search = std::move(search), cancel, sink]() -> Answer {
    return answer_from(find_duplicates_in_places(search, *cancel, progress_to(sink)));
  });
}

Step find_duplicates(AppState& state, const Arguments& args, const SinkPtr& sink) {
  if (args.has("places")) return find_in_places(state, args, sink);
  // The files of a whole analysis: read from the request text, not through Json.
  auto files =
      args.get_record<std::vector<DuplicateCandidate>>("files", read_files_text, duplicate_candidates_from_json);
  if (!files) return refuse(files.error());
  auto keep = keep_rule_of(args);
  if (!keep) return refuse(keep.error());
  Flag cancel = state.start_long_operation();
  return Work([files = std::move(*files), keep = std::move(*keep), cancel, sink]() -> Answer {
    // The flag lives as long as this closure.
    DuplicateReport report = clarova::find_duplicates(files, *cancel, progress_to(sink));
    if (keep && !report.cancelled) apply_keep_rule(report, *keep);
    return json_of(report);
  });
}

Step quarantine_plan(AppState&, const Arguments& args, const SinkPtr&) {
  std::vector<std::string> places;
  if (args.has("places")) {
    auto several = args.strings("places");
    if (!several) return refuse(several.error());
    places = std::move(*several);
  } else {
    auto root = args.string("root");
    if (!root) return refuse(root.error());
    places.push_back(std::move(*root));
  }
  auto paths = args.strings("pathsIn");
  if (!paths) return refuse(paths.error());
  return answer_from(quarantine_plan_for_places(places, *paths));
}

}  // namespace

void add_duplicate_commands(CommandTable& table) {
  table.emplace("find_duplicates", Command{Mode::Async, find_duplicates, {"files", "places", "includeHidden", "keep"}});
  table.emplace("quarantine_plan", Command{Mode::Sync, quarantine_plan, {"root", "pathsIn", "places"}});
}

}  // namespace clarova::app
