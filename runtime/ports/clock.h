// Wall-clock time and the calendar, as the device's local time zone sees them.
#pragma once

#include <cstdint>

namespace armcoach {

// Seconds since the Unix epoch.
using DateTime = std::int64_t;

// A day on the clock as the Unix epoch counts it; a local day across a change to or from summer time is
// an hour longer or shorter.
inline constexpr std::int64_t seconds_per_day = 86400;

struct CalendarDate {
  int day = 1;
  int month = 1;
  int year = 1970;
  friend constexpr bool operator==(CalendarDate, CalendarDate) = default;
};

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() = 0;
  [[nodiscard]] virtual CalendarDate date_of(DateTime t) const = 0;
  [[nodiscard]] virtual TimeOfDay time_of_day(DateTime t) const = 0;
  // Keeps the local time of day.
  [[nodiscard]] virtual DateTime add_days(DateTime t, int days) const = 0;
};

}  // namespace armcoach
