/*
 * Stores reminders as text, one per line with tab-separated fields, and sorts them by time.
 * kept_reminders_text and read_kept_reminders must agree on the format: time, title, body, tag
 * and, for a system timer only, a closing mark.
 */
#include "record/kept_reminders.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

namespace armcoach {

namespace {

constexpr std::string_view timer_mark = "timer";

// A tab or line break inside a field would shift the fields or split the line on reading, so each
// becomes a blank; the original characters are not restored.
std::string flat(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return text;
}

std::optional<KeptReminder> read_line(const std::string& line) {
  const auto tabs = std::count(line.begin(), line.end(), '\t');
  // Three tabs make four fields, four tabs add the timer mark.
  if (tabs != 3 && tabs != 4) return std::nullopt;
  std::array<std::string, 5> fields;
  std::istringstream in(line);
  for (std::string& f : fields) std::getline(in, f, '\t');
  KeptReminder kept;
  Reminder& r = kept.reminder;
  const std::string& at = fields[0];
  const auto [end, error] = std::from_chars(at.data(), at.data() + at.size(), r.at);
  // The whole field must be a number: 12x is refused.
  if (error != std::errc{} || end != at.data() + at.size()) return std::nullopt;
  r.title = std::move(fields[1]);
  r.body = std::move(fields[2]);
  r.tag = std::move(fields[3]);
  if (tabs == 4) {
    if (fields[4] != timer_mark) return std::nullopt;
    kept.route = Route::SystemTimer;
  }
  return kept;
}

}  // namespace

std::vector<KeptReminder> read_kept_reminders(std::string_view text) {
  std::vector<KeptReminder> out;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    // A line that does not parse is dropped and the rest still load.
    if (auto kept = read_line(line)) out.push_back(std::move(*kept));
  }
  return out;
}

std::string kept_reminders_text(const std::vector<KeptReminder>& reminders) {
  std::string text;
  for (const KeptReminder& kept : reminders) {
    const Reminder& r = kept.reminder;
    text += std::to_string(r.at) + '\t' + flat(r.title) + '\t' + flat(r.body) + '\t' + flat(r.tag);
    if (kept.route == Route::SystemTimer) text.append("\t").append(timer_mark);
    text += '\n';
  }
  return text;
}

DueSplit split_due(const std::vector<KeptReminder>& reminders, DateTime now) {
  DueSplit split;
  for (const KeptReminder& kept : reminders) {
    // A reminder due exactly now counts as due. One that is due with a system timer goes into
    // neither list.
    if (kept.reminder.at > now) {
      split.later.push_back(kept);
    } else if (kept.route == Route::NextStart) {
      split.to_show.push_back(kept.reminder);
    }
  }
  return split;
}

std::optional<Reminder> newest_ahead(const std::vector<KeptReminder>& reminders, DateTime now) {
  std::optional<Reminder> newest;
  for (const KeptReminder& kept : reminders) {
    // With equal times the one later in the list wins, through >=.
    if (kept.reminder.at > now && (!newest || kept.reminder.at >= newest->at)) newest = kept.reminder;
  }
  return newest;
}

}  // namespace armcoach
