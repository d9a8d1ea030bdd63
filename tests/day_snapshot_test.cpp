// The training day in progress kept beside the save file: the snapshot's text, damaged ones dropped, and a
// day taken up again after the app starts anew, ending with the record an uninterrupted day leaves.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support.h"
#include "training_day/day_snapshot.h"

namespace armcoach::testing {
namespace {

// Level 1, stage 1, easy: 4, 3 and 3 repetitions, rests of 60 seconds.
constexpr const char* new_user = "[save1]\nFirsttime = 0\nProgress = 111\nTotal = 10\nDay = 2\n";
constexpr DateTime nine = 1772701200;  // 2026-03-05T09:00:00
constexpr DateTime minute = 60;
constexpr DateTime hour = 60 * minute;

class DayKept : public AppTest {
 protected:
  HeadlessOptions keeping(DateTime now) {
    HeadlessOptions o = options();
    o.keep_day = DayKeeping::On;
    o.start = now;
    return o;
  }
  [[nodiscard]] std::filesystem::path snapshot_path() const { return save_path().parent_path() / day_snapshot_file; }
  [[nodiscard]] DateTime now() { return session().app().ports().clock.now(); }
  // The app closed and started again `later` seconds after now.
  void start_again(DateTime later) { start(keeping(now() + later)); }
  void tap(int x, int y) {
    session().tick(guard_ticks);
    session().press(x, y);
  }
  std::string screen() {
    const Controller* live = session().app().runtime().live_screen();
    return live == nullptr ? "" : std::string(live->name());
  }
  // The big number a set screen or a rest shows.
  std::string number_shown() {
    session().tick();
    return text_at(session().draw(), {320, screen() == "training_control_3" ? 480 : 400});
  }
  // The last set done at a fixed time and the day rated just right, so that two days compare byte for byte.
  void finish_at(DateTime at) {
    session().fakes().set_clock(at);
    tap(320, 850);
    tap(320, 750);
    session().tick(guard_ticks);
  }
};

TEST_F(DayKept, ADayTakenUpOnASetAndOnARestEndsWithTheRecordOfADayNeverInterrupted) {
  save(new_user);
  start(keeping(nine));
  session().go_to(Scene::Training);
  tap(320, 750);
  tap(320, 850);  // exercise 1 done: the rest
  tap(320, 850);  // the rest skipped: the set screen of exercise 2
  tap(320, 850);  // exercise 2 done
  tap(320, 850);
  finish_at(nine + hour);
  const std::string uninterrupted = read_file(save_path());
  EXPECT_EQ(screen(), "training_control_5");
  EXPECT_FALSE(std::filesystem::exists(snapshot_path())) << "the closing screen drops the day";

  save(new_user);
  start(keeping(nine));
  session().go_to(Scene::Training);
  tap(320, 750);
  tap(320, 850);
  tap(320, 850);
  ASSERT_EQ(screen(), "training_control_2");
  start_again(5 * minute);
  EXPECT_EQ(screen(), "training_control_2");
  EXPECT_EQ(globals().set, 2);
  EXPECT_EQ(number_shown(), "3");

  tap(320, 850);  // exercise 2 done: a rest of 60 seconds, left at 40
  ASSERT_EQ(screen(), "training_control_3");
  session().tick(20 * ticks_per_second - 1);
  EXPECT_EQ(number_shown(), "40");
  start_again(10);
  EXPECT_EQ(screen(), "training_control_3");
  EXPECT_EQ(number_shown(), "30");
  // It runs out by itself, 30 seconds on, and the last exercise is on.
  session().tick(30 * ticks_per_second - 1);
  EXPECT_EQ(screen(), "training_control_2");
  EXPECT_EQ(globals().set, 3);
  finish_at(nine + hour);
  EXPECT_EQ(read_file(save_path()), uninterrupted);
}

TEST_F(DayKept, ARestThatRanOutWhileAwayHasEndedAndTheFeedbackIsTakenUpWithoutLoggingTheDayTwice) {
  save(new_user);
  start(keeping(nine));
  session().go_to(Scene::Training);
  tap(320, 750);
  tap(320, 850);
  start_again(2 * minute);
  EXPECT_EQ(screen(), "training_control_2");
  EXPECT_EQ(globals().set, 2);

  tap(320, 850);
  tap(320, 850);
  tap(320, 850);
  ASSERT_EQ(screen(), "training_control_4");
  const std::string logged = read_file(save_path());
  events();
  start_again(minute);
  EXPECT_EQ(screen(), "training_control_4");
  EXPECT_EQ(read_file(save_path()), logged);
  EXPECT_TRUE(of_kind(events(), "notification").empty()) << "the reminder was set when the day was logged";
  tap(320, 850);
  EXPECT_EQ(saved("save1", "Day"), "3");
  EXPECT_EQ(screen(), "training_control_5");
  EXPECT_FALSE(std::filesystem::exists(snapshot_path()));
}

TEST_F(DayKept, ADayLeftOnAnExercisesGuideIsTakenUpOnThatGuide) {
  save(new_user);
  start(keeping(nine));
  session().go_to(Scene::Training);
  tap(320, 750);
  tap(320, 850);  // exercise 1 done: the rest
  tap(320, 850);  // the rest skipped: the set screen of exercise 2
  session().tick(guard_ticks);
  const std::vector<LabelledBand>& bands = session().app().frame().bands;
  const auto guide =
      std::find_if(bands.begin(), bands.end(), [](const LabelledBand& b) { return b.label == "Exercise Guide"; });
  ASSERT_NE(guide, bands.end());
  session().press(guide->rect.x + guide->rect.w / 2, guide->rect.y + guide->rect.h / 2);
  ASSERT_EQ(screen(), "2_tutorial_control");
  start_again(minute);
  EXPECT_EQ(screen(), "2_tutorial_control");
  EXPECT_EQ(globals().set, 2);
}

TEST_F(DayKept, IsDroppedWhenOlderThanTwoHoursOrDamagedAndNeverWrittenWithoutTheOption) {
  save(new_user);
  start(keeping(nine));
  session().go_to(Scene::Training);
  tap(320, 750);
  ASSERT_TRUE(std::filesystem::exists(snapshot_path()));
  const std::string kept = read_file(snapshot_path());
  start_again(2 * hour);
  EXPECT_EQ(screen(), "training_control_2") << "two hours are still within it";
  start_again(hour + 1);
  EXPECT_EQ(screen(), "start_control");
  EXPECT_FALSE(std::filesystem::exists(snapshot_path()));

  for (const std::string& damaged :
       {std::string(), std::string("[training day]\n"), replaced(kept, "set = 1\n", ""),
        replaced(kept, "set = 1\n", "set = 1\nset = 1\n"), replaced(kept, "set = 1", "set = 4"),
        replaced(kept, "screen = set", "screen = overview"), replaced(kept, "set1 = 4", "set1 = four"),
        replaced(kept, "set1 = 4", "colour = 4"), kept.substr(0, kept.size() - 1), kept + "extra = 1\n",
        kept + std::string(5000, '#')}) {
    SCOPED_TRACE(damaged);
    write_file(snapshot_path(), damaged);
    start(keeping(nine));
    EXPECT_EQ(screen(), "start_control");
    EXPECT_FALSE(std::filesystem::exists(snapshot_path()));
  }

  start(options());
  session().go_to(Scene::Training);
  tap(320, 750);
  EXPECT_FALSE(std::filesystem::exists(snapshot_path()));
}

TEST(DaySnapshotText, ReadsBackWhatItWrote) {
  DaySnapshot day{DayScreen::Rest, nine, nine + 90, {}};
  day.globals.progress = 121.5;
  day.globals.set = 3;
  day.globals.display = -7;
  day.globals.nextworkout = nine + 86400;
  const auto read = read_snapshot(snapshot_text(day));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->screen, DayScreen::Rest);
  EXPECT_EQ(read->taken, nine);
  EXPECT_EQ(read->rest_ends, nine + 90);
  EXPECT_EQ(read->globals.progress, 121.5);
  EXPECT_EQ(read->globals.display, -7);
  EXPECT_EQ(read->globals.nextworkout, nine + 86400);
  EXPECT_EQ(snapshot_text(*read), snapshot_text(day));
}

}  // namespace
}  // namespace armcoach::testing
