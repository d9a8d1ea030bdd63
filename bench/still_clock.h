// A clock for the benchmarks' read-only accesses, which never ask it: it only names the copy of a damaged file.
#pragma once

#include "runtime/ports/clock.h"

namespace armcoach {

class StillClock final : public Clock {
 public:
  DateTime now() override { return 0; }
  [[nodiscard]] CalendarDate date_of(DateTime /*t*/) const override { return {}; }
  [[nodiscard]] TimeOfDay time_of_day(DateTime /*t*/) const override { return {}; }
  [[nodiscard]] DateTime add_days(DateTime t, int /*days*/) const override { return t; }
};

}  // namespace armcoach
