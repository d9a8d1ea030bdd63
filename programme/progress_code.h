// The user's place in the eight-level programme as one number: level x 100 + stage x 10 + difficulty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace armcoach {

// A progress code, or any other whole number a screen computes from one.
using ProgressCode = std::int64_t;

inline constexpr ProgressCode first_code = 111;

enum class Difficulty { Easy = 1, Normal = 2, Hard = 3 };

inline constexpr int levels = 8;
inline constexpr int stages = 3;
inline constexpr int difficulties = 3;
inline constexpr int valid_codes = levels * stages * difficulties;

constexpr int level_of(ProgressCode code) { return static_cast<int>(code / 100 % 10); }
constexpr int stage_of(ProgressCode code) { return static_cast<int>(code / 10 % 10); }
constexpr int difficulty_of(ProgressCode code) { return static_cast<int>(code % 10); }

constexpr ProgressCode code_of(int level, int stage, int difficulty) {
  return ProgressCode{level} * 100 + ProgressCode{stage} * 10 + ProgressCode{difficulty};
}

constexpr bool is_valid(ProgressCode code) {
  return code >= 111 && code <= 833 && level_of(code) >= 1 && stage_of(code) >= 1 && stage_of(code) <= stages &&
         difficulty_of(code) >= 1 && difficulty_of(code) <= difficulties;
}

// The code a number is, when it is a whole number among the 72 codes: `progress` holds whatever number the
// save file held, and a damaged file can make it any number, 111.5 or 1e300 as well as 999.
constexpr std::optional<ProgressCode> code_in(double number) {
  if (!(number >= 111 && number <= 833)) return std::nullopt;
  const auto code = static_cast<ProgressCode>(number);
  if (static_cast<double>(code) != number || !is_valid(code)) return std::nullopt;
  return code;
}

// Position of a valid code among the 72, in ascending order: the row of both tables.
constexpr int index_of(ProgressCode code) {
  return (level_of(code) - 1) * stages * difficulties + (stage_of(code) - 1) * difficulties + difficulty_of(code) - 1;
}

// Whether every row of a table sits at its code's index, so that a lookup by index_of needs no search and
// no check of the row it lands on.
template <class Table>
constexpr bool rows_at_their_index(const Table& table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    const ProgressCode code = table.at(i).code;
    if (!is_valid(code) || static_cast<std::size_t>(index_of(code)) != i) return false;
  }
  return true;
}

}  // namespace armcoach
