/*
 * Splits a time in seconds into local calendar fields, and moves it by whole days, through the C
 * library's conversions.
 */
#include "platform/sdl/desktop_clock.h"

#include <ctime>

namespace armcoach {

DateTime DesktopClock::now() { return static_cast<DateTime>(std::time(nullptr)); }

CalendarDate DesktopClock::date_of(DateTime t) const {
  const auto at = static_cast<std::time_t>(t);
  std::tm local{};
  if (localtime_r(&at, &local) == nullptr) return {};
  // tm counts months from 0 and years from 1900: a tm_mon of 2 with a tm_year of 126 is March
  // 2026.
  return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

TimeOfDay DesktopClock::time_of_day(DateTime t) const {
  const auto at = static_cast<std::time_t>(t);
  std::tm local{};
  if (localtime_r(&at, &local) == nullptr) return {};
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

DateTime DesktopClock::add_days(DateTime t, int days) const {
  const auto at = static_cast<std::time_t>(t);
  std::tm local{};
  if (localtime_r(&at, &local) == nullptr) return t + std::int64_t{days} * seconds_per_day;
  // The day may run past the month's end, since mktime normalises it: 30 January plus 3 days is
  // day 33, which becomes 2 February.
  local.tm_mday += days;
  // Let mktime decide whether summer time holds on the new day.
  local.tm_isdst = -1;
  const std::time_t moved = std::mktime(&local);
  return moved == static_cast<std::time_t>(-1) ? t + std::int64_t{days} * seconds_per_day
                                               : static_cast<DateTime>(moved);
}

}  // namespace armcoach
