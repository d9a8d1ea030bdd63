// The reminders a platform with files keeps in the data folder: those it could hand to no scheduler, to show at
// the next start once due, and those a scheduler has, so that the calendar file can be made of the newest. One a
// line: its time, title, body and tag apart by tabs, and `timer` after them when a scheduler has it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ports/notifications.h"

namespace armcoach {

inline constexpr std::string_view reminders_file = "reminders.txt";

// Who shows a kept reminder: the app at its next start once the time has come, or the system's timer.
enum class Route { NextStart, SystemTimer };

struct KeptReminder {
  Reminder reminder;
  Route route = Route::NextStart;
  friend bool operator==(const KeptReminder&, const KeptReminder&) = default;
};

// The reminders of the file's text; a line that does not read whole (cut short, a time that is no number) is
// left out, and the others are kept.
std::vector<KeptReminder> read_kept_reminders(std::string_view text);
// A tab or line break inside a text would split its line, so they become blanks.
std::string kept_reminders_text(const std::vector<KeptReminder>& reminders);

// The kept reminders split at `now`: those due that the app shows itself, in the order kept, and those still
// ahead. A due one the timer had is done.
struct DueSplit {
  std::vector<Reminder> to_show;
  std::vector<KeptReminder> later;
};
DueSplit split_due(const std::vector<KeptReminder>& reminders, DateTime now);

// The reminder furthest ahead of `now`, the one a calendar file is made of.
std::optional<Reminder> newest_ahead(const std::vector<KeptReminder>& reminders, DateTime now);

}  // namespace armcoach
