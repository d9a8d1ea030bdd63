// What the screens say of their next change: a front end that lets the ticks wait until the tick the app
// names must miss nothing, so no tick before it may change the frame beyond its loops or ask anything of the
// platform; and the screens that change nothing by themselves say so, so that such a front end sleeps.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "menus/record_page.h"
#include "runtime/ports/frame.h"
#include "tests/support.h"

namespace armcoach::testing {
namespace {

// What `count` ticks showed: the ticks (counted from the first of them, 1) whose frame changed beyond its
// loops, and the most ticks the app said it would let pass unchanged.
struct Watched {
  std::vector<Tick> changed;
  Tick longest_wait = 0;
};

class QuietScreens : public AppTest {
 protected:
  // Runs the ticks one at a time, failing on any tick that changed something before the tick the app had
  // named as its next change (none named: nothing before something comes to it).
  Watched watch(int count) {
    Watched seen;
    (void)events();
    Runtime& runtime = session().app().runtime();
    std::optional<Tick> due_at;
    bool nothing_due = false;
    for (Tick t = 1; t <= count; ++t) {
      if (!nothing_due && (!due_at || t >= *due_at)) {
        const std::optional<Tick> wait = runtime.ticks_to_next_change();
        nothing_due = !wait;
        due_at = t - 1 + wait.value_or(0);
        seen.longest_wait = std::max(seen.longest_wait, wait.value_or(count));
      }
      const Frame before = session().app().frame();
      session().tick();
      const Frame& after = session().app().frame();
      const bool changed = after != before && !only_loops_moved(before, after);
      const Json asked = events();
      if (changed) seen.changed.push_back(t);
      if (nothing_due || t < *due_at) {
        EXPECT_FALSE(changed) << "tick " << t << " changed the frame before the change the app named";
        EXPECT_TRUE(asked.empty()) << "tick " << t << " asked " << asked.dump();
      }
    }
    return seen;
  }
};

void press(HeadlessSession& s, int y) {
  s.tick(guard_ticks);
  s.press(320, y);
}

// Each screen from a fresh start on a user past the fitness question, its input guard just closed.
struct Reached {
  const char* screen;
  std::string_view controller;
  std::function<void(HeadlessSession&)> go;
};

const std::vector<Reached> screens{
    {"main menu", "start_control", [](HeadlessSession&) {}},
    {"training overview", "training_control", [](HeadlessSession& s) { press(s, 640); }},
    {"set screen", "training_control_2",
     [](HeadlessSession& s) {
       press(s, 640);
       press(s, 750);
     }},
    {"exercise guide", "1_tutorial_control",
     [](HeadlessSession& s) {
       press(s, 640);
       press(s, 750);
       press(s, 750);
     }},
    {"rating screen", "training_control_4",
     [](HeadlessSession& s) {
       press(s, 640);
       press(s, 750);
       for (int i = 0; i < 5; ++i) press(s, 850);
     }},
    {"settings", "setting_control", [](HeadlessSession& s) { press(s, 850); }},
};

TEST_F(QuietScreens, AScreenThatChangesOnlyByItsEventsLetsTheTicksWaitAndChangesNothingMeanwhile) {
  for (const Reached& r : screens) {
    SCOPED_TRACE(r.screen);
    save("[save1]\nFirsttime = 0\nProgress = 111\n");
    start();
    // The interstitial shown at once: the ad controller asks after it no more.
    session().fakes().set_ad(AdLoaded::Ready);
    session().tick();
    r.go(session());
    ASSERT_EQ(controllers().front(), r.controller);
    const Watched seen = watch(3 * ticks_per_second);
    // After the guard's half-second nothing is due before a press: the most the page waits (a second).
    EXPECT_GE(seen.longest_wait, 2 * ticks_per_second);
  }
}

TEST_F(QuietScreens, ARestSaysItsCountFallsInTheTickItFallsAndSleepsInBetween) {
  save("[save1]\nFirsttime = 0\nProgress = 111\n");
  start();
  session().go_to(Scene::Training);
  session().press(320, 750);
  session().tick(guard_ticks);
  session().press(320, 850);
  ASSERT_EQ(controllers().back(), "training_control_3");
  // Created in the tick of the press, so its count falls 30, 60 and 90 ticks on; the guard opens in tick 15.
  const Watched seen = watch(3 * ticks_per_second);
  EXPECT_EQ(seen.changed, (std::vector<Tick>{guard_ticks, 30, 60, 90}));
  EXPECT_EQ(seen.longest_wait, ticks_per_second);

  // A sound switch turned mid-second: the cues are planned anew in the very next tick, then it sleeps again.
  session().tick(10);
  (void)events();
  session().app().set_preferences({Switch::Off, Switch::On});
  EXPECT_EQ(session().app().runtime().ticks_to_next_change(), 1);
  session().tick();
  EXPECT_EQ(of_kind(events(), "sound_plan").size(), 1U);
  EXPECT_EQ(session().app().runtime().ticks_to_next_change(), ticks_per_second - 11);
}

// Where another program may write the save file, a record page reads it on every frame and shows its change in
// the next tick, so it cannot let its ticks wait.
TEST_F(QuietScreens, ARecordPageWhoseFileOthersMayWriteSaysItMayChangeInTheNextTick) {
  save(history_of(1, 10, 3));
  start();
  session().go_to(Scene::Record);
  session().tick(2 * guard_ticks);
  EXPECT_EQ(session().app().runtime().ticks_to_next_change(), 1);
  save(history_of(1, 17, 3));
  session().tick();
  EXPECT_EQ(text_at(session().draw(), {510, first_page_rows.top}), "17");
}

}  // namespace
}  // namespace armcoach::testing
