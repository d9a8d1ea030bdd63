// The system's clock in the user's local time zone.
#pragma once

#include "runtime/ports/clock.h"

namespace armcoach {

class DesktopClock final : public Clock {
 public:
  DateTime now() override;
  [[nodiscard]] CalendarDate date_of(DateTime t) const override;
  [[nodiscard]] TimeOfDay time_of_day(DateTime t) const override;
  // Across a change to or from summer time the hour on the wall stays the same.
  [[nodiscard]] DateTime add_days(DateTime t, int days) const override;
};

}  // namespace armcoach
