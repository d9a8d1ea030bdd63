// The user's record as one value, read once from the save file: the totals and every logged day.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programme/save_file.h"
#include "record/refusal.h"

namespace armcoach {

struct LoggedDay {
  DayIndex day = 0;
  // Empty where the log holds no date for the day.
  std::optional<std::string> date;
  // Empty where the log holds no number of repetitions for the day.
  std::optional<double> repetitions;
};

struct History {
  double total_reps = 0;
  double training_days = 0;
  // In the order of the day index.
  std::vector<LoggedDay> days;
};

// One read-only access; the file is never rewritten by it.
History read_history(SaveFile& file);

inline constexpr std::string_view unreadable_record_sentence = "The record in the data folder cannot be read.";

// Why the save file cannot be read, when it is there but cannot be; nothing when it reads or is missing.
std::optional<Refusal> unreadable_record(Storage& data);

}  // namespace armcoach
