/*
 * Turns a History into CSV text in one pass over its days. Only the date goes through
 * append_field's guarding and quoting, since it may be free text from the log; the numbers come
 * from number_text.
 */
#include "record/csv_export.h"

#include "programme/number_text.h"
#include "record/iso_day.h"

namespace armcoach {

namespace {

// A spreadsheet runs a cell that starts with one of these as a formula; a leading apostrophe keeps it text.
bool reads_as_formula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

void append_field(std::string& out, std::string_view text) {
  const std::string_view guard = reads_as_formula(text) ? "'" : "";
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(guard).append(text);
    return;
  }
  // The apostrophe goes inside the quotes, so that it is the cell's first character: =1,2 becomes
  // "'=1,2".
  out.append("\"").append(guard);
  for (const char c : text) {
    // A quote within a quoted field is doubled.
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace

std::string csv_of(const History& history) {
  std::string out = "day,date,repetitions\r\n";
  for (const LoggedDay& day : history.days) {
    out.append(number_text(static_cast<double>(day.day) + 1)).push_back(',');
    if (day.date) {
      const std::optional<CalendarDate> real = logged_day(*day.date);
      // A logged 5/3/2027 is written as 2027-03-05.
      append_field(out, real ? iso_day(*real) : *day.date);
    }
    out.push_back(',');
    if (day.repetitions) out.append(number_text(*day.repetitions));
    out.append("\r\n");
  }
  out.append(number_text(history.training_days)).append(",total,").append(number_text(history.total_reps));
  out.append("\r\n");
  return out;
}

}  // namespace armcoach
