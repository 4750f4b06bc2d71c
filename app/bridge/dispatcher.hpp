// The command dispatcher: matches a command name to its handler, decodes the arguments
// and runs it. Short ("sync") commands run on the calling thread; the long ones run
// their engine work on the state's worker pool. Both transports (window, served mode)
// and the tests go through here.
#pragma once

#include <functional>
#include <string_view>

#include "app/bridge/answer.hpp"
#include "app/bridge/arguments.hpp"
#include "app/bridge/event_sink.hpp"
#include "app/state/app_state.hpp"

namespace clarova::app {

using Reply = std::function<void(Answer)>;

// Starts a command and calls `reply` exactly once with its answer: before returning for
// a sync command, an unknown command or an argument that does not decode; from a pool
// thread for a long command. `sink` receives the command's events (from the pool
// thread) and is kept alive until the command ends. An exception escaping a handler
// becomes the engine error Io with its description.
void dispatch_async(AppState& state, std::string_view command, const Json& args, SinkPtr sink, Reply reply);
// The same with arguments the transports read from the request text (read_arguments):
// they are released once the handler has decoded them, before any long work runs.
void dispatch_async(AppState& state, std::string_view command, Arguments args, SinkPtr sink, Reply reply);

// Runs a command to completion and answers: the same as dispatch_async, waiting for a
// long command's work on the calling thread. For tests and simple callers. The sink is
// borrowed: a watch started this way emits to it until stopped, so it must outlive
// the watch.
Answer dispatch(AppState& state, std::string_view command, const Json& args, EventSink& sink);
Answer dispatch(AppState& state, std::string_view command, Arguments args, EventSink& sink);
// The same with a shared sink, kept alive as dispatch_async keeps it (a watch started
// this way may emit to it after the answer). A pool that drops the work at shutdown
// answers the engine error Io.
Answer dispatch(AppState& state, std::string_view command, Arguments args, SinkPtr sink);

// The command runs on the calling thread (true) or hands its work to the pool (false);
// nullopt for a name the dispatcher does not know.
std::optional<bool> is_sync_command(std::string_view command);

}  // namespace clarova::app
