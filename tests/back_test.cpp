// The platform's Back on every screen: the band it presses and where that leads, the line it shows where
// no band goes back, and the main menu it leaves; the record the same before and after.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "runtime/pointer.h"
#include "tests/support.h"

namespace armcoach::testing {
namespace {

class Back : public AppTest {
 protected:
  // A press on a screen once its guard is open, as a user makes it.
  void tap(int x, int y) {
    // A guarded band ignores presses until `guard_ticks` ticks have passed, so each tap waits that
    // long on the current screen.
    session().tick(guard_ticks);
    session().press(x, y);
  }
  // Leaves the app on the first set, `training_control_2`, by pressing the start band of the
  // training screen.
  void start_the_day() {
    session().go_to(Scene::Training);
    tap(320, 750);
  }
  std::string live_screen() {
    // Null while no live controller has bands; the empty name then matches no expected screen.
    const Controller* screen = session().app().runtime().live_screen();
    return screen == nullptr ? "" : std::string(screen->name());
  }
  void finish_the_day() {
    start_the_day();
    // Five taps lead from the first set to the rating screen, `training_control_4`. The first of
    // them alone ends the set and starts a rest, as the `training_control_3` case relies on.
    for (int i = 0; i < 5; ++i) tap(320, 850);
  }
};

// One row for each way a screen can treat Back: at most one of `back_band` and `way_out` is
// filled, and both are empty only for the main menu.
struct Case {
  const char* screen;
  std::function<void()> reach;
  // The band Back presses, or the line it shows; neither where it leaves the app.
  std::string back_band;
  std::string way_out;
  // The screen Back leads to.
  std::string then;
};

TEST_F(Back, OnEveryScreenPressesItsBackBandOrSaysTheWayOutAndChangesNoRecord) {
  // `reach` runs later, inside the loop, once the save is written and the app started. Each one
  // begins from the start screen.
  const std::vector<Case> cases{
      {"start_control", [] {}, "", "", "start_control"},
      {"training_control", [this] { session().go_to(Scene::Training); }, "Main Menu", "", "start_control"},
      {"training_control_2", [this] { start_the_day(); }, "",
       "There is no going back during a set: press Done once you have finished it.", "training_control_2"},
      {"training_control_3",
       [this] {
         start_the_day();
         tap(320, 850);
       },
       "", "There is no going back during a rest: it ends by itself, or press Continue.", "training_control_3"},
      {"1_tutorial_control",
       [this] {
         start_the_day();
         tap(320, 750);
       },
       "Done", "", "training_control_2"},
      {"training_control_4", [this] { finish_the_day(); }, "",
       "There is no going back now: rate today's workout to go on.", "training_control_4"},
      {"training_control_5",
       [this] {
         finish_the_day();
         // 750 lies in the Just Right band, which covers 700 <= y < 800; this rating leads to
         // `training_control_5`.
         tap(320, 750);
       },
       "Continue", "", "record_control"},
      {"training_control_6",
       [this] {
         finish_the_day();
         // 850 lies below the Just Right band, so this is another rating, and it leads to
         // `training_control_6` instead.
         tap(320, 850);
       },
       "Continue", "", "record_control"},
      {"record_control", [this] { session().go_to(Scene::Record); }, "Continue", "", "start_control"},
      {"record_control2",
       [this] {
         session().go_to(Scene::Record);
         // Presses Next, whose band on the first page covers 600 <= y < 699.
         tap(320, 650);
       },
       "<<< Previous", "", "record_control"},
      {"record_control4",
       [this] {
         session().go_to(Scene::Record);
         tap(320, 650);
         // On the log pages Next is a smaller band, x from 370 and y from 645 to 698, hence the
         // different point. The first tap opens page 3 and the second page 4, from which Back
         // leads to page 3.
         tap(500, 670);
         tap(500, 670);
       },
       "<<< Previous", "", "record_control3"},
      {"setting_control", [this] { session().go_to(Scene::Setting); }, "Main Menu", "", "start_control"},
      {"reset_control",
       [this] {
         session().go_to(Scene::Setting);
         tap(320, 750);
       },
       "Main Menu", "", "start_control"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // Written anew before every start, so that no case inherits what an earlier one did to the
    // record.
    save(before_level_completed);
    start();
    c.reach();
    // Back presses its band like a user, so the guard must be open on the screen just reached.
    session().tick(guard_ticks);
    ASSERT_EQ(live_screen(), c.screen);
    // Read after `reach`, because getting to a screen may itself write the record; only what Back
    // does is compared.
    const std::string record = read_file(save_path());

    const Frame& frame = session().app().frame();
    // Decided from the frame alone. The result is one of three kinds: a point to press, a line to
    // show, or neither.
    const BackAction back = back_of(frame);
    if (const auto* band = std::get_if<PressBackBand>(&back)) {
      // The action carries only a point, so the band is looked up by position to compare its
      // label.
      const auto pressed = std::find_if(frame.bands.begin(), frame.bands.end(),
                                        [band](const LabelledBand& b) { return b.rect.contains(band->at); });
      ASSERT_NE(pressed, frame.bands.end());
      EXPECT_EQ(pressed->label, c.back_band);
      session().press(band->at.x, band->at.y);
    } else if (const auto* way = std::get_if<ShowWayOut>(&back)) {
      EXPECT_EQ(c.back_band, "");
      EXPECT_EQ(way->line, c.way_out);
    } else {
      // Joining the two strings checks in one step that both are empty.
      EXPECT_EQ(c.back_band + c.way_out, "") << "Back leaves the app";
    }
    session().tick(2);
    // In the cases without a press, `then` is the screen itself: showing a line must not move the
    // user.
    EXPECT_EQ(live_screen(), c.then);
    EXPECT_EQ(read_file(save_path()), record);
  }
}

}  // namespace
}  // namespace armcoach::testing
