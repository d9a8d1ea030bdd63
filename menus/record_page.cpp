/*
 * Reads a page's rows from the save file, newest day first, each with the y it is drawn at.
 */
#include "menus/record_page.h"

namespace armcoach {

std::vector<LogRow> read_log(App& app, LogRows rows) {
  const DayIndex days = app.globals().daysfollowed;
  std::vector<LogRow> out;
  out.reserve(static_cast<std::size_t>(rows.count));
  const SaveAccess file = app.save_file().open();
  for (int j = 0; j < rows.count; ++j) {
    // With 40 days followed, page 2's first row reads day 40 - 6 = 34.
    const DayIndex day = days - (rows.first + j);
    out.push_back({rows.top + log_row_height * j, file.logged_date(day), file.logged_total(day)});
  }
  return out;
}

}  // namespace armcoach
