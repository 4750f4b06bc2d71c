// An instant's date (and time of day) in the local time zone, and the zone read again.
#include "engine/platform/local_date.hpp"

#include <cstdio>
#include <ctime>

namespace clarova::platform {

void refresh_time_zone() {
  // localtime_r alone keeps the zone read the first time; tzset reads it again.
  tzset();
}

namespace {

// The instant `ms` broken down in the local time zone; false when it cannot be.
bool local_time(std::int64_t ms, std::tm& local) {
  // Floor division, so that an instant just before a second boundary stays in its day.
  const std::int64_t seconds = ms / 1000 - ((ms % 1000 < 0) ? 1 : 0);
  const std::time_t when = static_cast<std::time_t>(seconds);
  return localtime_r(&when, &local) != nullptr;
}

template <class... Fields>
std::string formatted(const char* format, Fields... fields) {
  char text[64];
  const int written = std::snprintf(text, sizeof text, format, fields...);
  if (written <= 0 || static_cast<std::size_t>(written) >= sizeof text) return {};
  return std::string(text, static_cast<std::size_t>(written));
}

}  // namespace

std::string local_date(std::int64_t ms) {
  std::tm local{};
  if (!local_time(ms, local)) return {};
  return formatted("%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string local_date_time(std::int64_t ms) {
  std::tm local{};
  if (!local_time(ms, local)) return {};
  return formatted("%04d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                   local.tm_min);
}

}  // namespace clarova::platform
