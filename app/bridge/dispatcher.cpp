// The table of every command, and the dispatch: sync commands answer here, long ones on the pool.
#include "app/bridge/dispatcher.hpp"

#include <exception>
#include <future>

#include "app/bridge/command_table.hpp"

namespace clarova::app {

namespace {

std::string failure_description(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "tâche interrompue par une erreur inconnue";
}

Answer run_guarded(const std::function<Answer()>& body) {
  try {
    return body();
  } catch (...) {
    return EngineError::io(failure_description(std::current_exception()));
  }
}

}  // namespace

const CommandTable& command_table() {
  static const CommandTable table = [] {
    CommandTable t;
    add_location_commands(t);
    add_journal_commands(t);
    add_plan_commands(t);
    add_rule_commands(t);
    add_scan_commands(t);
    add_search_commands(t);
    add_state_commands(t);
    add_schedule_commands(t);
    add_shell_commands(t);
    add_duplicate_commands(t);
    add_rename_commands(t);
    add_watch_commands(t);
    add_favourite_commands(t);
    add_create_commands(t);
    return t;
  }();
  return table;
}

std::optional<bool> is_sync_command(std::string_view command) {
  const auto& table = command_table();
  auto it = table.find(command);
  if (it == table.end()) return std::nullopt;
  return it->second.mode == Mode::Sync;
}

void dispatch_async(AppState& state, std::string_view command, const Json& args, SinkPtr sink, Reply reply) {
  dispatch_from(command_table(), state, command, args, std::move(sink), std::move(reply));
}

void dispatch_async(AppState& state, std::string_view command, Arguments args, SinkPtr sink, Reply reply) {
  dispatch_from(command_table(), state, command, std::move(args), std::move(sink), std::move(reply));
}

void dispatch_from(const CommandTable& table, AppState& state, std::string_view command, const Json& args, SinkPtr sink,
                   Reply reply) {
  // The handler decodes the arguments before this call returns: borrowing them is enough.
  dispatch_from(table, state, command, Arguments(args), std::move(sink), std::move(reply));
}

void dispatch_from(const CommandTable& table, AppState& state, std::string_view command, Arguments args, SinkPtr sink,
                   Reply reply) {
  auto it = table.find(command);
  if (it == table.end()) {
    reply(unknown_command(command));
    return;
  }
  args.accept_only(it->second.arguments);
  Step step;
  try {
    step = it->second.handler(state, args, sink);
  } catch (...) {
    step = Answer(EngineError::io(failure_description(std::current_exception())));
  }
  // Nothing of the request is kept while the work runs: a large one is tens of megabytes.
  static const Json kReleased = Json::object();
  args = Arguments(kReleased);
  if (Answer* now = std::get_if<Answer>(&step)) {
    reply(std::move(*now));
    return;
  }
  // The pool job owns the work, the sink and the reply; the reply runs after the work
  // so that every event of the command precedes its answer.
  auto job = [work = std::move(std::get<Work>(step)), sink = std::move(sink), reply]() mutable {
    Answer answer = run_guarded(work);
    work = nullptr;
    reply(std::move(answer));
  };
  if (!state.pool().submit(std::move(job))) reply(EngineError::io("le programme se termine"));
}

Answer dispatch(AppState& state, std::string_view command, const Json& args, EventSink& sink) {
  return dispatch(state, command, Arguments(args), sink);
}

Answer dispatch(AppState& state, std::string_view command, Arguments args, EventSink& sink) {
  // Not owned: the caller keeps its sink alive, for this call and for as long as what
  // the command started (a watch) may still emit to it.
  return dispatch(state, command, std::move(args), SinkPtr(&sink, [](EventSink*) {}));
}

Answer dispatch(AppState& state, std::string_view command, Arguments args, SinkPtr sink) {
  auto promise = std::make_shared<std::promise<Answer>>();
  auto future = promise->get_future();
  dispatch_async(state, command, std::move(args), std::move(sink),
                 [promise](Answer answer) { promise->set_value(std::move(answer)); });
  try {
    return future.get();
  } catch (const std::future_error&) {
    return EngineError::io("le programme se termine");  // the pool dropped the work at shutdown
  }
}

}  // namespace clarova::app
