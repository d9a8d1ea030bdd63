// The rule of adaptation: a day's code and the user's rating give the next code and the closing screen.
#pragma once

#include <array>
#include <optional>

#include "programme/progress_code.h"

namespace armcoach {

// The user's rating of a training day, in the order the feedback screen offers them.
enum class Answer { TooHard, JustRight, TooEasy };

// The screen that follows a rating.
enum class Closing { DoneForToday, LevelCompleted, ProgrammeCompleted };

// One outcome of a rating. The two fields belong together: LevelCompleted stands where `next`
// enters the following hundred, as from 131 to 211, and ProgrammeCompleted where no hundred
// follows and the code stays, as at 831.
struct FeedbackCell {
  ProgressCode next;
  Closing closing;
};

// The cells are picked by the numeric value of Answer: TooHard is 0, JustRight 1 and TooEasy 2.
// Changing the order of the enum or of the columns alone would still compile and pass the checks
// below, but would give users the outcome of another rating.
struct FeedbackRow {
  ProgressCode code;
  std::array<FeedbackCell, 3> cells;  // too hard, just right, too easy
};

// The pattern shows in a code's digits: the first runs from 1 to 8, the middle and the last from 1
// to 3, which makes 72 rows. Too hard lowers the middle digit and stops at 1, without falling back
// to the hundred before. Just right keeps the code. Too easy raises the middle digit, and from 3
// goes on to the next hundred with the middle back at 1. The last digit stays the same throughout.
// So 232 leads to 222, 232 or 312, the last with LevelCompleted. Rows must stay in ascending
// order, since next_step finds them by position.
inline constexpr std::array<FeedbackRow, valid_codes> feedback_table{{
    {111, {{{111, Closing::DoneForToday}, {111, Closing::DoneForToday}, {121, Closing::DoneForToday}}}},
    {112, {{{112, Closing::DoneForToday}, {112, Closing::DoneForToday}, {122, Closing::DoneForToday}}}},
    {113, {{{113, Closing::DoneForToday}, {113, Closing::DoneForToday}, {123, Closing::DoneForToday}}}},
    {121, {{{111, Closing::DoneForToday}, {121, Closing::DoneForToday}, {131, Closing::DoneForToday}}}},
    {122, {{{112, Closing::DoneForToday}, {122, Closing::DoneForToday}, {132, Closing::DoneForToday}}}},
    {123, {{{113, Closing::DoneForToday}, {123, Closing::DoneForToday}, {133, Closing::DoneForToday}}}},
    {131, {{{121, Closing::DoneForToday}, {131, Closing::DoneForToday}, {211, Closing::LevelCompleted}}}},
    {132, {{{122, Closing::DoneForToday}, {132, Closing::DoneForToday}, {212, Closing::LevelCompleted}}}},
    {133, {{{123, Closing::DoneForToday}, {133, Closing::DoneForToday}, {213, Closing::LevelCompleted}}}},
    {211, {{{211, Closing::DoneForToday}, {211, Closing::DoneForToday}, {221, Closing::DoneForToday}}}},
    {212, {{{212, Closing::DoneForToday}, {212, Closing::DoneForToday}, {222, Closing::DoneForToday}}}},
    {213, {{{213, Closing::DoneForToday}, {213, Closing::DoneForToday}, {223, Closing::DoneForToday}}}},
    {221, {{{211, Closing::DoneForToday}, {221, Closing::DoneForToday}, {231, Closing::DoneForToday}}}},
    {222, {{{212, Closing::DoneForToday}, {222, Closing::DoneForToday}, {232, Closing::DoneForToday}}}},
    {223, {{{213, Closing::DoneForToday}, {223, Closing::DoneForToday}, {233, Closing::DoneForToday}}}},
    {231, {{{221, Closing::DoneForToday}, {231, Closing::DoneForToday}, {311, Closing::LevelCompleted}}}},
    {232, {{{222, Closing::DoneForToday}, {232, Closing::DoneForToday}, {312, Closing::LevelCompleted}}}},
    {233, {{{223, Closing::DoneForToday}, {233, Closing::DoneForToday}, {313, Closing::LevelCompleted}}}},
    {311, {{{311, Closing::DoneForToday}, {311, Closing::DoneForToday}, {321, Closing::DoneForToday}}}},
    {312, {{{312, Closing::DoneForToday}, {312, Closing::DoneForToday}, {322, Closing::DoneForToday}}}},
    {313, {{{313, Closing::DoneForToday}, {313, Closing::DoneForToday}, {323, Closing::DoneForToday}}}},
    {321, {{{311, Closing::DoneForToday}, {321, Closing::DoneForToday}, {331, Closing::DoneForToday}}}},
    {322, {{{312, Closing::DoneForToday}, {322, Closing::DoneForToday}, {332, Closing::DoneForToday}}}},
    {323, {{{313, Closing::DoneForToday}, {323, Closing::DoneForToday}, {333, Closing::DoneForToday}}}},
    {331, {{{321, Closing::DoneForToday}, {331, Closing::DoneForToday}, {411, Closing::LevelCompleted}}}},
    {332, {{{322, Closing::DoneForToday}, {332, Closing::DoneForToday}, {412, Closing::LevelCompleted}}}},
    {333, {{{323, Closing::DoneForToday}, {333, Closing::DoneForToday}, {413, Closing::LevelCompleted}}}},
    {411, {{{411, Closing::DoneForToday}, {411, Closing::DoneForToday}, {421, Closing::DoneForToday}}}},
    {412, {{{412, Closing::DoneForToday}, {412, Closing::DoneForToday}, {422, Closing::DoneForToday}}}},
    {413, {{{413, Closing::DoneForToday}, {413, Closing::DoneForToday}, {423, Closing::DoneForToday}}}},
    {421, {{{411, Closing::DoneForToday}, {421, Closing::DoneForToday}, {431, Closing::DoneForToday}}}},
    {422, {{{412, Closing::DoneForToday}, {422, Closing::DoneForToday}, {432, Closing::DoneForToday}}}},
    {423, {{{413, Closing::DoneForToday}, {423, Closing::DoneForToday}, {433, Closing::DoneForToday}}}},
    {431, {{{421, Closing::DoneForToday}, {431, Closing::DoneForToday}, {511, Closing::LevelCompleted}}}},
    {432, {{{422, Closing::DoneForToday}, {432, Closing::DoneForToday}, {512, Closing::LevelCompleted}}}},
    {433, {{{423, Closing::DoneForToday}, {433, Closing::DoneForToday}, {513, Closing::LevelCompleted}}}},
    {511, {{{511, Closing::DoneForToday}, {511, Closing::DoneForToday}, {521, Closing::DoneForToday}}}},
    {512, {{{512, Closing::DoneForToday}, {512, Closing::DoneForToday}, {522, Closing::DoneForToday}}}},
    {513, {{{513, Closing::DoneForToday}, {513, Closing::DoneForToday}, {523, Closing::DoneForToday}}}},
    {521, {{{511, Closing::DoneForToday}, {521, Closing::DoneForToday}, {531, Closing::DoneForToday}}}},
    {522, {{{512, Closing::DoneForToday}, {522, Closing::DoneForToday}, {532, Closing::DoneForToday}}}},
    {523, {{{513, Closing::DoneForToday}, {523, Closing::DoneForToday}, {533, Closing::DoneForToday}}}},
    {531, {{{521, Closing::DoneForToday}, {531, Closing::DoneForToday}, {611, Closing::LevelCompleted}}}},
    {532, {{{522, Closing::DoneForToday}, {532, Closing::DoneForToday}, {612, Closing::LevelCompleted}}}},
    {533, {{{523, Closing::DoneForToday}, {533, Closing::DoneForToday}, {613, Closing::LevelCompleted}}}},
    {611, {{{611, Closing::DoneForToday}, {611, Closing::DoneForToday}, {621, Closing::DoneForToday}}}},
    {612, {{{612, Closing::DoneForToday}, {612, Closing::DoneForToday}, {622, Closing::DoneForToday}}}},
    {613, {{{613, Closing::DoneForToday}, {613, Closing::DoneForToday}, {623, Closing::DoneForToday}}}},
    {621, {{{611, Closing::DoneForToday}, {621, Closing::DoneForToday}, {631, Closing::DoneForToday}}}},
    {622, {{{612, Closing::DoneForToday}, {622, Closing::DoneForToday}, {632, Closing::DoneForToday}}}},
    {623, {{{613, Closing::DoneForToday}, {623, Closing::DoneForToday}, {633, Closing::DoneForToday}}}},
    {631, {{{621, Closing::DoneForToday}, {631, Closing::DoneForToday}, {711, Closing::LevelCompleted}}}},
    {632, {{{622, Closing::DoneForToday}, {632, Closing::DoneForToday}, {712, Closing::LevelCompleted}}}},
    {633, {{{623, Closing::DoneForToday}, {633, Closing::DoneForToday}, {713, Closing::LevelCompleted}}}},
    {711, {{{711, Closing::DoneForToday}, {711, Closing::DoneForToday}, {721, Closing::DoneForToday}}}},
    {712, {{{712, Closing::DoneForToday}, {712, Closing::DoneForToday}, {722, Closing::DoneForToday}}}},
    {713, {{{713, Closing::DoneForToday}, {713, Closing::DoneForToday}, {723, Closing::DoneForToday}}}},
    {721, {{{711, Closing::DoneForToday}, {721, Closing::DoneForToday}, {731, Closing::DoneForToday}}}},
    {722, {{{712, Closing::DoneForToday}, {722, Closing::DoneForToday}, {732, Closing::DoneForToday}}}},
    {723, {{{713, Closing::DoneForToday}, {723, Closing::DoneForToday}, {733, Closing::DoneForToday}}}},
    {731, {{{721, Closing::DoneForToday}, {731, Closing::DoneForToday}, {811, Closing::LevelCompleted}}}},
    {732, {{{722, Closing::DoneForToday}, {732, Closing::DoneForToday}, {812, Closing::LevelCompleted}}}},
    {733, {{{723, Closing::DoneForToday}, {733, Closing::DoneForToday}, {813, Closing::LevelCompleted}}}},
    {811, {{{811, Closing::DoneForToday}, {811, Closing::DoneForToday}, {821, Closing::DoneForToday}}}},
    {812, {{{812, Closing::DoneForToday}, {812, Closing::DoneForToday}, {822, Closing::DoneForToday}}}},
    {813, {{{813, Closing::DoneForToday}, {813, Closing::DoneForToday}, {823, Closing::DoneForToday}}}},
    {821, {{{811, Closing::DoneForToday}, {821, Closing::DoneForToday}, {831, Closing::DoneForToday}}}},
    {822, {{{812, Closing::DoneForToday}, {822, Closing::DoneForToday}, {832, Closing::DoneForToday}}}},
    {823, {{{813, Closing::DoneForToday}, {823, Closing::DoneForToday}, {833, Closing::DoneForToday}}}},
    {831, {{{821, Closing::DoneForToday}, {831, Closing::DoneForToday}, {831, Closing::ProgrammeCompleted}}}},
    {832, {{{822, Closing::DoneForToday}, {832, Closing::DoneForToday}, {832, Closing::ProgrammeCompleted}}}},
    {833, {{{823, Closing::DoneForToday}, {833, Closing::DoneForToday}, {833, Closing::ProgrammeCompleted}}}},
}};

namespace feedback_checks {

// How many cells of the table have each kind of outcome. A cell is counted once, so the five
// counts add up to 72 rows times 3 ratings, 216.
struct Tally {
  int lower = 0;
  int raise = 0;
  int level_completed = 0;
  int programme_completed = 0;
  int keep = 0;
};

// Walks the whole table at compile time, so that the totals asserted below catch a mistyped cell
// that changes its kind of outcome.
constexpr Tally tally() {
  Tally t;
  for (const FeedbackRow& row : feedback_table) {
    for (const FeedbackCell& cell : row.cells) {
      // The closing screen is tested before the codes are compared. Otherwise 131 rated too easy,
      // which leads to the higher 211, would count as a raise, and 831 rated too easy, which stays
      // at 831, would count as a keep.
      if (cell.closing == Closing::LevelCompleted) {
        ++t.level_completed;
      } else if (cell.closing == Closing::ProgrammeCompleted) {
        ++t.programme_completed;
      } else if (cell.next < row.code) {
        ++t.lower;
      } else if (cell.next > row.code) {
        ++t.raise;
      } else {
        ++t.keep;
      }
    }
  }
  return t;
}

// Goes through every cell, not just one column. Validity is tested first, and the || stops there,
// so difficulty_of is not asked about a `next` that is no valid code; such a code would also have
// no row for the following rating.
constexpr bool ratings_keep_the_difficulty() {
  for (const FeedbackRow& row : feedback_table) {
    for (const FeedbackCell& cell : row.cells) {
      if (!is_valid(cell.next) || difficulty_of(cell.next) != difficulty_of(row.code)) return false;
    }
  }
  return true;
}

// next_step takes index_of as the row number and does not compare the row's own code, so a missing
// or swapped row would silently answer for another code. This stops the build instead.
static_assert(rows_at_their_index(feedback_table), "one row per valid code, ascending");
static_assert(ratings_keep_the_difficulty(), "a rating never changes the difficulty");
// The totals follow from the middle digit, each value of which has 24 rows. Too hard lowers the
// rows with 2 or 3, 48 in all, and too easy raises those with 1 or 2, also 48. Too easy on the 24
// rows with 3 completes a level in 21 and the programme in the 3 of the last hundred. The 72 cells
// of just right and the 24 of too hard at middle digit 1 make the 96 that keep the code.
static_assert(tally().lower == 48 && tally().raise == 48 && tally().level_completed == 21 &&
              tally().programme_completed == 3 && tally().keep == 96);

}  // namespace feedback_checks

// Empty for a number that is no valid code.
constexpr std::optional<FeedbackCell> next_step(double number, Answer answer) {
  // The number has to become a valid code before index_of may turn it into a row.
  const auto code = code_in(number);
  if (!code) return std::nullopt;
  // For 131 rated TooEasy this reads row 6, counting from 0, and cell 2: code 211 with
  // LevelCompleted. at() checks both positions, so one out of range throws, or fails the build in
  // a constant expression, rather than reading past the table.
  return feedback_table.at(static_cast<std::size_t>(index_of(*code))).cells.at(static_cast<std::size_t>(answer));
}

}  // namespace armcoach
