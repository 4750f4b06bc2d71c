// Calendar dates in the user's local time zone, with the zone's rules for the year of the
// date (summer time, past changes of offset), as the system's time-zone database gives them.
// The zone is the one last taken up by refresh_time_zone: a caller that shows many dates
// refreshes it once, before the first.
#pragma once

#include <cstdint>
#include <string>

namespace clarova::platform {

// Takes up the current local time zone (TZ, else /etc/localtime), which may have changed
// since it was last read. Process-wide, like the zone itself.
void refresh_time_zone();

// "YYYY-MM-DD" of the instant `ms` (ms since 1970 UTC) in the local time zone; the empty
// text when the instant cannot be converted.
std::string local_date(std::int64_t ms);

// "YYYY-MM-DD HH:MM" of the instant `ms` in the local time zone; the empty text when the
// instant cannot be converted.
std::string local_date_time(std::int64_t ms);

}  // namespace clarova::platform
