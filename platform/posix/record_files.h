// The record's backup, restore, CSV export and chart, and the calendar file of the kept reminder, as the programs
// with files offer them on their command lines: bytes moved between a file the user names and the data folder;
// the record folder decides the rest.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "runtime/ports/clock.h"
#include "runtime/ports/storage.h"

namespace armcoach {

enum class RecordAction { Backup, Restore, ExportCsv, Chart, Calendar };

struct RecordRequest {
  RecordAction action = RecordAction::Backup;
  // A backup given a folder goes into it under the dated name; a name ending in `/` or without an extension
  // is a folder, made when missing.
  std::filesystem::path file;
};

// Runs the requests in order and stops at the first that fails: a line on `out` for each that ran, and one
// on `err` for the one that failed, starting with `program`. The clock's date names the backups and kept
// copies. 0 when all ran, 1 otherwise.
int run_record_requests(const std::vector<RecordRequest>& requests, Storage& data, Clock& clock,
                        std::string_view program, std::ostream& out, std::ostream& err);

}  // namespace armcoach
