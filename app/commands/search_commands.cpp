// File search by name: a long command that streams its hits as "clarova://search"
// batches. Each search gets a new flag; starting one stops the one before.
#include "app/bridge/command_table.hpp"
#include "engine/paths/paths.hpp"
#include "engine/search/search.hpp"

namespace clarova::app {

namespace {

Result<SearchQuery> read_query(const Json& value, std::string_view) { return search_query_from_json(value); }

Step search_files(AppState& state, const Arguments& args, const SinkPtr& sink) {
  auto query = args.get<SearchQuery>("query", read_query);
  if (!query) return refuse(query.error());
  // The walk would pass over such a root as missing; the page is told instead.
  for (const std::string& root : query->roots)
    if (auto clean = paths::refuse_nul(root); !clean) return Answer(clean.error());
  auto id = args.u64("id");
  if (!id) return refuse(id.error());
  auto flag = state.start_search();
  if (!flag) return Answer(EngineError::io("verrou de recherche"));
  return Work([query = std::move(*query), id = *id, flag = *flag, sink]() -> Answer {
    const BatchCallback on_batch = [&](const std::vector<SearchHit>& batch, std::uint64_t scanned) {
      sink->emit(kSearchEvent, search_event_json(id, batch, scanned));
    };
    return Json(to_json(search(query, *flag, on_batch)));
  });
}

}  // namespace

void add_search_commands(CommandTable& table) {
  table.emplace("search_files", Command{Mode::Async, search_files, {"query", "id"}});
}

}  // namespace clarova::app
