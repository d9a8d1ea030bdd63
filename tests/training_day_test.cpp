// A training day end to end: sets, rests, guides, the day log and reminder, the rating and the
// closing screens, driven through the headless app as a user would.
#include "programme/feedback_table.h"
#include "programme/workout_table.h"
#include "tests/support.h"
#include "training_day/sayings.h"

#include <algorithm>
#include <set>

namespace armcoach::testing {
namespace {

// Plays whole training days from a hand-written save file up to the closing screen, checking what
// is drawn, saved and sent. The fixture writes a progress code, opens the overview and presses its
// start band; the helpers then wait out a guard and press, so a day is three exercises with two
// rests between them. Expectations look at both the save file, which has the newest values, and
// the globals, which can still hold what was read before the last write. The last live
// controller's name tells which screen is up.
class TrainingDay : public AppTest {
 protected:
  // The overview of a user who answered the fitness question long ago.
  void overview(ProgressCode code, std::int64_t total = 0) {
    // Firsttime = 0 keeps the fitness question away. The whole file is replaced, so a second call
    // in one test also drops the first day's log and total.
    save("[save1]\nFirsttime = 0\nProgress = " + std::to_string(code) + "\nTotal = " + std::to_string(total) + "\n");
    start();
    session().go_to(Scene::Training);
  }
  void begin(ProgressCode code, std::int64_t total = 0) {
    overview(code, total);
    session().press(320, 750);
  }
  // Waits out a screen's guard and presses its lowest button.
  void after_guard_press(int y) {
    // On a guarded screen an earlier press clicks but does nothing else, so the day would not move
    // on.
    session().tick(guard_ticks);
    session().press(320, y);
  }
  // Set and rest screen have their button at the same height, so this and skip_rest press alike;
  // the name tells which screen the caller must be on.
  void finish_exercise() { after_guard_press(850); }
  void skip_rest() { after_guard_press(850); }
  // Must start on the first set screen. No rest follows the third exercise, so the last press
  // already opens the feedback screen, whose guard is then still closed.
  void to_feedback() {
    finish_exercise();
    skip_rest();
    finish_exercise();
    skip_rest();
    finish_exercise();
  }
  std::string_view screen() { return controllers().back(); }
  // The repetitions the set screen asks for, or the seconds the rest screen has left.
  [[nodiscard]] std::string number_drawn() {
    // The set screen draws its number at y 400, the rest screen at y 480. On other screens text_at
    // fails the test when no text stands at y 480.
    return text_at(session().draw(), screen() == "training_control_2" ? Point{320, 400} : Point{320, 480});
  }
};

TEST_F(TrainingDay, FirstExerciseAddsToTheTotalAndTheRestCountsTwoMinutesDown) {
  // Code 231 (level 2, stage 3) asks for 9, 11 and 11 repetitions, 31 in the day.
  begin(231, 100);
  EXPECT_EQ(screen(), "training_control_2");
  EXPECT_EQ(number_drawn(), "9");
  EXPECT_EQ(images(session().draw())[0], "1_200");
  finish_exercise();
  const Tick rest_created = session().app().runtime().now();

  EXPECT_EQ(saved("save1", "Total"), "109");
  // The global is the total as read before the addition; the file already has 100 + 9.
  EXPECT_EQ(globals().total, 100);
  EXPECT_EQ(globals().set, 2);
  EXPECT_EQ(globals().display, 11);
  EXPECT_EQ(globals().dailytotal, 31);
  EXPECT_EQ(screen(), "training_control_3");
  EXPECT_EQ(texts(session().draw()), (std::vector<std::string>{"Now Rest For", "120", "Seconds"}));

  // A second is 30 ticks: after 29 the display still says 120, and the 30th brings 119.
  session().tick(29);
  EXPECT_EQ(number_drawn(), "120");
  session().tick(1);
  EXPECT_EQ(number_drawn(), "119");
  // With the 30 ticks already spent this reaches tick 3569, which is 118 whole seconds and leaves
  // 2. The next tick completes second 119 and leaves 1.
  session().tick(3600 - 30 - 30 - 1);
  EXPECT_EQ(number_drawn(), "2");
  session().tick(1);
  EXPECT_EQ(session().app().runtime().now() - rest_created, 3600 - 30);
  EXPECT_EQ(number_drawn(), "1");
  session().tick(29);
  EXPECT_EQ(number_drawn(), "1");
  EXPECT_EQ(screen(), "training_control_3");
  // The rest ends by itself on tick 3600 and goes from 1 straight to the next set, without showing
  // 0.
  session().tick(1);
  EXPECT_EQ(session().app().runtime().now() - rest_created, 3600);
  EXPECT_EQ(screen(), "training_control_2");
  EXPECT_EQ(number_drawn(), "11");
  EXPECT_EQ(images(session().draw())[0], "2_200");
}

TEST_F(TrainingDay, RestLengthFollowsTheStageAndAnUnknownCodeRestsAMinute) {
  // The middle digit is the stage: 1 rests 60 seconds, 2 rests 90 and 3 rests 120.
  const std::vector<std::pair<ProgressCode, int>> rests{{111, 60}, {523, 90}, {833, 120}, {911, 60}};
  for (const auto& [code, seconds] : rests) {
    SCOPED_TRACE(code);
    begin(code);
    finish_exercise();
    EXPECT_EQ(number_drawn(), std::to_string(seconds));
    // One tick short of the end, 1799 for a rest of 60 seconds, so the next tick alone decides the
    // change.
    session().tick(30 * seconds - 1);
    EXPECT_EQ(screen(), "training_control_3");
    session().tick(1);
    EXPECT_EQ(screen(), "training_control_2");
  }
}

TEST_F(TrainingDay, SkippingTheRestWaitsForItsGuardWhileTheCountdownRuns) {
  begin(111);
  finish_exercise();
  session().tick(guard_ticks - 2);
  session().press(320, 850);
  EXPECT_EQ(screen(), "training_control_3");
  // Takes the rest past its 30th tick, hence 59: the refused press neither stopped nor restarted
  // the countdown. The guard has opened meanwhile, so the same press now skips.
  session().tick(16);
  EXPECT_EQ(number_drawn(), "59");
  session().press(320, 850);
  EXPECT_EQ(screen(), "training_control_2");
  // A single live controller shows that the rest screen is gone, not merely covered by the next
  // set.
  EXPECT_EQ(controllers().size(), 1U);
}

TEST_F(TrainingDay, ThirdExerciseGoesStraightToTheFeedbackScreenAfterItsOwnWrites) {
  begin(231, 100);
  to_feedback();
  EXPECT_EQ(screen(), "training_control_4");
  EXPECT_EQ(globals().set, 3);
  EXPECT_EQ(saved("save1", "Total"), "131");
  EXPECT_EQ(saved("save1", "Day"), "1");
  EXPECT_EQ(saved("Dailytotal", "0"), "31");
  // The set screen's own access ran after the feedback screen's (an access opened inside another
  // would throw) and read the total before the last exercise.
  EXPECT_EQ(globals().total, 120);
}

TEST_F(TrainingDay, APressWithinTheGuardOfEveryGuardedScreenOnlyClicks) {
  begin(131);
  // set screen: done and guide bands
  for (const int y : {850, 750}) {
    events();
    session().press(320, y);
    EXPECT_EQ(screen(), "training_control_2");
    EXPECT_EQ(clicks(), 1U);
  }
  finish_exercise();
  events();
  session().press(320, 850);  // rest screen
  EXPECT_EQ(screen(), "training_control_3");
  EXPECT_EQ(clicks(), 1U);
  skip_rest();
  finish_exercise();
  skip_rest();
  finish_exercise();
  // Each press takes one tick, so all three still fall within the same guard.
  for (const int y : {650, 750, 850}) {  // feedback screen
    events();
    session().press(320, y);
    EXPECT_EQ(screen(), "training_control_4");
    EXPECT_EQ(clicks(), 1U);
  }
  after_guard_press(850);
  EXPECT_EQ(screen(), "training_control_6");
  for (const int y : {650, 750, 850}) {  // closing screen
    events();
    session().press(320, y);
    EXPECT_EQ(screen(), "training_control_6");
    // Read once and kept, since reading empties the list: clicks() would throw away the open_url
    // events that the second check looks for.
    const Json happened = events();
    EXPECT_EQ(of_kind(happened, "sound").size(), 1U);
    EXPECT_TRUE(of_kind(happened, "open_url").empty());
  }
}

TEST_F(TrainingDay, TheDayIsLoggedWithItsDateAndTheReminderIsSetTwoDaysAhead) {
  HeadlessOptions o = options();
  // A fixed start makes the dates predictable: trained on 5 March, next workout on the 6th,
  // reminder on the 7th.
  o.start = *parse_time("2026-03-05T09:00:00");
  save("[save1]\nFirsttime = 0\nProgress = 111\n");
  start(o);
  session().go_to(Scene::Training);
  session().press(320, 750);
  events();
  to_feedback();
  EXPECT_EQ(saved("save1", "Day"), "1");
  EXPECT_EQ(saved("Date", "0"), "5/3/2026");
  EXPECT_EQ(saved("Dailytotal", "0"), "10");
  // This is the index of the entry just logged, one less than the saved Day.
  EXPECT_EQ(globals().daysfollowed, 0);
  EXPECT_EQ(format_time(globals().nextworkout).substr(0, 10), "2026-03-06");
  EXPECT_EQ(saved("save1", "Nextworkout"), std::to_string(globals().nextworkout));
  const auto reminders = of_kind(events(), "notification");
  ASSERT_EQ(reminders.size(), 1U);
  EXPECT_EQ(reminders[0].at("at").get<std::string>().substr(0, 10), "2026-03-07");
  EXPECT_EQ(reminders[0].at("title"), "Time to Workout!");
  EXPECT_EQ(reminders[0].at("tag"), "daily_reward");
  EXPECT_FALSE(reminders[0].at("body").get<std::string>().empty());
}

TEST_F(TrainingDay, TenDaysLogTenEntriesAndTwoDaysOnOneDateShareTheirDateText) {
  save("[save1]\nFirsttime = 0\nProgress = 111\n");
  start();
  std::size_t reminders = 0;
  // Ten days played this way take so little simulated time that they share one calendar date.
  // Entries are keyed by the day counter and not by the date, so none overwrites another.
  for (int day = 0; day < 10; ++day) {
    session().go_to(Scene::Training);
    session().press(320, 750);
    to_feedback();
    reminders += of_kind(events(), "notification").size();
  }
  EXPECT_EQ(reminders, 10U);
  EXPECT_EQ(saved("save1", "Day"), "10");
  EXPECT_EQ(saved("Date", "9"), "5/3/2026");
  EXPECT_EQ(saved("Date", "8"), "5/3/2026");
  EXPECT_EQ(saved("Dailytotal", "9"), "10");
  EXPECT_FALSE(saved("Date", "10"));
  EXPECT_EQ(globals().daysfollowed, 9);
}

TEST_F(TrainingDay, EachReminderCarriesOneOfTheSayingsPickedAtRandom) {
  save("[save1]\nFirsttime = 0\nProgress = 111\n");
  start();
  std::set<std::string> bodies;
  for (int day = 0; day < 12; ++day) {
    session().go_to(Scene::Training);
    session().press(320, 750);
    events();
    to_feedback();
    const std::string body = of_kind(events(), "notification").at(0).at("body");
    EXPECT_NE(std::find(sayings.begin(), sayings.end(), body), sayings.end()) << body;
    bodies.insert(body);
  }
  // Sayings may repeat, so five different ones in twelve days are enough; a pick that hardly
  // changes fails.
  EXPECT_GT(bodies.size(), 4U);
}

TEST_F(TrainingDay, DateTextHasNoLeadingZeros) {
  HeadlessOptions o = options();
  o.start = *parse_time("2027-01-09T23:59:00");
  save("[save1]\nFirsttime = 0\n");
  start(o);
  session().go_to(Scene::Training);
  session().press(320, 750);
  to_feedback();
  // The day comes before the month: this is 9 January.
  EXPECT_EQ(saved("Date", "0"), "9/1/2027");
}

TEST_F(TrainingDay, EveryCellOfTheFeedbackTableThroughTheRatingScreen) {
  save("[save1]\nFirsttime = 0\n");
  start();
  const std::array<std::pair<Answer, int>, 3> presses{
      {{Answer::TooHard, 650}, {Answer::JustRight, 750}, {Answer::TooEasy, 850}}};
  // Indexed by a cell's closing value, so the order here must match that enumeration.
  const std::array<std::string_view, 3> closing{"training_control_5", "training_control_6", "training_control_7"};
  int cells = 0;
  for (const FeedbackRow& row : feedback_table) {
    for (const auto& [answer, y] : presses) {
      SCOPED_TRACE(::testing::Message() << row.code << " at y " << y);
      // The app keeps running through all rounds. Rewriting the file before the scene opens is
      // enough, because the overview reads the code from it on entry.
      save("[save1]\nFirsttime = 0\nProgress = " + std::to_string(row.code) + "\n");
      session().go_to(Scene::Training);
      session().press(320, 750);
      to_feedback();
      after_guard_press(y);
      const FeedbackCell cell = row.cells.at(static_cast<std::size_t>(answer));
      EXPECT_EQ(saved("save1", "Progress"), std::to_string(cell.next));
      EXPECT_EQ(screen(), closing.at(static_cast<std::size_t>(cell.closing)));
      // The rating puts the next code in the file alone; the global keeps the code this day was
      // trained with.
      EXPECT_EQ(globals().progress, row.code);
      ++cells;
    }
  }
  // 72 codes times 3 answers, so a table that loses or gains a row is noticed.
  EXPECT_EQ(cells, 216);
}

TEST_F(TrainingDay, RatingBandsAndTheClosingScreenTheyLeadTo) {
  struct Case {
    ProgressCode code;
    int y;
    std::string_view next;
    std::string_view screen;
  };
  // On 122 too hard leads to 112, just right stays and too easy leads to 132, so the saved code
  // tells which band took the press. A shared edge goes to the lower button: 699 is still too
  // hard, 700 is just right and 800 is too easy. At the ends of the programme, 111 and 833 have
  // nowhere further to go and stay.
  const std::vector<Case> cases{
      {131, 850, "211", "training_control_6"}, {833, 850, "833", "training_control_7"},
      {111, 650, "111", "training_control_5"}, {122, 700, "122", "training_control_5"},
      {122, 800, "132", "training_control_5"}, {122, 699, "112", "training_control_5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.code << " at y " << c.y);
    begin(c.code);
    to_feedback();
    after_guard_press(c.y);
    EXPECT_EQ(saved("save1", "Progress"), c.next);
    EXPECT_EQ(screen(), c.screen);
    EXPECT_EQ(globals().progress, c.code);
    // For 131 the file already says 211, yet the level here is still 1, the one just completed.
    EXPECT_EQ(globals().level, level_of(c.code));
  }
}

TEST_F(TrainingDay, PressesOutsideTheRatingBandsLeaveTheFeedbackScreen) {
  begin(122);
  to_feedback();
  session().tick(guard_ticks);
  // The outer edges, 600 and 900, already count as outside.
  for (const int y : {600, 400, 900, 950}) {
    events();
    session().press(320, y);
    EXPECT_EQ(screen(), "training_control_4");
    EXPECT_EQ(clicks(), 1U);
  }
  EXPECT_EQ(saved("save1", "Progress"), "122");
}

TEST_F(TrainingDay, AnUnknownCodeIsKeptAndTheDayEndsDoneForToday) {
  // 911 is not in the feedback table, so even too easy leaves it unchanged.
  begin(911);
  to_feedback();
  after_guard_press(850);
  EXPECT_EQ(screen(), "training_control_5");
  EXPECT_EQ(saved("save1", "Progress"), "911");
}

TEST_F(TrainingDay, ClosingScreensShowTheirTextsAndLeadOnToTheRecord) {
  begin(131);
  to_feedback();
  after_guard_press(850);
  session().tick(guard_ticks);
  const Json frame = session().draw();
  EXPECT_EQ(text_at(frame, {320, 350}),
            "Congratulations! \nYou've already completed Level 1 !\n"
            "To SPEED UP your progress, download our FULL version.");
  EXPECT_EQ(images(frame), (std::vector<std::string>{"fullversion", "fb", "continue"}));
  events();
  session().press(320, 650);
  EXPECT_EQ(of_kind(events(), "open_url").at(0).at("url"), session().app().settings().full_version_link);
  // These heights are band edges, and here they belong to neither neighbour, unlike 700 and 800 on
  // the feedback screen.
  for (const int y : {700, 800, 900}) session().press(320, y);
  EXPECT_EQ(screen(), "training_control_6");
  session().press(320, 850);
  EXPECT_EQ(session().app().runtime().scene(), Scene::Record);

  begin(111);
  to_feedback();
  after_guard_press(750);
  session().tick(guard_ticks);
  EXPECT_EQ(text_at(session().draw(), {320, 350}),
            "You're done for today!\nYour feedback has been stored to adapt the program\n"
            "to your preferences. Remember to take a day of rest\nbefore your next training day.\n\n"
            "To SPEED UP your progress, download our FULL version.");
  events();
  // On this closing screen the link stands at 750, and 650 is empty.
  session().press(320, 650);
  EXPECT_TRUE(of_kind(events(), "open_url").empty());
  session().press(320, 750);
  EXPECT_EQ(of_kind(events(), "open_url").size(), 1U);

  begin(833);
  to_feedback();
  after_guard_press(850);
  EXPECT_EQ(text_at(session().draw(), {320, 350}),
            "Congratulations! \nYou have justed completed our 8 level program.\n"
            "To continue training, download our FULL version.");
}

TEST_F(TrainingDay, TheFeedbackScreenDrawsItsFourLines) {
  begin(111);
  to_feedback();
  const Json frame = session().draw();
  EXPECT_EQ(text_at(frame, {320, 350}),
            "Just like a real personal trainer,\nthe app adjusts the exercise regimen based on \n"
            "how taxing you think the workout was, \nwhich you just completed");
  EXPECT_EQ(images(frame), (std::vector<std::string>{"too_hard", "just_right", "too_easy"}));
}

TEST_F(TrainingDay, TheGuideTurnsItsPagesOnlyAfterItsGuardAndReturnsToTheSameSet) {
  begin(231, 100);
  finish_exercise();
  skip_rest();
  session().tick(guard_ticks);
  session().press(320, 750);
  ASSERT_EQ(screen(), "2_tutorial_control");
  const auto caption = [this] { return text_at(session().draw(), {320, 330}); };
  EXPECT_EQ(text_at(session().draw(), {320, 230}), "Bicep Workout");
  EXPECT_EQ(caption(), "Starting Position:");
  EXPECT_EQ(images(session().draw()).at(0), "2_startingposition");

  session().press(320, 750);  // within the guard: no page turn
  EXPECT_EQ(caption(), "Starting Position:");
  after_guard_press(750);
  EXPECT_EQ(caption(), "Muscle Contraction:");
  // The following press runs a tick of its own, so the two presses fall on the last closed tick
  // and the first open one.
  session().tick(guard_ticks - 2);
  session().press(320, 750);  // 14 ticks after the page change: still closed
  EXPECT_EQ(caption(), "Muscle Contraction:");
  session().press(320, 750);  // 15 ticks after: open again
  EXPECT_EQ(caption(), "Muscle Involved:");
  EXPECT_EQ(images(session().draw()).at(0), "2_muscleinvolved");
  after_guard_press(750);
  EXPECT_EQ(screen(), "training_control_2");
  // Reading the guide leaves the exercise as it was: still the second, 11 repetitions, and nothing
  // added to the total again.
  EXPECT_EQ(globals().set, 2);
  EXPECT_EQ(globals().display, 11);
  EXPECT_EQ(saved("save1", "Total"), "109");

  // The done band returns at once; opened again the guide starts on page 1.
  session().tick(guard_ticks);
  session().press(320, 750);
  after_guard_press(750);
  EXPECT_EQ(caption(), "Muscle Contraction:");
  // Sent right after a page change, while the guard still holds back page turns.
  session().press(320, 850);
  EXPECT_EQ(screen(), "training_control_2");
  session().tick(guard_ticks);
  session().press(320, 750);
  EXPECT_EQ(caption(), "Starting Position:");
}

TEST_F(TrainingDay, EveryPressClicksOnceAlsoThePressThatLeavesTheScreen) {
  begin(131);
  // set, rest, set, rest, set, feedback (too easy), level completed (continue)
  for (int screen = 0; screen < 7; ++screen) {
    session().tick(guard_ticks);
    events();
    session().press(320, 850);
    EXPECT_EQ(clicks(), 1U) << "screen " << screen;
  }
  EXPECT_EQ(session().app().runtime().scene(), Scene::Record);
}

}  // namespace
}  // namespace armcoach::testing
