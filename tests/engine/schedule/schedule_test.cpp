// The next proposed analysis of each kind of schedule, and the schedule's two JSON shapes.
#include "engine/schedule/schedule.hpp"

#include <gtest/gtest.h>

#include "engine/base/json.hpp"

namespace clarova {
namespace {

// Checks when a schedule proposes its next analysis and how schedules are read from and written to
// JSON. next_run_after is given a fixed instant and compared exactly, whereas next_schedule_run
// reads the real clock and can only be checked loosely. Times are milliseconds since 1970 in UTC,
// and the cases are written as offsets from one known Tuesday.
constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kDay = 24 * kHour;
// Tuesday 2 January 2024, 00:00 UTC.
constexpr std::int64_t kTuesday = 1'704'153'600'000;

// The weekday is always 3 here, and the two weekly cases still land on different days.
Schedule make(ScheduleKind kind, std::uint8_t hour, std::uint8_t every = 0, bool enabled = true) {
  return Schedule{kind, hour, 3, every, enabled};
}

struct RunCase {
  const char* name;
  Schedule schedule;
  std::int64_t now;
  std::optional<std::int64_t> expected;
};

TEST(NextRun, FollowsTheKindAndTheHour) {
  // A run must lie strictly after now, so at 18:00 exactly the daily one moves to the next day.
  // The weekly ones come six days after that daily run: from 10:00 it is today at 18:00, giving
  // Monday 8 January, and from 20:00 it is tomorrow, giving Tuesday 9. Hour 30 is 24 + 6, so 06:00
  // the next day. An interval counts from now, keeps the 123 ms and ignores the hour. The last
  // case starts at 23:30 on 31 December 1969, so 01:00 comes on 1 January.
  const RunCase cases[] = {
      {"disabled daily", make(ScheduleKind::Daily, 18, 0, false), kTuesday + 10 * kHour, std::nullopt},
      {"manual", make(ScheduleKind::Manual, 18), kTuesday + 10 * kHour, std::nullopt},
      {"daily before the hour", make(ScheduleKind::Daily, 18), kTuesday + 10 * kHour, kTuesday + 18 * kHour},
      {"daily at the hour exactly", make(ScheduleKind::Daily, 18), kTuesday + 18 * kHour, kTuesday + kDay + 18 * kHour},
      {"daily hour past midnight", make(ScheduleKind::Daily, 30), kTuesday + 10 * kHour, kTuesday + kDay + 6 * kHour},
      {"weekly before the hour: next Monday", make(ScheduleKind::Weekly, 18), kTuesday + 10 * kHour,
       kTuesday + 6 * kDay + 18 * kHour},
      {"weekly after the hour: next Tuesday", make(ScheduleKind::Weekly, 18), kTuesday + 20 * kHour,
       kTuesday + 7 * kDay + 18 * kHour},
      {"every 0 hours counts as 1", make(ScheduleKind::EveryNHours, 0, 0), kTuesday + 123, kTuesday + 123 + kHour},
      {"every hour", make(ScheduleKind::EveryNHours, 0, 1), kTuesday + 123, kTuesday + 123 + kHour},
      {"every 6 hours", make(ScheduleKind::EveryNHours, 5, 6), kTuesday + 123, kTuesday + 123 + 6 * kHour},
      {"before 1970 rounds down to the earlier day", make(ScheduleKind::Daily, 1), -kHour / 2, kHour},
  };
  for (const RunCase& c : cases) {
    EXPECT_EQ(next_run_after(c.schedule, c.now), c.expected) << c.name;
  }
}

TEST(NextRun, CurrentTimeVersionLiesAhead) {
  const auto every = next_schedule_run(make(ScheduleKind::EveryNHours, 0, 2));
  const auto daily = next_schedule_run(make(ScheduleKind::Daily, 7));
  ASSERT_TRUE(every && daily);
  // A plain lower bound, an instant in November 2023, since the real clock cannot be predicted.
  EXPECT_GT(*every, 1'700'000'000'000);
  // Days in UTC are whole multiples of kDay, so the remainder is the time of day.
  EXPECT_EQ(*daily % kDay, 7 * kHour);
  EXPECT_FALSE(next_schedule_run(make(ScheduleKind::Daily, 7, 0, false)));
}

TEST(ScheduleJson, ObjectAndArrayShapesReadAlike) {
  // The unknown key "x" is ignored on reading and is absent from the text written back below.
  const Json object = Json::parse(R"({"kind":"weekly","hour":18,"weekday":2,"every_hours":0,"enabled":true,"x":1})");
  const Json array = Json::parse(R"(["weekly",18,2,0,true])");
  auto a = schedule_from_json(object);
  auto b = schedule_from_json(array);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(*a, (Schedule{ScheduleKind::Weekly, 18, 2, 0, true}));
  EXPECT_EQ(*a, *b);
  EXPECT_EQ(to_json(*a).dump(), R"({"kind":"weekly","hour":18,"weekday":2,"every_hours":0,"enabled":true})");
  EXPECT_EQ(schedule_from_json(to_json(*a)), *a);
}

TEST(ScheduleJson, RefusesMalformedSchedules) {
  // Each text is valid JSON, so the refusal comes from schedule_from_json and not from the parser.
  // 256 is one more than the 8-bit hour can hold, and the arrays have one element too few and one
  // too many.
  const char* bad[] = {
      R"({"kind":"daily","hour":18,"weekday":0,"every_hours":0})",  // enabled missing
      R"({"kind":"daily","hour":256,"weekday":0,"every_hours":0,"enabled":true})",
      R"({"kind":"daily","hour":-1,"weekday":0,"every_hours":0,"enabled":true})",
      R"({"kind":"daily","hour":1.5,"weekday":0,"every_hours":0,"enabled":true})",
      R"({"kind":"hourly","hour":1,"weekday":0,"every_hours":0,"enabled":true})",
      R"({"kind":"daily","hour":"1","weekday":0,"every_hours":0,"enabled":true})",
      R"({"kind":"daily","hour":1,"weekday":0,"every_hours":0,"enabled":1})",
      R"({"kind":"daily","hour":null,"weekday":0,"every_hours":0,"enabled":true})",
      R"(["daily",18,0,0])",
      R"(["daily",18,0,0,true,1])",
      R"("daily")",
  };
  for (const char* text : bad) {
    auto result = schedule_from_json(Json::parse(text));
    ASSERT_FALSE(result) << text;
    EXPECT_EQ(result.error().kind, ErrorKind::Invalid) << text;
  }
}

}  // namespace
}  // namespace clarova
