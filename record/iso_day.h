// Calendar days as the record's files write them: ISO 8601 (YYYY-MM-DD), and the log's own date texts read as
// the days they name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/ports/clock.h"

namespace armcoach {

// YYYY-MM-DD, every part at its full width.
std::string iso_day(CalendarDate date);

// The day a text names when it is a real calendar day written as the log writes dates (day/month/year, plain
// numbers without leading zeros, a year from 1 to 9999); empty for any other text.
std::optional<CalendarDate> logged_day(std::string_view text);

}  // namespace armcoach
