/*
 * Builds a time-stamped name from the clock and writes the bytes under the first free variant of
 * it, without replacing a file already there.
 */
#include "programme/damaged_copy.h"

#include "programme/number_text.h"

namespace armcoach {

namespace {

// Copies of one damaged file made within the same second get a number after the time.
constexpr int copy_names = 10;

}  // namespace

std::optional<std::string> keep_damaged_copy(Storage& storage, Clock& clock, std::string_view file,
                                             std::string_view bytes) {
  // Read once for both parts; two readings around midnight could join the old date to the new
  // time.
  const DateTime now = clock.now();
  const CalendarDate date = clock.date_of(now);
  const TimeOfDay time = clock.time_of_day(now);
  const std::string stamp = zero_padded(date.year, 4) + zero_padded(date.month, 2) + zero_padded(date.day, 2) + "-" +
                            zero_padded(time.hour, 2) + zero_padded(time.minute, 2) + zero_padded(time.second, 2);
  const std::string base = std::string(file) + ".damaged-" + stamp;
  for (int n = 1; n <= copy_names; ++n) {
    // The first copy has no number, the next ones end in -2 to -10.
    std::string name = n == 1 ? base : base + "-" + std::to_string(n);
    if (storage.probe(name).state != FileState::Missing) continue;
    // A failed write ends the search, with no further names tried.
    if (storage.create(name, bytes) != FileNow::AsAsked) break;
    return name;
  }
  return std::nullopt;
}

}  // namespace armcoach
