// A schedule's JSON forms and the instant of its next proposed analysis.
#include "engine/schedule/schedule.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/base/json.hpp"
#include "engine/platform/clock.hpp"

namespace clarova {

namespace {

constexpr std::int64_t kHourMs = 3'600'000;
constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kSixDaysMs = 518'400'000;
constexpr std::int64_t kSevenDaysMs = 604'800'000;

// The order matters twice: it gives each position of the array form its meaning, and
// schedule_from_json reads the values by these same indexes, so a reordering must change both.
constexpr std::array<std::string_view, 5> kFields = {"kind", "hour", "weekday", "every_hours", "enabled"};

Result<ScheduleKind> kind_from_json(const Json& value) {
  auto text = json::as_string(value, "kind");
  if (!text) return fail(text.error());
  if (*text == "manual") return ScheduleKind::Manual;
  if (*text == "daily") return ScheduleKind::Daily;
  if (*text == "weekly") return ScheduleKind::Weekly;
  if (*text == "every-n-hours") return ScheduleKind::EveryNHours;
  return fail(json::unknown_value_error("kind", *text));
}

// The inverse of kind_from_json: a spelling changed in only one of the two would make to_json
// write a kind that schedule_from_json rejects.
std::string_view kind_text(ScheduleKind kind) {
  switch (kind) {
    case ScheduleKind::Manual: return "manual";
    case ScheduleKind::Daily: return "daily";
    case ScheduleKind::Weekly: return "weekly";
    case ScheduleKind::EveryNHours: return "every-n-hours";
  }
  return "manual";
}

Result<std::uint8_t> u8_from_json(const Json& value, std::string_view member) {
  auto number = json::as_u64(value, member);
  if (!number) return fail(number.error());
  // Checked on the wide number, before the cast: 256 would otherwise wrap silently to 0.
  if (*number > 255) return fail(json::type_error(member, "un entier de 0 à 255"));
  return static_cast<std::uint8_t>(*number);
}

// The five values in field order, from either accepted shape; null counts as missing.
Result<std::array<const Json*, 5>> field_values(const Json& json) {
  // The pointers refer into `json` and copy nothing, so they are valid only while the caller's
  // document lives unchanged.
  std::array<const Json*, 5> values{};
  if (json.is_array()) {
    // The exact size is required before any indexing, so json[i] below stays within the array.
    if (json.size() != kFields.size()) return fail(json::type_error("schedule", "un tableau de 5 valeurs"));
    for (std::size_t i = 0; i < kFields.size(); ++i) {
      if (json[i].is_null()) return fail(json::missing_error(kFields[i]));
      values[i] = &json[i];
    }
    return values;
  }
  if (!json.is_object()) return fail(json::type_error("schedule", "un objet"));
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    auto value = json::require(json, kFields[i]);
    if (!value) return fail(value.error());
    values[i] = *value;
  }
  return values;
}

}  // namespace

// Members are converted in field order and the first failure is returned, so a document with
// several bad members reports only the earliest.
Result<Schedule> schedule_from_json(const Json& json) {
  auto values = field_values(json);
  if (!values) return fail(values.error());
  const auto& v = *values;
  Schedule schedule;
  auto kind = kind_from_json(*v[0]);
  if (!kind) return fail(kind.error());
  schedule.kind = *kind;
  auto hour = u8_from_json(*v[1], kFields[1]);
  if (!hour) return fail(hour.error());
  schedule.hour = *hour;
  auto weekday = u8_from_json(*v[2], kFields[2]);
  if (!weekday) return fail(weekday.error());
  schedule.weekday = *weekday;
  auto every = u8_from_json(*v[3], kFields[3]);
  if (!every) return fail(every.error());
  schedule.every_hours = *every;
  auto enabled = json::as_bool(*v[4], kFields[4]);
  if (!enabled) return fail(enabled.error());
  schedule.enabled = *enabled;
  return schedule;
}

// Writes the object form only; the array form is accepted on input but never produced.
Json to_json(const Schedule& schedule) {
  Json out = Json::object();
  out["kind"] = std::string(kind_text(schedule.kind));
  out["hour"] = schedule.hour;
  out["weekday"] = schedule.weekday;
  out["every_hours"] = schedule.every_hours;
  out["enabled"] = schedule.enabled;
  return out;
}

std::optional<std::int64_t> next_run_after(const Schedule& schedule, std::int64_t now_ms) {
  if (!schedule.enabled || schedule.kind == ScheduleKind::Manual) return std::nullopt;
  // Floor division: instants before 1970 round toward the earlier day.
  std::int64_t day = now_ms / kDayMs * kDayMs;
  // Division truncates toward zero: for now_ms = -1 it gives day 0, which is later than now, so
  // one day is taken off to reach -86400000.
  if (day > now_ms) day -= kDayMs;
  const std::int64_t at = day + static_cast<std::int64_t>(schedule.hour) * kHourMs;
  switch (schedule.kind) {
    // The comparison is strict, so a run due exactly now moves on: with hour 9, 08:00 gives 09:00
    // today, while 09:00 gives 09:00 tomorrow.
    case ScheduleKind::Daily: return now_ms < at ? at : at + kDayMs;
    // Counted from today's hour, whatever the weekday. With hour 9, Monday 08:00 gives Sunday
    // 09:00 and Monday 09:00 gives the next Monday 09:00; for hours 0 to 23 the wait is more than
    // six days and at most seven.
    case ScheduleKind::Weekly: return now_ms < at ? at + kSixDaysMs : at + kSevenDaysMs;
    // Counted from now_ms itself, not aligned to the hour or day, so asking again later gives a
    // later instant. The floor of 1 keeps an interval of 0 from returning now_ms.
    case ScheduleKind::EveryNHours: return now_ms + std::max<std::int64_t>(schedule.every_hours, 1) * kHourMs;
    // Already returned above; listed so that the switch names every kind.
    case ScheduleKind::Manual: break;
  }
  return std::nullopt;
}

std::optional<std::int64_t> next_schedule_run(const Schedule& schedule) {
  return next_run_after(schedule, platform::now_ms());
}

}  // namespace clarova
