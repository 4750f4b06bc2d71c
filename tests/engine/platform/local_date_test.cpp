// Dates and times of day in the local time zone, with the zone's rules for their year.
#include "engine/platform/local_date.hpp"

#include <gtest/gtest.h>

#include "support/scoped_env.hpp"

namespace clarova::platform {
namespace {

TEST(LocalDateTime, MinutesInTheZoneOfTheInstant) {
  // 2021-07-01T22:30:59.999Z and 2021-01-01T22:30:00Z: Paris is UTC+2 in summer and UTC+1
  // in winter, New York UTC-4 in summer.
  const std::int64_t summer = 1625178659999;
  const std::int64_t winter = 1609540200000;
  struct Case {
    const char* zone;
    std::int64_t ms;
    const char* expected;
  };
  const Case cases[] = {
      {"UTC", summer, "2021-07-01 22:30"},
      {"Europe/Paris", summer, "2021-07-02 00:30"},
      {"America/New_York", summer, "2021-07-01 18:30"},
      {"Europe/Paris", winter, "2021-01-01 23:30"},
      {"Asia/Kolkata", winter, "2021-01-02 04:00"},
      {"UTC", -1, "1969-12-31 23:59"},  // floor, not towards zero
  };
  for (const Case& c : cases) {
    testing::ScopedEnv zone("TZ", c.zone);
    refresh_time_zone();
    EXPECT_EQ(local_date_time(c.ms), c.expected) << c.zone << " " << c.ms;
    EXPECT_EQ(local_date(c.ms), std::string(c.expected).substr(0, 10)) << c.zone << " " << c.ms;
  }
  refresh_time_zone();
}

}  // namespace
}  // namespace clarova::platform
