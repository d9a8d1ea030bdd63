// The record's backup, restore, CSV export and chart, and the calendar file of the kept reminder, as the programs
// with files offer them on their command lines: bytes moved between a file the user names and the data folder;
// the record folder decides the rest.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "app/preferences.h"
#include "platform/posix/directory_storage.h"
#include "runtime/ports/clock.h"
#include "runtime/ports/messages.h"

namespace armcoach {

enum class RecordAction { Backup, Restore, ExportCsv, Chart, Calendar };

struct RecordRequest {
  RecordAction action = RecordAction::Backup;
  // A backup given a folder goes into it under the dated name; a name ending in `/` or without an extension
  // is a folder, made when missing.
  std::filesystem::path file;
};

inline constexpr std::string_view out_of_memory_sentence =
    "There is not enough memory to do this, so nothing was written.";
// What a program says when it runs out of memory outside the record's actions.
inline constexpr std::string_view out_of_memory_line =
    "there is not enough memory to go on; the record keeps every change saved before this";

// Runs the requests in order and stops at the first that fails: a line on `out` for each that ran, and one
// on `err` for the one that failed, starting with `program`. No request writes a file of the data folder but
// a restore the record itself; one that runs out of memory writes nothing. The clock's date names the backups
// and kept copies. The lines and the chart speak the language of `words`; the file names, the CSV and the
// calendar file are as they are in every language. 0 when all ran, 1 otherwise.
int run_record_requests(const std::vector<RecordRequest>& requests, DirectoryStorage& data, Clock& clock,
                        const Messages& words, std::string_view program, std::ostream& out, std::ostream& err);

// Keeps the sound and vibration switches given beside the record's options for the next run, since no app runs
// to take them. What the preferences file's reader finds (a damaged file, the copy kept of it) is said on `err`
// as the requests' own lines are, starting with `program`.
void keep_given_switches(const GivenSwitches& given, DirectoryStorage& data, Clock& clock, std::string_view program,
                         std::ostream& err);

}  // namespace armcoach
