// The journal's read side and the settings store: history, moves of one operation, the
// operation an undo would act on, statistics, settings. Each runs under the journal lock.
#include "app/bridge/command_table.hpp"
#include "engine/journal/history.hpp"

namespace clarova::app {

namespace {

// `limit` may be left out: only a value that fails to decode is refused, and what was decoded goes
// on as it is. The clarova:: prefix is needed because the bare name means this handler here.
Step history(AppState& state, const Arguments& args, const SinkPtr&) {
  auto limit = args.optional_u32("limit");
  if (!limit) return refuse(limit.error());
  return answer_from(state.with_journal([&](Journal& journal) { return clarova::history(journal, *limit); }));
}

Step operation_moves(AppState& state, const Arguments& args, const SinkPtr&) {
  auto id = args.string("id");
  if (!id) return refuse(id.error());
  // The id is decoded before the lock is taken, so a bad request never waits on the journal.
  // Capturing by reference works because with_journal hands back the lambda's result before this
  // handler returns.
  return answer_from(state.with_journal([&](Journal& journal) { return clarova::operation_moves(journal, *id); }));
}

Step last_undoable(AppState& state, const Arguments&, const SinkPtr&) {
  return answer_from(state.with_journal([](Journal& journal) { return clarova::last_undoable(journal); }));
}

Step statistics(AppState& state, const Arguments&, const SinkPtr&) {
  return answer_from(state.with_journal([](Journal& journal) { return clarova::statistics(journal); }));
}

Step get_setting(AppState& state, const Arguments& args, const SinkPtr&) {
  auto key = args.string("key");
  if (!key) return refuse(key.error());
  return answer_from(state.with_journal([&](Journal& journal) { return journal.get_setting(*key); }));
}

// Both strings are decoded before the journal is touched, so a request with a key but no value
// writes nothing.
Step set_setting(AppState& state, const Arguments& args, const SinkPtr&) {
  auto key = args.string("key");
  if (!key) return refuse(key.error());
  auto value = args.string("value");
  if (!value) return refuse(value.error());
  return answer_from(state.with_journal([&](Journal& journal) { return journal.set_setting(*key, *value); }));
}

}  // namespace

// Every handler here answers directly instead of returning Work for the pool, hence Mode::Sync.
// The braces name the arguments each handler reads; change the two together.
void add_journal_commands(CommandTable& table) {
  table.emplace("history", Command{Mode::Sync, history, {"limit"}});
  table.emplace("operation_moves", Command{Mode::Sync, operation_moves, {"id"}});
  table.emplace("last_undoable", Command{Mode::Sync, last_undoable, {}});
  table.emplace("statistics", Command{Mode::Sync, statistics, {}});
  table.emplace("get_setting", Command{Mode::Sync, get_setting, {"key"}});
  table.emplace("set_setting", Command{Mode::Sync, set_setting, {"key", "value"}});
}

}  // namespace clarova::app
