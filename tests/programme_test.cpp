// The programme's data: every row of the workout table and every cell of the feedback table.
#include <gtest/gtest.h>

#include <set>

#include "programme/feedback_table.h"
#include "programme/progress_code.h"
#include "programme/workout_table.h"

namespace armcoach {
namespace {

// Checks the two tables from two sides: each row is held to general rules, and chosen rows and
// cells to values written out in full. The codes come first, because the table tests split a code
// into level, stage and difficulty with the functions tested there. A code is those three digits
// in that order, so 231 is level 2, stage 3, difficulty 1.
TEST(ProgressCode, ExactlyTheSeventyTwoThreeDigitCodesAreValid) {
  std::set<ProgressCode> valid;
  // The range runs past three digits on both sides of zero, so a check that looks only at the last
  // digits, or drops the sign, would let in extra codes and miss the count of 72.
  for (ProgressCode c = -1000; c <= 2000; ++c) {
    if (is_valid(c)) valid.insert(c);
  }
  EXPECT_EQ(valid.size(), 72U);
  // 72 is 8 levels by 3 stages by 3 difficulties. With the ranges and the round trip through
  // code_of, 72 distinct codes leave no combination out.
  for (const ProgressCode c : valid) {
    EXPECT_GE(level_of(c), 1);
    EXPECT_LE(level_of(c), 8);
    EXPECT_GE(stage_of(c), 1);
    EXPECT_LE(stage_of(c), 3);
    EXPECT_GE(difficulty_of(c), 1);
    EXPECT_LE(difficulty_of(c), 3);
    EXPECT_EQ(code_of(level_of(c), stage_of(c), difficulty_of(c)), c);
  }
  for (const ProgressCode c : {0, 110, 134, 140, 911, 1111, -111, 100, 120, 834}) EXPECT_FALSE(is_valid(c)) << c;
}

// Where a row departs from the table's general shape, it is on purpose; these are the departures.
const std::set<ProgressCode> first_above_second{111, 121, 233};
const std::set<ProgressCode> all_three_equal{112, 521, 522, 523, 531, 532, 533, 823, 833};
// The second and third counts differ only here: 313 has 26 and 22, 611 has 44 and 45, 621 has 47
// and 48.
const std::set<ProgressCode> third_differs{313, 611, 621};

TEST(WorkoutTable, EveryRowHasTheShapeOfTheProgramme) {
  ASSERT_EQ(workout_table.size(), 72U);
  std::set<ProgressCode> seen_equal;
  for (const WorkoutRow& row : workout_table) {
    SCOPED_TRACE(row.code);
    ASSERT_EQ(workout_row(row.code)->code, row.code);
    // Comparing with the set's membership works both ways: a new departure that is not listed
    // fails, and so does a listed row that no longer departs.
    EXPECT_EQ(row.set1 > row.set2, first_above_second.count(row.code) == 1);
    EXPECT_EQ(row.set2 != row.set3, third_differs.count(row.code) == 1);
    if (row.set1 == row.set2 && row.set2 == row.set3) seen_equal.insert(row.code);
    EXPECT_GE(row.set1, 4);
    EXPECT_LE(row.set3, 100);
    // Within a stage every count rises from easy to hard, except 313's forearm count.
    if (difficulty_of(row.code) > 1) {
      // Difficulty is the last digit, so one less is the easier row of the same level and stage.
      // From 312 to 313 the counts go 19 to 23 and 24 to 26, but the third falls from 24 to 22.
      const WorkoutRow easier = *workout_row(row.code - 1);
      EXPECT_GT(row.set1, easier.set1);
      EXPECT_GT(row.set2, easier.set2);
      EXPECT_EQ(row.set3 > easier.set3, row.code != 313);
    }
  }
  EXPECT_EQ(seen_equal, all_three_equal);
}

TEST(WorkoutTable, RowsAsTheProgrammeGivesThem) {
  struct Case {
    ProgressCode code;
    int set1, set2, set3, level, rest;
    std::string_view bar, percent;
  };
  // Rest, bar and percentage follow the stage in these rows: 60 seconds and 0 % for stage 1, 90
  // and 33 % for stage 2, 120 and 66 % for stage 3.
  const std::vector<Case> cases{
      {111, 4, 3, 3, 1, 60, "progress_bar_1", "0 %"},    {833, 100, 100, 100, 8, 120, "progress_bar_3", "66 %"},
      {313, 23, 26, 22, 3, 60, "progress_bar_1", "0 %"}, {312, 19, 24, 24, 3, 60, "progress_bar_1", "0 %"},
      {611, 37, 44, 45, 6, 60, "progress_bar_1", "0 %"}, {621, 40, 47, 48, 6, 90, "progress_bar_2", "33 %"},
      {231, 9, 11, 11, 2, 120, "progress_bar_3", "66 %"}, {523, 60, 60, 60, 5, 90, "progress_bar_2", "33 %"},
      {121, 6, 5, 5, 1, 90, "progress_bar_2", "33 %"},   {131, 5, 7, 7, 1, 120, "progress_bar_3", "66 %"},
      {512, 41, 51, 51, 5, 60, "progress_bar_1", "0 %"}, {522, 45, 45, 45, 5, 90, "progress_bar_2", "33 %"},
      {733, 90, 92, 92, 7, 120, "progress_bar_3", "66 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const auto row = workout_row(c.code);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->set1, c.set1);
    EXPECT_EQ(row->set2, c.set2);
    EXPECT_EQ(row->set3, c.set3);
    EXPECT_EQ(row->level, c.level);
    EXPECT_EQ(row->rest_seconds, c.rest);
    EXPECT_EQ(row->bar_image, c.bar);
    EXPECT_EQ(row->percent_text, c.percent);
  }
  for (const ProgressCode c : {0, 110, 134, 140, 911}) EXPECT_FALSE(workout_row(c)) << c;
}

// The rule every cell follows, written out independently of the table.
FeedbackCell by_rule(ProgressCode code, Answer answer) {
  const int l = level_of(code);
  const int s = stage_of(code);
  const int d = difficulty_of(code);
  switch (answer) {
    // Too hard goes back one stage at the same difficulty, 822 to 812, and never down a level: 812
    // stays 812.
    case Answer::TooHard: return {s > 1 ? code_of(l, s - 1, d) : code, Closing::DoneForToday};
    case Answer::JustRight: return {code, Closing::DoneForToday};
    case Answer::TooEasy:
      if (s < 3) return {code_of(l, s + 1, d), Closing::DoneForToday};
      // Past the third stage the next level starts at stage 1 with the difficulty kept: 233 gives
      // level 3, stage 1, difficulty 3, which is 313. At level 8 there is nowhere to go, so 833
      // stays.
      if (l < 8) return {code_of(l + 1, 1, d), Closing::LevelCompleted};
      return {code, Closing::ProgrammeCompleted};
  }
  return {code, Closing::DoneForToday};
}

TEST(FeedbackTable, EveryCellFollowsTheRuleOfAdaptation) {
  ASSERT_EQ(feedback_table.size(), 72U);
  for (const FeedbackRow& row : feedback_table) {
    for (const Answer a : {Answer::TooHard, Answer::JustRight, Answer::TooEasy}) {
      SCOPED_TRACE(::testing::Message() << row.code << " answer " << static_cast<int>(a));
      const FeedbackCell expected = by_rule(row.code, a);
      const auto cell = next_step(row.code, a);
      ASSERT_TRUE(cell);
      EXPECT_EQ(cell->next, expected.next);
      EXPECT_EQ(cell->closing, expected.closing);
    }
  }
}

TEST(FeedbackTable, CellsAsTheProgrammeGivesThem) {
  struct Case {
    ProgressCode code;
    Answer answer;
    ProgressCode next;
    Closing closing;
  };
  const std::vector<Case> cases{
      {111, Answer::TooHard, 111, Closing::DoneForToday},   {812, Answer::TooHard, 812, Closing::DoneForToday},
      {822, Answer::TooHard, 812, Closing::DoneForToday},   {833, Answer::TooHard, 823, Closing::DoneForToday},
      {121, Answer::TooEasy, 131, Closing::DoneForToday},   {131, Answer::TooEasy, 211, Closing::LevelCompleted},
      {233, Answer::TooEasy, 313, Closing::LevelCompleted}, {733, Answer::TooEasy, 813, Closing::LevelCompleted},
      {831, Answer::TooEasy, 831, Closing::ProgrammeCompleted},
      {832, Answer::TooEasy, 832, Closing::ProgrammeCompleted},
      {833, Answer::TooEasy, 833, Closing::ProgrammeCompleted},
      {523, Answer::JustRight, 523, Closing::DoneForToday},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const auto cell = next_step(c.code, c.answer);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->next, c.next);
    EXPECT_EQ(cell->closing, c.closing);
  }
  for (const ProgressCode c : {0, 134, 911}) EXPECT_FALSE(next_step(c, Answer::JustRight)) << c;
}

}  // namespace
}  // namespace armcoach
