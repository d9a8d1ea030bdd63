// The workout of every progress code: the day's repetitions, level, rest length and stage bar.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "programme/progress_code.h"

namespace armcoach {

// One row of the table: a code with everything its day shows. The level and the last three fields
// follow from the code's digits and are checked against it at compile time; the three counts do
// not. Code 323, for instance, has first digit 3 and middle digit 2, so level 3, 90 seconds,
// progress_bar_2 and 33 %, while its 30, 35 and 35 repetitions stand on their own.
struct WorkoutRow {
  ProgressCode code;
  int set1;  // triceps
  int set2;  // biceps
  // Equal to set2 in most rows but not in all: 313 has 26 and 22, 611 has 44 and 45, 621 has 47
  // and 48. Neither count can be derived from the other.
  int set3;  // forearms
  int level;
  int rest_seconds;
  // This and the percent text are views of string literals, which live as long as the program, so
  // a copied row stays valid. Text built at run time would need an owner elsewhere.
  std::string_view bar_image;
  std::string_view percent_text;
};

// The counts are the programme's own data, not a formula: they are kept exactly as the programme gives them.
inline constexpr std::array<WorkoutRow, valid_codes> workout_table{{
    {111, 4, 3, 3, 1, 60, "progress_bar_1", "0 %"},
    {112, 7, 7, 7, 1, 60, "progress_bar_1", "0 %"},
    {113, 14, 17, 17, 1, 60, "progress_bar_1", "0 %"},
    {121, 6, 5, 5, 1, 90, "progress_bar_2", "33 %"},
    {122, 8, 11, 11, 1, 90, "progress_bar_2", "33 %"},
    {123, 14, 16, 16, 1, 90, "progress_bar_2", "33 %"},
    {131, 5, 7, 7, 1, 120, "progress_bar_3", "66 %"},
    {132, 13, 14, 14, 1, 120, "progress_bar_3", "66 %"},
    {133, 18, 20, 20, 1, 120, "progress_bar_3", "66 %"},
    {211, 5, 8, 8, 2, 60, "progress_bar_1", "0 %"},
    {212, 13, 17, 17, 2, 60, "progress_bar_1", "0 %"},
    {213, 20, 22, 22, 2, 60, "progress_bar_1", "0 %"},
    {221, 8, 9, 9, 2, 90, "progress_bar_2", "33 %"},
    {222, 15, 17, 17, 2, 90, "progress_bar_2", "33 %"},
    {223, 23, 25, 25, 2, 90, "progress_bar_2", "33 %"},
    {231, 9, 11, 11, 2, 120, "progress_bar_3", "66 %"},
    {232, 17, 21, 21, 2, 120, "progress_bar_3", "66 %"},
    {233, 25, 24, 24, 2, 120, "progress_bar_3", "66 %"},
    {311, 14, 17, 17, 3, 60, "progress_bar_1", "0 %"},
    {312, 19, 24, 24, 3, 60, "progress_bar_1", "0 %"},
    {313, 23, 26, 22, 3, 60, "progress_bar_1", "0 %"},
    {321, 16, 17, 17, 3, 90, "progress_bar_2", "33 %"},
    {322, 22, 26, 26, 3, 90, "progress_bar_2", "33 %"},
    {323, 30, 35, 35, 3, 90, "progress_bar_2", "33 %"},
    {331, 17, 19, 19, 3, 120, "progress_bar_3", "66 %"},
    {332, 25, 32, 32, 3, 120, "progress_bar_3", "66 %"},
    {333, 35, 40, 40, 3, 120, "progress_bar_3", "66 %"},
    {411, 17, 21, 21, 4, 60, "progress_bar_1", "0 %"},
    {412, 28, 32, 32, 4, 60, "progress_bar_1", "0 %"},
    {413, 33, 37, 37, 4, 60, "progress_bar_1", "0 %"},
    {421, 20, 25, 25, 4, 90, "progress_bar_2", "33 %"},
    {422, 31, 37, 37, 4, 90, "progress_bar_2", "33 %"},
    {423, 37, 45, 45, 4, 90, "progress_bar_2", "33 %"},
    {431, 23, 26, 26, 4, 120, "progress_bar_3", "66 %"},
    {432, 36, 43, 43, 4, 120, "progress_bar_3", "66 %"},
    {433, 46, 49, 49, 4, 120, "progress_bar_3", "66 %"},
    {511, 27, 30, 30, 5, 60, "progress_bar_1", "0 %"},
    {512, 41, 51, 51, 5, 60, "progress_bar_1", "0 %"},
    {513, 53, 69, 69, 5, 60, "progress_bar_1", "0 %"},
    {521, 33, 33, 33, 5, 90, "progress_bar_2", "33 %"},
    {522, 45, 45, 45, 5, 90, "progress_bar_2", "33 %"},
    {523, 60, 60, 60, 5, 90, "progress_bar_2", "33 %"},
    {531, 37, 37, 37, 5, 120, "progress_bar_3", "66 %"},
    {532, 52, 52, 52, 5, 120, "progress_bar_3", "66 %"},
    {533, 65, 65, 65, 5, 120, "progress_bar_3", "66 %"},
    {611, 37, 44, 45, 6, 60, "progress_bar_1", "0 %"},
    {612, 61, 72, 72, 6, 60, "progress_bar_1", "0 %"},
    {613, 72, 80, 80, 6, 60, "progress_bar_1", "0 %"},
    {621, 40, 47, 48, 6, 90, "progress_bar_2", "33 %"},
    {622, 64, 75, 75, 6, 90, "progress_bar_2", "33 %"},
    {623, 75, 83, 83, 6, 90, "progress_bar_2", "33 %"},
    {631, 43, 50, 50, 6, 120, "progress_bar_3", "66 %"},
    {632, 67, 78, 78, 6, 120, "progress_bar_3", "66 %"},
    {633, 78, 86, 86, 6, 120, "progress_bar_3", "66 %"},
    {711, 46, 53, 53, 7, 60, "progress_bar_1", "0 %"},
    {712, 70, 81, 81, 7, 60, "progress_bar_1", "0 %"},
    {713, 81, 89, 89, 7, 60, "progress_bar_1", "0 %"},
    {721, 50, 55, 55, 7, 90, "progress_bar_2", "33 %"},
    {722, 73, 84, 84, 7, 90, "progress_bar_2", "33 %"},
    {723, 84, 92, 92, 7, 90, "progress_bar_2", "33 %"},
    {731, 53, 58, 58, 7, 120, "progress_bar_3", "66 %"},
    {732, 76, 87, 87, 7, 120, "progress_bar_3", "66 %"},
    {733, 90, 92, 92, 7, 120, "progress_bar_3", "66 %"},
    {811, 55, 59, 59, 8, 60, "progress_bar_1", "0 %"},
    {812, 82, 88, 88, 8, 60, "progress_bar_1", "0 %"},
    {813, 92, 93, 93, 8, 60, "progress_bar_1", "0 %"},
    {821, 59, 62, 62, 8, 90, "progress_bar_2", "33 %"},
    {822, 85, 89, 89, 8, 90, "progress_bar_2", "33 %"},
    {823, 95, 95, 95, 8, 90, "progress_bar_2", "33 %"},
    {831, 63, 65, 65, 8, 120, "progress_bar_3", "66 %"},
    {832, 92, 93, 93, 8, 120, "progress_bar_3", "66 %"},
    {833, 100, 100, 100, 8, 120, "progress_bar_3", "66 %"},
}};

namespace workout_checks {

// Indexed by stage, which counts from 1, so entry 0 only fills the place. This and the two arrays
// below must stay in step: stage 2 gives 90 seconds, progress_bar_2 and 33 %.
constexpr std::array<int, 4> rest_by_stage{0, 60, 90, 120};
constexpr std::array<std::string_view, 4> bar_by_stage{"", "progress_bar_1", "progress_bar_2", "progress_bar_3"};
constexpr std::array<std::string_view, 4> percent_by_stage{"", "0 %", "33 %", "66 %"};

// Compares each row with what its code demands, so an edit that changes a level, rest, bar or
// percent in one row alone stops the build. The repetition counts are outside the check: a
// mistyped one still compiles.
constexpr bool rows_follow_the_rules() {
  return std::all_of(workout_table.begin(), workout_table.end(), [](const WorkoutRow& row) {
    const int stage = stage_of(row.code);
    // The arrays are read with at(), so a stage outside 0 to 3 is no constant expression and fails
    // the build instead of reading past the end.
    return row.level == level_of(row.code) && row.rest_seconds == rest_by_stage.at(stage) &&
           row.bar_image == bar_by_stage.at(stage) && row.percent_text == percent_by_stage.at(stage);
  });
}

// workout_row picks a row by position and does not compare its code, so a missing, doubled or
// swapped row would hand out another day's workout. Code 323 has to be at position 23, after the
// 18 rows of levels 1 and 2 and five of level 3.
static_assert(rows_at_their_index(workout_table), "one row per valid code, ascending");
static_assert(rows_follow_the_rules(), "level, rest, bar and percent by the code");
// The last code is written out here, so a table that grows by a level needs this line changed too.
static_assert(workout_table.front().code == first_code && workout_table.back().code == 833);

}  // namespace workout_checks

// Empty for a number that is no valid code.
constexpr std::optional<WorkoutRow> workout_row(double number) {
  const auto code = code_in(number);
  // Must come before the lookup, as reading an empty optional is undefined.
  if (!code) return std::nullopt;
  return workout_table.at(static_cast<std::size_t>(index_of(*code)));
}

}  // namespace armcoach
