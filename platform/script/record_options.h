// The record's four options, alike in both programs: each works on the data folder in the order given, and then
// the program exits, without running a script or opening a window.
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

// Adds the action of the option `text` names to `settings.record`.
template <const OptionText& text, RecordAction action, class Settings>
std::optional<std::string> take_record(Settings& settings, const std::string& value) {
  if (value.empty()) return std::string(text.name) + " needs a file name";
  if (action == RecordAction::Chart && !value.ends_with(".svg")) {
    return std::string(text.name) + " writes SVG: name a file that ends in .svg";
  }
  settings.record.push_back({action, value});
  return std::nullopt;
}

}  // namespace armcoach
