// Fuzz target: the engine's record readers. The first byte picks a record kind, the
// rest is JSON text read with json::parse and that kind's reader. A reader must answer
// a value or an error; a value it accepts must survive its writer and be read back
// equal (through the JSON value and through its text), since the front ends exchange
// records that way. The analysis, the plan and the plan options are also read straight
// from the text, which must give what json::parse_checked and the Json reader give (the
// verdict, the error text, the record), and written straight to text, which must be the
// bytes of their JSON. Stored settings (the rule list, the favourites) go through a
// journal held in memory, as the engine reads them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/json.hpp"
#include "engine/base/message.hpp"
#include "engine/favourites/favourites.hpp"
#include "engine/journal/journal.hpp"
#include "engine/journal/journal_records.hpp"
#include "engine/records/records.hpp"
#include "engine/rules/condition.hpp"
#include "engine/rules/rule_store.hpp"
#include "engine/rules/rules.hpp"
#include "engine/schedule/schedule.hpp"
#include "engine/search/search.hpp"

namespace {

using namespace clarova;

[[noreturn]] void fault(const char* what) {
  std::fprintf(stderr, "fuzz_records: %s\n", what);
  std::abort();
}

// read(write(value)) == value, on the JSON value and on its compact text; a record also
// written straight to text gives the bytes of its JSON, compact and indented.
template <class T, class Read>
void check_round_trip(const T& value, Read read) {
  const Json written = to_json(value);
  if constexpr (requires { to_json_text(value, -1); }) {
    for (int indent : {-1, 2})
      if (to_json_text(value, indent) != json::dump(written, indent)) fault("a record written as text is not its JSON");
  }
  auto again = read(written);
  if (!again) fault(("a written record is refused: " + again.error().detail).c_str());
  if (!(*again == value)) fault("a written record reads back different");
  auto reparsed = json::parse(json::dump(written));
  if (!reparsed) fault("a written record's text does not parse");
  auto from_text = read(*reparsed);
  if (!from_text || !(*from_text == value)) fault("a written record's text reads back different");
}

// A record read straight from the whole text against json::parse_checked and the Json
// reader: both accept the same record or refuse with the same error.
template <class FromText, class FromJson>
void read_from_text(std::string_view text, FromText from_text, FromJson from_json) {
  const auto by_text = from_text(text);
  const auto checked = json::parse_checked(text);
  using Read = std::remove_cvref_t<decltype(by_text)>;
  const Read by_json = checked ? from_json(*checked) : Read(fail(checked.error().error()));
  if (by_text.has_value() != by_json.has_value()) fault("a record read from its text and from its Json disagree");
  if (!by_text) {
    if (by_text.error() != by_json.error()) fault("a record refused from its text with another error");
  } else if (!(*by_text == *by_json)) {
    fault("a record read from its text is another record than from its Json");
  }
}

template <class Read>
void read_record(const Json& value, Read read) {
  auto record = read(value);
  if (record) check_round_trip(*record, read);
}

void read_rules(const Json& value) {
  auto rules = rules_from_json(value);
  if (!rules) return;
  check_round_trip(*rules, rules_from_json);
  // A stored list is compiled and used: wildcards and folded texts meet real names.
  const RuleSet set(*rules);
  ScanEntry entry;
  entry.name = "Facture 2024 (copie).PDF";
  entry.path = "/home/u/Bureau/" + entry.name;
  entry.parent = "/home/u/Bureau";
  entry.extension = "pdf";
  entry.mime = "application/pdf";
  entry.size = 123456;
  entry.modified_ms = 1'700'000'000'000;
  (void)set.classify(entry, 1'750'000'000'000);
  entry.kind = EntryKind::Directory;
  entry.name = "Été à l'ÎLE";
  entry.extension.reset();
  (void)set.classify(entry, 0);
}

void read_schedule(const Json& value) {
  auto schedule = schedule_from_json(value);
  if (!schedule) return;
  check_round_trip(*schedule, schedule_from_json);
  for (std::int64_t now : {std::int64_t{0}, std::int64_t{1'750'000'000'000}, std::int64_t{-86'400'000}}) {
    auto next = next_run_after(*schedule, now);
    if (next && *next < now) fault("the next run lies before now");
  }
}

// The enumeration readers, on any value.
void read_enumerations(const Json& value) {
  if (auto kind = entry_kind_from(value, "kind"); kind && value != Json(to_text(*kind)))
    fault("an entry kind reads from another text");
  if (auto reason = ignore_reason_from(value, "ignored"); reason && value != Json(to_text(*reason)))
    fault("an ignore reason reads from another text");
  if (auto policy = collision_policy_from(value, "policy"); policy && value != Json(to_text(*policy)))
    fault("a collision policy reads from another text");
}

// The journal's stored statuses: any text reads as some status, and a status's own
// text reads back as itself.
void read_statuses(std::string_view text) {
  const OperationStatus operation = operation_status_from_text(text);
  if (operation_status_from_text(to_text(operation)) != operation) fault("an operation status does not read back");
  const MoveStatus move = move_status_from_text(text);
  if (move_status_from_text(to_text(move)) != move) fault("a move status does not read back");
}

// Every value reader on any value: a value or an error, never an exception.
void read_values(const Json& value) {
  (void)json::as_string(value, "v");
  (void)json::as_u64(value, "v");
  (void)json::as_i64(value, "v");
  (void)json::as_u32(value, "v");
  (void)json::as_i32(value, "v");
  (void)json::as_bool(value, "v");
  (void)json::as_string_array(value, "v");
  for (std::string_view member : {"path", "id", "size", "v"}) {
    (void)json::get_optional_string(value, member);
    (void)json::get_optional_u64(value, member);
    (void)json::get_optional_i64(value, member);
    (void)json::get_optional_u32(value, member);
    (void)json::get_string_array(value, member);
    (void)json::get_i32(value, member);
  }
}

// The settings the engine reads back from the journal, stored as given.
void read_settings(std::string_view text) {
  static Journal* journal = [] {
    auto opened = Journal::open(":memory:");
    if (!opened) fault(("no journal in memory: " + opened.error().detail).c_str());
    return new Journal(std::move(*opened));
  }();
  if (!journal->set_setting("rules", text)) fault("the rules setting cannot be stored");
  if (!journal->set_setting(kFavouritesSetting, text)) fault("the favourites setting cannot be stored");
  (void)load_rules(*journal);
  if (!load_favourite_paths(*journal)) fault("the favourites setting made the journal fail");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned kind = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  (void)json::nesting_within_limit(text);
  switch (kind % 20) {
    case 0:
      read_from_text(
          text, [](std::string_view t) { return scan_result_from_text(t); }, scan_result_from_json);
      break;
    case 1:
      read_from_text(
          text, [](std::string_view t) { return plan_from_text(t); }, plan_from_json);
      break;
    case 2:
      read_from_text(
          text, [](std::string_view t) { return plan_options_from_text(t); }, plan_options_from_json);
      break;
    case 18: read_statuses(text); return 0;
    case 19: read_settings(text); return 0;
    default: break;
  }
  auto parsed = json::parse(text);
  if (!parsed) return 0;
  const Json& value = *parsed;
  (void)json::dump(value);
  (void)json::dump(value, 2);

  switch (kind % 20) {
    case 0: read_record(value, scan_result_from_json); break;
    case 1: read_record(value, plan_from_json); break;
    case 2: read_record(value, plan_options_from_json); break;
    case 3: read_record(value, scan_entry_from_json); break;
    case 4: read_record(value, location_from_json); break;
    case 5: read_record(value, scan_summary_from_json); break;
    case 6: read_record(value, plan_entry_from_json); break;
    case 7: read_record(value, risk_from_json); break;
    case 8: read_record(value, msg_from_json); break;
    case 9: read_record(value, rule_from_json); break;
    case 10: read_rules(value); break;
    case 11: read_record(value, condition_from_json); break;
    case 12: read_schedule(value); break;
    case 13: read_record(value, search_query_from_json); break;
    case 14: read_enumerations(value); break;
    case 15: read_values(value); break;
    case 16:  // a plan's entries are read one by one too, as a page may send them
      if (value.is_object() && value.contains("entries") && value["entries"].is_array())
        for (const Json& entry : value["entries"]) read_record(entry, plan_entry_from_json);
      break;
    default: read_record(value, scan_result_from_json); break;
  }
  return 0;
}
