// The record as CSV (RFC 4180) for a spreadsheet: a header row, one row per logged day, then the totals.
#pragma once

#include <string>

#include "record/history.h"

namespace armcoach {

// Rows "day,date,repetitions": the day's number counting the first as 1, its date as ISO 8601 or, when the
// text is no such date, as the log holds it; a missing date or number is an empty field. The last row holds
// the number of training days, "total" and the all-time repetitions. Lines end with CRLF.
std::string csv_of(const History& history);

}  // namespace armcoach
