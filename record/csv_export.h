// The record as CSV (RFC 4180) for a spreadsheet: a header row, one row per logged day, then the totals.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "record/history.h"

namespace armcoach {

// YYYY-MM-DD when the text is a real calendar day written as the log writes dates (day/month/year, plain
// numbers without leading zeros, a year from 1 to 9999); empty for any other text.
std::optional<std::string> iso_date(std::string_view text);

// Rows "day,date,repetitions": the day's number counting the first as 1, its date as ISO 8601 or, when the
// text is no such date, as the log holds it; a missing date or number is an empty field. The last row holds
// the number of training days, "total" and the all-time repetitions. Lines end with CRLF.
std::string csv_of(const History& history);

}  // namespace armcoach
