// Plans: building one from an analysis and the user's choices, carrying it out, and
// undoing a past operation. Execution and undo are long: they run on the pool with their
// own journal connection and report "clarova://progress" before each entry. The large
// records (the analysis and the plan sent back) are read straight from the request text,
// and a built plan answers its JSON text.
#include "app/bridge/command_table.hpp"
#include "engine/execute/execute.hpp"
#include "engine/journal/history.hpp"
#include "engine/paths/paths.hpp"
#include "engine/plan/extra_roots.hpp"
#include "engine/plan/plan.hpp"
#include "engine/plan/plan_kind.hpp"
#include "engine/undo/undo.hpp"

namespace clarova::app {

namespace {

Result<ScanResult> read_scan(const Json& value, std::string_view) { return scan_result_from_json(value); }
Result<PlanOptions> read_options(const Json& value, std::string_view) { return plan_options_from_json(value); }
Result<Plan> read_plan(const Json& value, std::string_view) { return plan_from_json(value); }
Result<ScanResult> read_scan_text(const json::TextValue& value) { return scan_result_from_text(value); }
Result<PlanOptions> read_options_text(const json::TextValue& value) { return plan_options_from_text(value); }
Result<Plan> read_plan_text(const json::TextValue& value) { return plan_from_text(value); }

// The analysis of a plan: the one sent in "scan", else the one the program kept under the
// name "scan_kept" gives (NotFound with that name when no longer kept: the page then sends
// the analysis itself).
std::expected<std::shared_ptr<const ScanResult>, Answer> plan_analysis(AppState& state, const Arguments& args) {
  if (!args.has("scan") && args.has("scan_kept")) {
    auto name = args.string("scan_kept");
    if (!name) return std::unexpected(Answer(name.error()));
    auto kept = state.kept_analysis().find(*name);
    if (!kept) return std::unexpected(Answer(EngineError::not_found(*name)));
    return kept;
  }
  auto scan = args.get_record<ScanResult>("scan", read_scan_text, read_scan);
  if (!scan) return std::unexpected(Answer(scan.error()));
  return std::make_shared<const ScanResult>(std::move(*scan));
}

Step build_plan(AppState& state, const Arguments& args, const SinkPtr&) {
  auto scan = plan_analysis(state, args);
  if (!scan) return std::move(scan.error());
  auto options = args.get_record<PlanOptions>("options", read_options_text, read_options);
  if (!options) return refuse(options.error());
  auto plan = state.with_journal([&](Journal& journal) { return clarova::build_plan(**scan, *options, journal); });
  return answer_from(plan);
}

Step execute_plan(AppState& state, const Arguments& args, const SinkPtr& sink) {
  auto plan = args.get_record<Plan>("plan", read_plan_text, read_plan);
  if (!plan) return refuse(plan.error());
  // A plan cannot widen its own scope: the extra destination folders of a tidying must be
  // favourites (a quarantine's are its places, each receiving only its own copies).
  if (!plan->extra_roots.empty() && plan_kind(*plan) != OperationKind::Quarantine) {
    auto allowed = state.with_journal([&](Journal& journal) { return check_extra_roots(*plan, journal); });
    if (!allowed) return Answer(allowed.error());
  }
  auto journal_path = paths::journal_path();
  if (!journal_path) return Answer(journal_path.error());
  Flag cancel = state.start_long_operation();
  return Work([plan = std::move(*plan), journal_path = std::move(*journal_path), cancel, sink]() -> Answer {
    return answer_from(clarova::execute_plan(plan, journal_path, *cancel, progress_to(sink)));
  });
}

Step undo_operation(AppState& state, const Arguments& args, const SinkPtr& sink) {
  auto id = args.string("id");
  if (!id) return refuse(id.error());
  // An id the journal never saw is NotFound, not an undo of nothing.
  auto known = state.with_journal([&](Journal& journal) { return known_operation(journal, *id); });
  if (!known) return Answer(known.error());
  auto journal_path = paths::journal_path();
  if (!journal_path) return Answer(journal_path.error());
  Flag cancel = state.start_long_operation();
  return Work([id = std::move(*id), journal_path = std::move(*journal_path), cancel, sink]() -> Answer {
    return answer_from(clarova::undo_operation(id, journal_path, *cancel, progress_to(sink)));
  });
}

}  // namespace

void add_plan_commands(CommandTable& table) {
  table.emplace("build_plan", Command{Mode::Sync, build_plan, {"scan", "scan_kept", "options"}});
  table.emplace("execute_plan", Command{Mode::Async, execute_plan, {"plan"}});
  table.emplace("undo_operation", Command{Mode::Async, undo_operation, {"id"}});
}

}  // namespace clarova::app
