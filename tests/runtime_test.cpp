// The scene runtime's rules: the five phases, creation at once, ending after the running handler,
// scene changes after the asking handler, alarms to the tick, one click per press.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/band.h"
#include "runtime/runtime.h"

namespace armcoach {
namespace {

using Log = std::vector<std::string>;

// Sounds go into the same log as the controllers' events, so a test can check where a click falls
// among them. The log is held by reference and must outlive this object.
class Sounds : public Audio {
 public:
  explicit Sounds(Log& log) : log_(log) {}
  void play(std::string_view sound) override { log_.push_back(std::string(sound)); }

 private:
  Log& log_;
};

// A controller that logs each event it gets, and runs an optional action on it.
class Probe : public Controller {
 public:
  using Action = std::function<void(Probe&)>;
  // With the default click, an entry "click" follows the probe's ".press" entry. Tests of the
  // click's place pass another value.
  Probe(Log& log, std::string_view name, Click click = Click::AfterBands) : Controller(name, click), log_(log) {}

  // Empty unless a test sets them. The create event runs inside `create<Probe>`, so an
  // `on_created` set on the probe it returns comes too late for that event.
  Action on_created, on_alarmed, on_pressed, on_ticked, on_answered, on_destroyed;
  // Hooks are given the probe and reach the runtime through this, to create, destroy or change
  // scenes in the middle of a handler.
  Runtime& rt() { return runtime(); }

  void on_create() override { run("create", on_created); }
  void on_alarm(Alarm /*alarm*/) override { run("alarm", on_alarmed); }
  void on_press(Point /*press*/) override { run("press", on_pressed); }
  void on_tick() override { run("tick", on_ticked); }
  // Only logged, with no hook, so these tests cannot change anything from a draw.
  void on_draw() override { log_.push_back(std::string(name()) + ".draw"); }
  void on_destroy() override { run("destroy", on_destroyed); }
  void on_answer(const AsyncAnswer& /*answer*/) override { run("answer", on_answered); }

 private:
  void run(const char* event, const Action& action) {
    // Logged before the action runs, so whatever the action logs or creates appears after the
    // event that caused it.
    log_.push_back(std::string(name()) + "." + event);
    if (action) action(*this);
  }
  Log& log_;
};

// The usual course of a test is to call `first()` for the opening probe, hook it, queue input and
// run `tick()`, then compare the log. Members are declared so that the log, the sounds and the
// list of openings exist before the runtime that uses them.
class RuntimeTest : public ::testing::Test {
 protected:
  // Shared by the probes, the sounds and the frame callback, which makes it one timeline of
  // everything that happened.
  Log log;
  Sounds sounds{log};
  // Each scene opens with one probe named after it; tests can hook what it does.
  std::function<void(Probe&)> opener_hook;
  std::vector<Opening> openings;
  // The runtime calls this each time it opens a scene. It creates the probe first, so the probe's
  // create event has already been logged when `opener_hook` sees it.
  Runtime runtime{sounds, [this](Scene scene, Opening opening) {
                    openings.push_back(opening);
                    auto& p = runtime.create<Probe>(log, scene_name(scene));
                    if (opener_hook) opener_hook(p);
                  }};
  void tick() {
    // The callback runs between the tick and draw handlers, and "frame" marks that place in the
    // log.
    runtime.tick([this] { log.push_back("frame"); });
  }
  // Launching counts as tick 0, so the first `tick()` after this is tick 1. The log is cleared so
  // that expectations need not repeat the launch.
  Probe& first() {
    runtime.launch();
    log.clear();
    return *found;
  }
  // The probe of the scene opened last. It changes with each scene, and the pointer must not be
  // used once that probe is destroyed.
  Probe* found = nullptr;
  void SetUp() override {
    // A test that sets its own hook replaces this one, and `found` then no longer follows the
    // scenes.
    opener_hook = [this](Probe& p) { found = &p; };
  }
};

TEST_F(RuntimeTest, ATickRunsAnswersAlarmsPressesTickAndDrawInThatOrder) {
  Probe& start = first();
  // Set in tick 0 for one tick later, so it is due in the tick below.
  start.set_alarm(Alarm::First, 1);
  // The press is queued before the answer, yet the answer is logged first: the phases decide the
  // order, not the queueing.
  runtime.queue_press({1, 1});
  runtime.queue_answer({7, Outcome::Ok, 0});
  tick();
  EXPECT_EQ(log, (Log{"start.answer", "start.alarm", "start.press", "click", "start.tick", "frame", "start.draw"}));
}

TEST_F(RuntimeTest, CreationRunsAtOnceInsideTheCreatorsHandler) {
  Probe& start = first();
  start.on_pressed = [this](Probe& self) {
    log.push_back("before");
    // The child's create event must appear between "before" and "after". It gets no press, but it
    // does take part in the tick and draw phases of the same tick.
    self.rt().create<Probe>(log, "child");
    log.push_back("after");
  };
  runtime.queue_press({0, 0});
  tick();
  EXPECT_EQ(log, (Log{"start.press", "before", "child.create", "after", "click", "start.tick", "child.tick", "frame",
                      "start.draw", "child.draw"}));
}

TEST_F(RuntimeTest, AControllerCreatedDuringAPressDoesNotGetThatPress) {
  Probe& start = first();
  start.on_pressed = [this](Probe& self) {
    // Created by the first press only. Without the check, the second press would make another
    // child and change the log.
    if (self.rt().count("child") == 0) self.rt().create<Probe>(log, "child");
  };
  runtime.queue_press({0, 0});
  runtime.queue_press({0, 0});
  tick();
  const Log expected{"start.press", "child.create", "click", "start.press", "click", "child.press", "click"};
  // The first press gives start.press, child.create and click; the second reaches both probes,
  // each with its click. Only these seven entries are compared, because the tick and draw events
  // follow them.
  EXPECT_EQ(Log(log.begin(), log.begin() + 7), expected);
}

TEST_F(RuntimeTest, DestroyedControllerFinishesItsHandlerThenGetsOnlyItsDestroyEvent) {
  Probe& start = first();
  start.on_pressed = [this](Probe& self) {
    // Only marks the controller. The rest of the handler and the click still run, and the destroy
    // event comes after them, so "next" is already created when "start" ends.
    self.destroy();
    log.push_back("still running");
    self.rt().create<Probe>(log, "next");
  };
  runtime.queue_press({0, 0});
  tick();
  EXPECT_EQ(log, (Log{"start.press", "still running", "next.create", "click", "start.destroy", "next.tick", "frame",
                      "next.draw"}));
  // The ended probe is gone from the list as well as from the tick and draw phases.
  EXPECT_EQ(runtime.live_names(), (std::vector<std::string_view>{"next"}));
}

TEST_F(RuntimeTest, SceneChangeTakesEffectWhenTheAskingHandlerReturns) {
  Probe& start = first();
  // A second controller that would be next in line for the press, there to show that the scene
  // change cuts it off.
  runtime.create<Probe>(log, "other");
  log.clear();
  start.on_pressed = [this](Probe& self) {
    self.rt().change_scene(Scene::Record);
    log.push_back("handler goes on");
  };
  runtime.queue_press({0, 0});
  runtime.queue_press({0, 0});
  tick();
  // The second controller never gets the first press; the new scene's controller gets the second.
  EXPECT_EQ(log, (Log{"start.press", "handler goes on", "click", "start.destroy", "other.destroy", "record.create",
                      "record.press", "click", "record.tick", "frame", "record.draw"}));
  EXPECT_EQ(runtime.scene(), Scene::Record);
  // A change asked for by a handler is reported to the opener as `Change`, not as a launch or a
  // restart.
  EXPECT_EQ(openings.back(), Opening::Change);
}

// What the app hangs its save-file flush on: once per outermost handler, after the scene it asked for is open.
TEST(RuntimeSettled, TheHookRunsOnceEachOutermostHandlerAndWhatItAskedForAreDone) {
  // Built without the fixture, because this runtime takes a third argument, the hook that logs
  // "settled".
  Log log;
  Sounds sounds{log};
  Probe* start = nullptr;
  // The opener uses `runtime` inside its own initialiser. That is fine because it first runs in
  // `launch()`, when the object is complete.
  Runtime runtime{sounds,
                  [&](Scene scene, Opening /*opening*/) {
                    auto& p = runtime.create<Probe>(log, scene_name(scene));
                    // Only the start scene's probe is remembered, since the hook below belongs on
                    // that one.
                    if (scene == Scene::Start) start = &p;
                  },
                  [&log] { log.push_back("settled"); }};
  runtime.launch();
  EXPECT_EQ(log, (Log{"start.create", "settled"}));
  log.clear();
  start->on_pressed = [&log](Probe& self) {
    // The inner probe lives only until the scene change, so its create and destroy events both
    // fall before the one "settled" of this press.
    self.rt().create<Probe>(log, "inner");
    self.rt().change_scene(Scene::Record);
  };
  runtime.queue_press({0, 0});
  runtime.tick([&log] { log.push_back("frame"); });
  // The alarm handler (with no alarm due) settles first. The press, the controller it created and the
  // scene it entered settle once; the tick and draw handlers settle one by one.
  EXPECT_EQ(log, (Log{"settled", "start.press", "inner.create", "click", "start.destroy", "inner.destroy", "record.create",
                      "settled", "record.tick", "settled", "frame", "record.draw", "settled"}));
  log.clear();
  // Asked for outside any handler, the change happens at once, and the hook still runs once after
  // the new scene's probe is created.
  runtime.change_scene(Scene::Setting);
  EXPECT_EQ(log, (Log{"record.destroy", "setting.create", "settled"}));
}

TEST_F(RuntimeTest, RestartOpensTheStartSceneAgain) {
  runtime.launch();
  // No handler is running, so the change is done on return and `found` already points to the
  // setting scene's probe.
  runtime.change_scene(Scene::Setting);
  found->on_pressed = [](Probe& self) { self.rt().restart(); };
  runtime.queue_press({0, 0});
  tick();
  EXPECT_EQ(runtime.scene(), Scene::Start);
  // A restart opens the same scene as a launch but is reported as its own kind, so an opener can
  // tell the two apart.
  EXPECT_EQ(openings, (std::vector<Opening>{Opening::Launch, Opening::Change, Opening::Restart}));
}

TEST_F(RuntimeTest, AnAlarmSetInTickTFiresInTickTPlusN) {
  Probe& start = first();
  std::vector<Tick> fired;
  // Set from a press (after the alarm phase) and again from the alarm itself.
  start.on_pressed = [](Probe& self) { self.set_alarm(Alarm::First, 3); };
  // Sets itself again from the alarm phase, which must count the same way as from a press: 5 + 3 =
  // 8.
  start.on_alarmed = [&fired](Probe& self) {
    fired.push_back(self.rt().now());
    self.set_alarm(Alarm::First, 3);
  };
  // An idle tick 1, so the press falls in tick 2 and its alarm of 3 is due in tick 5. The loop
  // ends with tick 9, before the next alarm in tick 11.
  tick();
  runtime.queue_press({0, 0});
  tick();  // tick 2
  for (int i = 0; i < 7; ++i) tick();
  EXPECT_EQ(fired, (std::vector<Tick>{5, 8}));
}

TEST_F(RuntimeTest, AControllerCreatedInTheAlarmPhaseCountsItsAlarmsFromThatTick) {
  Probe& start = first();
  Probe* child = nullptr;
  std::vector<Tick> fired;
  // Fires in tick 2. The child is created during that tick's alarm phase with an alarm of 1, which
  // must come in tick 3 and not in the phase still running.
  start.set_alarm(Alarm::First, 2);
  start.on_alarmed = [&](Probe& self) {
    child = &self.rt().create<Probe>(log, "child");
    child->set_alarm(Alarm::Second, 1);
    child->on_alarmed = [&fired](Probe& c) { fired.push_back(c.rt().now()); };
  };
  // Four ticks, one more than needed, so a second firing would show.
  for (int i = 0; i < 4; ++i) tick();
  EXPECT_EQ(fired, (std::vector<Tick>{3}));
}

TEST_F(RuntimeTest, TheGuardHoldsGuardedBandsForFifteenTicks) {
  struct Guarded : Controller {
    Guarded() : Controller("guarded", Click::AfterBands) {}
    int acted = 0;
    int open_acted = 0;
    // Closes the guard at creation, in tick 0, so it opens in tick 15.
    void on_create() override { close_guard(); }
    void on_press(Point p) override {
      // Both bands are pressed in every tick and differ only in their gate. A press at height 50
      // falls in the first row and one at 150 in the second.
      const Bands<Guarded, 2> bands{{
          {"Guarded", row(0, 100), Gate::Guarded, [](Guarded& g) { ++g.acted; }},
          {"Open", row(100, 200), Gate::Open, [](Guarded& g) { ++g.open_acted; }},
      }};
      act_on(*this, bands, p);
    }
  };
  runtime.launch();
  auto& g = runtime.create<Guarded>();  // created in tick 0
  for (int t = 1; t <= 16; ++t) {
    runtime.queue_press({5, 50});
    runtime.queue_press({5, 150});
    tick();
    // Nothing through tick 14, then one action a tick: 1 in tick 15 and 2 in tick 16.
    EXPECT_EQ(g.acted, t < 15 ? 0 : t - 14) << "tick " << t;
  }
  // The open band acts in all 16 ticks, so the guard holds back only the bands marked for it.
  EXPECT_EQ(g.open_acted, 16);
  // 16 ticks, 2 presses each and 2 controllers, the start probe being the other one, make 64
  // clicks. Presses the guard held back click too.
  EXPECT_EQ(std::count(log.begin(), log.end(), "click"), 2 * 16 * 2);  // both controllers click every press
}

TEST_F(RuntimeTest, TheNextChangeIsDueInTheNextTickUnlessEveryControllerIsQuiet) {
  struct Quiet : Controller {
    Quiet() : Controller("quiet", Click::Never) {}
    // Can be changed by the test, so one controller serves for both the quiet and the changing
    // case.
    Ticking quietly = Ticking::Quiet;
    [[nodiscard]] Ticking ticking() const override { return quietly; }
  };
  runtime.launch();
  found->destroy();
  tick();  // tick 1: the probe, which may change anything in any tick, is gone
  // With no controller left there is nothing that could change, so there is no next change at all.
  EXPECT_EQ(runtime.ticks_to_next_change(), std::nullopt);
  // Created after tick 1, so the alarm and guard below count from there: 1 + 40 = 41 and 1 + 15 =
  // 16.
  auto& quiet = runtime.create<Quiet>();
  EXPECT_EQ(runtime.ticks_to_next_change(), std::nullopt) << "nothing due";
  quiet.set_alarm(Alarm::Second, 40);  // fires in tick 41
  quiet.close_guard();                 // opens in tick 16
  // The answer is the nearest of the things due, counted from now: 16 - 1 = 15 for the guard
  // against 40 for the alarm.
  EXPECT_EQ(runtime.ticks_to_next_change(), 15) << "the guard first";
  for (int i = 0; i < 14; ++i) tick();
  EXPECT_EQ(runtime.ticks_to_next_change(), 1) << "the guard opens in the next tick";
  tick();
  ASSERT_TRUE(quiet.guard_open());
  // Now tick 16, so the alarm is 41 - 16 = 25 ticks away. An open guard no longer counts.
  EXPECT_EQ(runtime.ticks_to_next_change(), 25) << "then the alarm";
  // Waiting input is dealt with in the next tick, so it comes before the alarm however far off
  // that is.
  runtime.queue_press({0, 0});
  EXPECT_EQ(runtime.ticks_to_next_change(), 1) << "a press waits";
  tick();
  runtime.queue_answer({7, Outcome::Ok, 1});
  EXPECT_EQ(runtime.ticks_to_next_change(), 1) << "an answer waits";
  tick();  // tick 18
  // With the press and the answer used up, the alarm counts again: 41 - 18 = 23.
  EXPECT_EQ(runtime.ticks_to_next_change(), 23);
  quiet.quietly = Ticking::Changes;
  EXPECT_EQ(runtime.ticks_to_next_change(), 1) << "a controller that changes in any tick";
  quiet.quietly = Ticking::Quiet;
  // These 23 ticks end in tick 41, where the alarm fires and leaves nothing due.
  for (int i = 0; i < 23; ++i) tick();
  EXPECT_EQ(runtime.ticks_to_next_change(), std::nullopt) << "the alarm fired";
}

TEST_F(RuntimeTest, ClickComesBeforeOrAfterTheBandsAndOncePerPress) {
  runtime.launch();
  // Ends the start probe, whose own press and click would otherwise mix with those of the two
  // probes below.
  found->destroy();
  auto& before = runtime.create<Probe>(log, "before", Click::BeforeBands);
  auto& never = runtime.create<Probe>(log, "never", Click::Never);
  (void)before;
  (void)never;
  log.clear();
  runtime.queue_press({0, 0});
  tick();
  // The single click belongs to "before" and comes ahead of its press event; "never" gets the
  // press without a click.
  EXPECT_EQ(Log(log.begin(), log.begin() + 3), (Log{"click", "before.press", "never.press"}));
}

TEST_F(RuntimeTest, DestroyAllEndsEveryControllerOfThatNameAfterTheHandler) {
  Probe& start = first();
  // Two controllers with one name, since ending by name must reach both.
  runtime.create<Probe>(log, "share");
  runtime.create<Probe>(log, "share");
  log.clear();
  start.on_pressed = [this](Probe& self) {
    self.rt().destroy_all("share");
    log.push_back("handler goes on");
  };
  runtime.queue_press({0, 0});
  tick();
  // Neither "share" gets the press: they are marked while the handler runs, and their destroy
  // events follow its click. Later entries of the tick are left out.
  EXPECT_EQ(Log(log.begin(), log.begin() + 5),
            (Log{"start.press", "handler goes on", "click", "share.destroy", "share.destroy"}));
  EXPECT_EQ(runtime.count("share"), 0U);
}

}  // namespace
}  // namespace armcoach
