// Fuzz target: the dispatcher and its argument decoding. The input is a command name,
// a line break, then the argument text a page would send. The text goes through
// read_arguments as both transports do, which must refuse what parse_arguments refuses,
// with the same text, and read the same object; the arguments read then go through the
// real dispatcher for every short command that writes nothing (the journal lives in
// memory, the desktop shell only records). Commands that write files, take a path to
// walk, inspect or open, or start long work are not run: their arguments are decoded
// with the same Arguments readers their handlers use, a plan read from the text as from
// the Json. Every answer must be one of its kinds and serialise; an answer written as
// text must be the bytes of its JSON.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <unistd.h>

#include "app/bridge/answer.hpp"
#include "app/bridge/arguments.hpp"
#include "app/bridge/dispatcher.hpp"
#include "app/bridge/event_sink.hpp"
#include "app/shell/desktop_shell.hpp"
#include "app/state/app_state.hpp"
#include "engine/base/json.hpp"
#include "engine/base/json_ascii.hpp"
#include "engine/records/records.hpp"
#include "engine/search/search.hpp"

namespace {

using namespace clarova;
using namespace clarova::app;

[[noreturn]] void fault(const std::string& what) {
  std::fprintf(stderr, "fuzz_arguments: %s\n", what.c_str());
  std::abort();
}

class RecordingShell final : public DesktopShell {
 public:
  Status open_folder(const std::string&) override { return {}; }
  Status reveal(const std::string&) override { return {}; }
  Status open_address(const std::string&) override { return {}; }
};

class DiscardingSink final : public EventSink {
 public:
  void emit(std::string_view, const Json& payload) override { (void)dump_json(payload); }
};

// Short commands that neither write nor open anything the arguments name: they read
// the journal (in memory), the state, or at most look paths up.
const std::set<std::string, std::less<>> kDispatched = {
    "history",           "operation_moves",   "last_undoable",           "statistics",          "get_setting",
    "categories",        "default_locations", "suggested_locations",     "build_plan",          "get_rules",
    "next_schedule_run", "cancel_current",    "cancel_search",           "take_recovery_notes", "set_folder_names",
    "open_link",         "rename_preview",    "rename_explicit_preview", "rename_plan",         "quarantine_plan",
};

AppState& app_state() {
  static AppState* state = [] {
    auto journal = Journal::open(":memory:");
    if (!journal) fault("no journal in memory: " + journal.error().detail);
    return new AppState(":memory:", std::move(*journal), {}, std::make_unique<RecordingShell>());
  }();
  return *state;
}

Result<Plan> read_plan(const Json& value, std::string_view) { return plan_from_json(value); }
Result<Plan> read_plan_text(const json::TextValue& value) { return plan_from_text(value); }
Result<SearchQuery> read_query(const Json& value, std::string_view) { return search_query_from_json(value); }

// The plan of execute_plan as its handler reads it (from the request text when the
// arguments came as text), against the plan read from the Json arguments.
void decode_plan(const Arguments& args, const Json& object) {
  const auto by_text = args.get_record<Plan>("plan", read_plan_text, read_plan);
  const auto by_json = Arguments(object).get<Plan>("plan", read_plan);
  if (by_text.has_value() != by_json.has_value()) fault("a plan read from the text and from the Json disagree");
  if (!by_text) {
    if (by_text.error() != by_json.error())
      fault("a plan refused from the text with another text: " + by_text.error().text + " / " + by_json.error().text);
  } else if (!(*by_text == *by_json)) {
    fault("a plan read from the text is another plan than from the Json");
  }
}

// The decoding of the commands that are not run, key by key as their handlers read.
void decode_only(std::string_view command, const Arguments& args, const Json& object) {
  if (command == "execute_plan") {
    decode_plan(args, object);
  } else if (command == "search_files") {
    (void)args.get<SearchQuery>("query", read_query);
    (void)args.u64("id");
  } else if (command == "set_setting") {
    (void)args.string("key");
    (void)args.string("value");
  } else {
    // undo_operation ("id"), scan_location, count_sortable, inspect_location,
    // open_folder, reveal_path ("path"), find_duplicates ("files", read as strings
    // would refuse it: the generic readers are what is left to check).
    for (std::string_view key : {"id", "path", "files", "root", "pathsIn"}) {
      (void)args.string(key);
      (void)args.strings(key);
      (void)args.u64(key);
      (void)args.optional_u32(key);
    }
  }
}

void check_answer(const Answer& answer) {
  if (const Json* value = std::get_if<Json>(&answer)) {
    (void)dump_json(*value);
  } else if (const EngineError* error = std::get_if<EngineError>(&answer)) {
    (void)dump_json(to_json(*error));
  } else if (const JsonText* written = std::get_if<JsonText>(&answer)) {
    auto value = json::parse(written->text);
    if (!value) fault("an answer written as text is not JSON");
    if (json::ascii_only(json::dump(*value)) != written->text)
      fault("an answer written as text is not the all-ASCII bytes of its JSON");
  } else if (std::get<BridgeError>(answer).text.empty()) {
    fault("a bridge error without a text");
  }
  // The window hands its reply on all ASCII: the same text as the envelope's, escapes aside.
  if (json::ascii_only(envelope_text(answer)) != json::ascii_only(dump_json(to_envelope(answer))))
    fault("the window's reply text is not its envelope");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Nothing here may reach the real home: the known folders are looked up in an empty one.
  static char home[] = "/tmp/clarova-fuzz-home-XXXXXX";
  if (mkdtemp(home) == nullptr) fault("no temporary home");
  std::atexit([] { rmdir(home); });  // nothing is written into it
  setenv("HOME", home, 1);
  setenv("XDG_DATA_HOME", home, 1);
  setenv("XDG_CONFIG_HOME", home, 1);
  (void)app_state();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t line_end = input.find('\n');
  const std::string_view command = input.substr(0, line_end);
  const std::string_view text = line_end == std::string_view::npos ? std::string_view() : input.substr(line_end + 1);

  auto args = read_arguments(text);
  const auto parsed = parse_arguments(text);
  if (args.has_value() != parsed.has_value()) fault("read_arguments and parse_arguments disagree");
  if (!args) {
    if (args.error().text.empty()) fault("a refusal without a text");
    if (args.error() != parsed.error())
      fault("read_arguments refuses with another text: " + args.error().text + " / " + parsed.error().text);
    return 0;
  }
  if (!parsed->is_object()) fault("parse_arguments let a non-object through");
  if (args->to_json() != *parsed) fault("read_arguments read other arguments than parse_arguments");

  const auto sync = is_sync_command(command);
  if (!sync || kDispatched.contains(command)) {
    DiscardingSink sink;
    const Answer answer = dispatch(app_state(), command, std::move(*args), sink);
    if (!sync && !std::holds_alternative<BridgeError>(answer)) fault("an unknown command was answered");
    check_answer(answer);
    return 0;
  }
  decode_only(command, *args, *parsed);
  return 0;
}
