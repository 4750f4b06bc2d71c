// An instant's YYYY-MM-DD date in the local time zone, and the zone read again.
#include "engine/platform/local_date.hpp"

#include <cstdio>
#include <ctime>

namespace clarova::platform {

void refresh_time_zone() {
  // localtime_r alone keeps the zone read the first time; tzset reads it again.
  tzset();
}

std::string local_date(std::int64_t ms) {
  // Floor division, so that an instant just before a second boundary stays in its day.
  const std::int64_t seconds = ms / 1000 - ((ms % 1000 < 0) ? 1 : 0);
  const std::time_t when = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&when, &local) == nullptr) return {};
  char text[32];
  const int written =
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  if (written <= 0 || static_cast<std::size_t>(written) >= sizeof text) return {};
  return std::string(text, static_cast<std::size_t>(written));
}

}  // namespace clarova::platform
