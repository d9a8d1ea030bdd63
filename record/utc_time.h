// Days of the proleptic Gregorian calendar counted from 1970-01-01, and a date-time read in UTC: for what keeps
// its times whatever the device's zone (the calendar file) and for the clocks whose local time is UTC.
#pragma once

#include <cstdint>

#include "runtime/ports/clock.h"

namespace armcoach {

// Days since 1970-01-01 of a date, and back.
constexpr std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

constexpr CalendarDate civil_from_days(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(d), static_cast<int>(m), static_cast<int>(y + (m <= 2 ? 1 : 0))};
}

constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

struct UtcTime {
  CalendarDate date;
  TimeOfDay time;
};

constexpr UtcTime utc_time(DateTime t) {
  const std::int64_t days = floor_div(t, seconds_per_day);
  const std::int64_t second = t - days * seconds_per_day;
  return {civil_from_days(days),
          {static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60), static_cast<int>(second % 60)}};
}

static_assert(days_from_civil(2026, 3, 5) * seconds_per_day + std::int64_t{9} * 3600 == 1772701200);
static_assert(utc_time(1772701200).date == CalendarDate{5, 3, 2026} && utc_time(1772701200).time.hour == 9);
static_assert(utc_time(-1).date == CalendarDate{31, 12, 1969} && utc_time(-1).time.second == 59);

}  // namespace armcoach
