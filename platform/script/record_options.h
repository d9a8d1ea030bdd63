// The options alike in both programs: the record's, each of which works on the data folder in the order given,
// after which the program exits without running a script or opening a window; and the sound switch.
#pragma once

#include <optional>
#include <string>

#include "platform/script/command_line.h"
#include "platform/posix/record_files.h"

namespace armcoach {

inline constexpr OptionText backup_option{
    "--backup", "FILE", "", "copy the record to FILE (a folder, made if missing when FILE ends in / or has no extension: into it as "
    "armcoach-record-YYYY-MM-DD.ini), then exit"};
inline constexpr OptionText restore_option{
    "--restore", "FILE", "", "replace the record with a backup, keeping the current one beside it, then exit"};
inline constexpr OptionText export_csv_option{
    "--export-csv", "FILE", "", "write every logged day and the totals to FILE as CSV, then exit"};
inline constexpr OptionText chart_option{
    "--chart", "FILE.svg", "", "draw the repetitions of every logged day to FILE.svg, then exit"};
inline constexpr OptionText calendar_option{
    "--calendar", "FILE.ics", "", "write the kept reminder to FILE.ics for a calendar, then exit"};

// The switch both programs take; the driver takes --vibration too.
inline constexpr OptionText sound_option{
    "--sound", "on|off", "as last chosen; at first on",
    "whether a rest ticks and sounds its end; kept in the data folder (preferences.ini)"};

// Adds the action of the option `text` names to `settings.record`.
template <const OptionText& text, RecordAction action, class Settings>
std::optional<std::string> take_record(Settings& settings, const std::string& value) {
  if (value.empty()) return std::string(text.name) + " needs a file name";
  if (action == RecordAction::Chart && !value.ends_with(".svg")) {
    return std::string(text.name) + " writes SVG: name a file that ends in .svg";
  }
  if (action == RecordAction::Calendar && !value.ends_with(".ics")) {
    return std::string(text.name) + " writes iCalendar: name a file that ends in .ics";
  }
  settings.record.push_back({action, value});
  return std::nullopt;
}

}  // namespace armcoach
