// The rest's cues as the driver reports them: the ticks of its last seconds, the end cue and buzz as the rest
// screen hands over, none for a skipped rest, the plan told ahead, and the user's switches.
#include <string>
#include <vector>

#include "tests/support.h"

namespace armcoach::testing {
namespace {

// Code 111 rests 60 seconds.
constexpr int rest_ticks = 60 * 30;

class RestCues : public AppTest {
 protected:
  // The first rest of a day on a fresh code-111 user, just created; the events until then kept in `at_start`.
  void first_rest(const HeadlessOptions& o) {
    save("[save1]\nFirsttime = 0\nProgress = 111\n");
    start(o);
    session().go_to(Scene::Training);
    session().press(320, 750);
    session().tick(guard_ticks);
    session().press(320, 850);
    ASSERT_EQ(controllers().back(), "training_control_3");
    rest_created = now();
    at_start = events();
  }
  void first_rest() { first_rest(options()); }
  Tick now() { return session().app().runtime().now(); }

  // Runs `count` ticks one at a time; the cue events of each, with the ticks since the rest was created.
  struct Heard {
    Tick at;
    Json event;
    friend bool operator==(const Heard&, const Heard&) = default;
  };
  std::vector<Heard> run(int count) {
    std::vector<Heard> heard;
    for (int i = 0; i < count; ++i) {
      session().tick();
      for (const Json& e : events()) {
        if (e.at("kind") != "sound_plan") heard.push_back({now() - rest_created, e});
      }
    }
    return heard;
  }

  Tick rest_created = 0;
  Json at_start;
};

const Json tick_sound{{"kind", "sound"}, {"name", "rest_tick"}};
const Json over_sound{{"kind", "sound"}, {"name", "rest_over"}};
const Json buzz{{"kind", "vibrate"}, {"ms", 200}};
const Json click{{"kind", "sound"}, {"name", "click"}};

TEST_F(RestCues, ARestWaitedOutTicksItsLastThreeSecondsAndSoundsItsEndOnceAsItHandsOver) {
  first_rest();
  const std::vector<Heard> heard = run(rest_ticks + 3 * 30);
  // 57, 58 and 59 seconds in, then the 60th as the count reaches 0.
  EXPECT_EQ(heard, (std::vector<Heard>{
                       {1710, tick_sound}, {1740, tick_sound}, {1770, tick_sound}, {1800, over_sound}, {1800, buzz}}));
  // The end cue came in the tick the set screen took over.
  EXPECT_EQ(controllers().back(), "training_control_2");
}

// A screen reader hears the count ten seconds before the end and the end, not every second.
TEST_F(RestCues, TheRestSaysTenSecondsLeftAndRestOverAndLeavesItsCountToBeRead) {
  first_rest();
  EXPECT_EQ(session().app().frame().reading, Reading::WhenRead);
  std::vector<std::pair<Tick, std::string>> said;
  for (int i = 0; i < rest_ticks + 30; ++i) {
    session().tick();
    const Frame& frame = session().app().frame();
    if (!frame.announcement.empty()) said.emplace_back(now() - rest_created, frame.announcement);
  }
  EXPECT_EQ(said, (std::vector<std::pair<Tick, std::string>>{{1500, "10 seconds left"}, {1800, "Rest over"}}));
  EXPECT_EQ(session().app().frame().reading, Reading::AsTheyChange) << "the set screen's texts are read as they change";

  // A skipped rest says nothing of its end.
  first_rest();
  static_cast<void>(run(55 * 30));
  session().tick(guard_ticks);
  session().press(320, 850);
  EXPECT_EQ(controllers().back(), "training_control_2");
  EXPECT_EQ(session().app().frame().announcement, "");
}

// The plan told as the rest starts names each cue at the tick it then comes in.
TEST_F(RestCues, ThePlanToldAheadHoldsTheTicksTheCuesComeIn) {
  save("[save1]\nFirsttime = 0\nProgress = 111\n");
  start();
  session().go_to(Scene::Training);
  session().press(320, 750);
  session().tick(guard_ticks);
  static_cast<void>(events());
  session().press(320, 850);
  const Json plan = of_kind(events(), "sound_plan").at(0).at("sounds");
  EXPECT_EQ(plan, Json::parse(R"([{"name":"rest_tick","in_ticks":1710},{"name":"rest_tick","in_ticks":1740},
                                  {"name":"rest_tick","in_ticks":1770},{"name":"rest_over","in_ticks":1800}])"));
  rest_created = now();
  std::vector<Tick> sounded;
  for (const Heard& h : run(rest_ticks)) {
    if (h.event.at("kind") == "sound") sounded.push_back(h.at);
  }
  EXPECT_EQ(sounded, (std::vector<Tick>{1710, 1740, 1770, 1800}));
}

TEST_F(RestCues, ASkippedRestEndsWithoutItsEndCueAndWithdrawsThePlan) {
  struct Case {
    const char* when;
    int ticks_before_skip;
    std::vector<Json> cues_before;
  };
  const Case cases[] = {
      {"at once", guard_ticks, {}},
      {"half way", 30 * 30, {}},
      {"with two seconds left", 58 * 30, {tick_sound, tick_sound}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    first_rest();
    std::vector<Json> before;
    for (const Heard& h : run(c.ticks_before_skip)) before.push_back(h.event);
    EXPECT_EQ(before, c.cues_before);
    session().press(320, 850);
    EXPECT_EQ(controllers().back(), "training_control_2");
    EXPECT_EQ(events(), Json::array({click, {{"kind", "sound_plan"}, {"sounds", Json::array()}}}));
    // Nothing more comes of that rest.
    EXPECT_TRUE(run(rest_ticks).empty());
  }
}

// The alarms come before the presses in a tick: a press in the tick the rest ends reaches the new set screen,
// and its click follows the end cue.
TEST_F(RestCues, APressInTheTickTheRestEndsClicksAfterTheEndCue) {
  first_rest();
  static_cast<void>(run(rest_ticks - 1));
  session().press(320, 850);
  EXPECT_EQ(events(), Json::array({over_sound, buzz, click}));
  EXPECT_EQ(controllers().back(), "training_control_2");
  EXPECT_EQ(globals().set, 2) << "the press fell in the new set screen's guard";
}

TEST_F(RestCues, TheSwitchesSilenceTheCuesAndTheBuzzButNeverTheClick) {
  struct Case {
    Switch sound;
    Switch vibration;
    std::vector<Json> heard;
    bool planned;
  };
  const Case cases[] = {
      {Switch::On, Switch::On, {tick_sound, tick_sound, tick_sound, over_sound, buzz}, true},
      {Switch::Off, Switch::On, {buzz}, false},
      {Switch::On, Switch::Off, {tick_sound, tick_sound, tick_sound, over_sound}, true},
      {Switch::Off, Switch::Off, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("sound ") + std::string(switch_name(c.sound)) + ", vibration " +
                 std::string(switch_name(c.vibration)));
    HeadlessOptions o = options();
    o.switches = {c.sound, c.vibration};
    first_rest(o);
    EXPECT_EQ(of_kind(at_start, "sound_plan").size(), c.planned ? 1U : 0U);
    EXPECT_EQ(of_kind(at_start, "sound"), (std::vector<Json>{click, click})) << "the start and done bands click";
    std::vector<Json> heard;
    for (const Heard& h : run(rest_ticks)) heard.push_back(h.event);
    EXPECT_EQ(heard, c.heard);
  }
}

TEST_F(RestCues, ASwitchTurnedDuringTheRestTakesEffectInTheNextTickAndInThePlan) {
  first_rest();
  static_cast<void>(run(10 * 30));
  session().app().set_preferences({Switch::Off, Switch::On});
  session().tick();
  EXPECT_EQ(events(), Json::array({{{"kind", "sound_plan"}, {"sounds", Json::array()}}}));
  static_cast<void>(run(30 * 30));
  session().app().set_preferences({});
  session().tick();
  // Made 1202 ticks into the rest, for the first tick in its 1710th.
  const Json plan = of_kind(events(), "sound_plan").at(0).at("sounds");
  ASSERT_EQ(plan.size(), 4U);
  EXPECT_EQ(plan[0].at("in_ticks"), 1710 - 1202);
  std::vector<Json> heard;
  for (const Heard& h : run(rest_ticks)) heard.push_back(h.event);
  EXPECT_EQ(heard, (std::vector<Json>{tick_sound, tick_sound, tick_sound, over_sound, buzz}));
}

// A day taken up again on its rest plans the cues of the seconds it has left, and they come once at their ticks.
TEST_F(RestCues, ARestTakenUpAgainPlansWhatIsLeftOfIt) {
  HeadlessOptions o = options();
  o.keep_day = DayKeeping::On;
  first_rest(o);
  static_cast<void>(run(20 * 30));
  // The app closed 20 seconds into the rest and started again 5 seconds later: 35 seconds left.
  o.start += 25;
  start(o);
  ASSERT_EQ(controllers().back(), "training_control_3");
  const Json plan = of_kind(events(), "sound_plan").at(0).at("sounds");
  EXPECT_EQ(plan, Json::parse(R"([{"name":"rest_tick","in_ticks":960},{"name":"rest_tick","in_ticks":990},
                                  {"name":"rest_tick","in_ticks":1020},{"name":"rest_over","in_ticks":1050}])"));
  rest_created = now();
  EXPECT_EQ(run(35 * 30 + 30), (std::vector<Heard>{
                                  {960, tick_sound}, {990, tick_sound}, {1020, tick_sound}, {1050, over_sound}, {1050, buzz}}));
}

}  // namespace
}  // namespace armcoach::testing
