#include "programme/damaged_copy.h"

#include <cstdio>

namespace armcoach {

namespace {

// Copies of one damaged file made within the same second get a number after the time.
constexpr int copy_names = 10;

}  // namespace

std::optional<std::string> keep_damaged_copy(Storage& storage, Clock& clock, std::string_view file,
                                             std::string_view bytes) {
  const DateTime now = clock.now();
  const CalendarDate date = clock.date_of(now);
  const TimeOfDay time = clock.time_of_day(now);
  char stamp[32];
  // A clock far outside the calendar could only shorten the name, which stays a name of its own.
  static_cast<void>(std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", date.year, date.month, date.day,
                                  time.hour, time.minute, time.second));
  const std::string base = std::string(file) + ".damaged-" + stamp;
  for (int n = 1; n <= copy_names; ++n) {
    std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    if (storage.probe(name).state != FileState::Missing) continue;
    if (!storage.create(name, bytes)) break;
    return name;
  }
  return std::nullopt;
}

}  // namespace armcoach
