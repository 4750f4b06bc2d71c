// The schedule of proposed analyses: the `Schedule` record and the instant of its next
// run. Stateless: nothing runs in the background, the interface stores the schedule and
// starts the analysis itself. Instants are milliseconds since 1970-01-01 UTC. Any thread.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/error.hpp"

namespace clarova {

enum class ScheduleKind { Manual, Daily, Weekly, EveryNHours };

struct Schedule {
  ScheduleKind kind = ScheduleKind::Manual;
  std::uint8_t hour = 0;         // hour of the day (UTC) of a daily or weekly run; not range-checked
  std::uint8_t weekday = 0;      // kept with the schedule, not used by the computation
  std::uint8_t every_hours = 0;  // interval of "every-n-hours"; 0 counts as 1
  bool enabled = false;

  bool operator==(const Schedule&) const = default;
};

// Reads {"kind","hour","weekday","every_hours","enabled"} (all required, unknown members
// ignored) or the array of those five values in that order. A missing member, a wrong
// type or a number outside 0..255 is Invalid naming the member.
Result<Schedule> schedule_from_json(const Json& json);
Json to_json(const Schedule& schedule);

// The next run at or after `now_ms`'s rules: null when disabled or manual.
std::optional<std::int64_t> next_run_after(const Schedule& schedule, std::int64_t now_ms);
// next_run_after with the current time.
std::optional<std::int64_t> next_schedule_run(const Schedule& schedule);

}  // namespace clarova
