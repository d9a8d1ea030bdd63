// A clock that stands still at the headless clock's start, 2026-03-05T09:00:00 in local time, which it takes as
// UTC: for code run without ticks (a test's or a benchmark's storage, a fuzz target) whose clock only names a
// backup or a kept copy by its day. It answers the same whatever time it is asked about.
#pragma once

#include <cstdint>

#include "runtime/ports/clock.h"

namespace armcoach {

class StillClock final : public Clock {
 public:
  DateTime now() override { return 1772701200; }
  [[nodiscard]] CalendarDate date_of(DateTime /*t*/) const override { return {5, 3, 2026}; }
  [[nodiscard]] TimeOfDay time_of_day(DateTime /*t*/) const override { return {9, 0, 0}; }
  [[nodiscard]] DateTime add_days(DateTime t, int days) const override { return t + std::int64_t{days} * 86400; }
};

}  // namespace armcoach
