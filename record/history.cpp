/*
 * Copies the save file's totals and logged days into a History that no longer needs the file, and
 * tells an unreadable file from a missing one.
 */
#include "record/history.h"

namespace armcoach {

History read_history(SaveFile& file) {
  const SaveAccess access = file.open();
  History history{access.read(save::Total), access.read(save::Day), {}};
  const std::vector<DayIndex> days = access.logged_days();
  history.days.reserve(days.size());
  for (const DayIndex day : days) {
    std::string date = access.logged_date(day);
    // The log's no_date marker becomes an empty optional here, so callers need not know it.
    history.days.push_back({day, date == save::no_date ? std::nullopt : std::optional(std::move(date)),
                            access.logged_repetitions(day)});
  }
  return history;
}

std::optional<Refusal> unreadable_record(Storage& data) {
  const FileState state = data.probe(save_file_name).state;
  // Being present is not enough: the file must also read.
  if (state == FileState::Missing || (state == FileState::Present && data.read(save_file_name))) return std::nullopt;
  return Refusal{std::string(unreadable_record_sentence)};
}

}  // namespace armcoach
