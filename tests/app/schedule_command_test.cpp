// next_schedule_run through the dispatcher: both record shapes, null, refusals.
#include <gtest/gtest.h>

#include "app_fixture.hpp"
#include "engine/platform/clock.hpp"

namespace clarova::app::testing {
namespace {

using ScheduleCommand = AppTest;

// The array lists its values in the order of the object's keys: kind, hour, weekday, every_hours,
// enabled.
TEST_F(ScheduleCommand, AnswersAnInstantOrNull) {
  const auto before = platform::now_ms();
  const Json every = value_of("next_schedule_run", R"({"schedule":["every-n-hours",0,0,6,true]})");
  ASSERT_TRUE(every.is_number_integer());
  // The command reads the clock between the two readings taken here, so the answer lies between
  // them once 6 x 3,600,000 = 21,600,000 ms is added.
  EXPECT_GE(every.get<std::int64_t>(), before + 6 * 3'600'000);
  EXPECT_LE(every.get<std::int64_t>(), platform::now_ms() + 6 * 3'600'000);
  EXPECT_EQ(value_of("next_schedule_run",
                     R"({"schedule":{"kind":"daily","hour":18,"weekday":0,"every_hours":0,"enabled":false}})"),
            Json(nullptr));
  // Manual gives null even when enabled, as the disabled daily schedule does.
  EXPECT_EQ(value_of("next_schedule_run", R"({"schedule":["manual",18,0,0,true]})"), Json(nullptr));
}

TEST_F(ScheduleCommand, MalformedScheduleIsABridgeError) {
  // An hour of 300 is refused while the argument is read, not clamped.
  EXPECT_TRUE(
      bridge_of("next_schedule_run", R"({"schedule":["daily",300,0,0,true]})").starts_with("argument illisible"));
  EXPECT_EQ(bridge_of("next_schedule_run"), "argument manquant : schedule");
}

}  // namespace
}  // namespace clarova::app::testing
