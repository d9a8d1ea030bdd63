#include "record/history.h"

namespace armcoach {

History read_history(SaveFile& file) {
  const SaveAccess access = file.open();
  History history{static_cast<double>(access.read(save::Total)), static_cast<double>(access.read(save::Day)), {}};
  const std::vector<DayIndex> days = access.logged_days();
  history.days.reserve(days.size());
  for (const DayIndex day : days) {
    std::string date = access.logged_date(day);
    const std::optional<std::int64_t> repetitions = access.logged_repetitions(day);
    history.days.push_back({day, date == save::no_date ? std::nullopt : std::optional(std::move(date)),
                            repetitions ? std::optional(static_cast<double>(*repetitions)) : std::nullopt});
  }
  return history;
}

std::optional<Refusal> unreadable_record(Storage& data) {
  const FileState state = data.probe(save_file_name).state;
  if (state == FileState::Missing || (state == FileState::Present && data.read(save_file_name))) return std::nullopt;
  return Refusal{std::string(unreadable_record_sentence)};
}

}  // namespace armcoach
