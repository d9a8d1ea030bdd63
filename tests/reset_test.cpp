// The reset confirmation: its guard against the press that opened it, the erasing answer and what the app
// shows after it, and the answer that keeps everything.
#include "tests/script_support.h"

namespace armcoach::testing {
namespace {

// What a restart brings, as at launch: the menu and the run's advertising.
const Json restart_events = Json::parse(R"([{"kind":"sound","name":"click"},{"kind":"restart"},
  {"kind":"keep_screen_on"},
  {"kind":"ad_init","first":"korvel-roz-ivereru-android-banner","second":"korvel-roz-ivereru-android-interstitial"},
  {"kind":"ad_banner"},{"kind":"ad_load_interstitial"}])");

// Total is the sum of the two logged days, 600 + 634. Progress and Nextworkout are values the
// other tests here do not get from an erased or missing file, so keeping them can be told from
// falling back to defaults.
const std::string history =
    "[save1]\nFirsttime = 0\nProgress = 532\nTotal = 1234\nDay = 2\nNextworkout = 1780000000\n"
    "[Date]\n0 = 1/3/2026\n1 = 3/3/2026\n[Dailytotal]\n0 = 600\n1 = 634\n";

class ResetScreen : public AppTest {
 protected:
  // The settings screen's reset band, pressed in this tick: the confirmation is created in it.
  void open_reset() {
    session().go_to(Scene::Setting);
    session().press(320, 750);
    // A failed assertion leaves only this helper, and the calling test carries on, so later
    // failures in a test may stem from this one.
    ASSERT_EQ(controllers(), (std::vector<std::string_view>{"reset_control"}));
    // Drops the events of opening the screen, so that a test compares only what its own presses
    // caused.
    events();
  }
  // The file is saved before the app starts, so the run begins with this record in place.
  void open_reset(const std::string& stored) {
    save(stored);
    start();
    open_reset();
  }
  [[nodiscard]] Scene scene() { return session().app().runtime().scene(); }
};

TEST_F(ResetScreen, DrawsTheQuestionUnderTheTitleWithTheTwoAnswers) {
  open_reset(history);
  EXPECT_EQ(session().draw().at("calls"), Json::parse(R"([
    {"kind":"text","font":"title","x":320,"y":230,"align":"center","colour":"black","text":"Korvel Roz Ivereru"},
    {"kind":"image","name":"main_menu","frame":0,"x":320,"y":850},
    {"kind":"image","name":"reset_everthing","frame":0,"x":320,"y":750},
    {"kind":"text","font":"heading","x":320,"y":380,"align":"center","colour":"black",
     "text":"Are You Sure \nYou Want To Reset Everything?"}
  ])"));
}

TEST_F(ResetScreen, BothAnswersWaitHalfASecondAfterThePressThatOpenedIt) {
  // The upper answer erases and the lower one returns to the menu. The upper one lies at the same
  // height as the settings band that opened the screen, so without the guard a double press would
  // erase the record.
  for (const int y : {750, 850}) {
    SCOPED_TRACE(y);
    open_reset(history);
    // A quick second press on the same spot, then one in the 14th tick after the opening press.
    session().press(320, y);
    // The press before this was tick 1. With guard_ticks - 3 idle ticks the next press is the
    // 14th, the last one that is ignored.
    session().tick(guard_ticks - 3);
    session().press(320, y);
    EXPECT_EQ(events(), Json::array({click, click}));
    EXPECT_EQ(controllers(), (std::vector<std::string_view>{"reset_control"}));
    EXPECT_EQ(read_file(save_path()), history);
    // The 15th tick: the guard is open.
    session().press(320, y);
    EXPECT_EQ(events(), restart_events);
    // Both answers restart the app with the same events; the file is what tells them apart. It is
    // gone after 750 and still there after 850.
    EXPECT_EQ(std::filesystem::exists(save_path()), y == 850);
  }
}

TEST_F(ResetScreen, OutsideBothAnswersAPressOnlyClicksAndTheScreenStaysArmed) {
  open_reset(history);
  session().tick(guard_ticks);
  const ino_t before = save_inode();
  // Includes the exact edges 700, 800 and 900, which belong to neither answer, and 380, where the
  // question itself is drawn.
  for (const int y : {700, 800, 900, 699, 650, 380, 950}) {
    SCOPED_TRACE(y);
    session().press(320, y);
    EXPECT_EQ(events(), Json::array({click}));
    EXPECT_EQ(controllers(), (std::vector<std::string_view>{"reset_control"}));
  }
  EXPECT_EQ(save_inode(), before);
  // One step inside the edge, at the far left: the answer spans the width of the screen, and the
  // misses before it have not disarmed it.
  session().press(1, 701);
  EXPECT_FALSE(std::filesystem::exists(save_path()));
}

TEST_F(ResetScreen, AConfirmedResetErasesEverythingAndTheAppStartsAsOnItsFirstLaunch) {
  save("[save1]\nFirsttime = 0\nProgress = 111\n");
  start();
  play_day_rated_too_easy(session());
  // Makes sure that there is something to lose: a reminder has been handed over and one finished
  // day is on file.
  ASSERT_EQ(of_kind(events(), "notification").size(), 1U);
  ASSERT_EQ(saved("save1", "Day"), "1");
  // Moves the clock away from the day that was trained, so a next training day taken from the
  // clock at the restart cannot be confused with one left over in memory.
  session().fakes().set_clock(*parse_time("2026-03-09T20:15:00"));
  open_reset();
  session().tick(guard_ticks);
  session().press(320, 799);
  // Nothing but the file goes: the reminder handed to the system is not called back.
  EXPECT_EQ(events(), restart_events);
  EXPECT_FALSE(std::filesystem::exists(save_path()));
  EXPECT_EQ(globals().nextworkout, *parse_time("2026-03-09T20:15:00"));
  EXPECT_EQ(scene(), Scene::Start);
  // The advertising controller is here because this is a full restart; a plain return from the
  // record pages brings the menu's controller alone.
  EXPECT_EQ(controllers(), (std::vector<std::string_view>{"start_control", "ad_control"}));

  session().tick(guard_ticks);
  session().press(320, 780);
  session().tick(guard_ticks);
  ASSERT_EQ(controllers().front(), "record_control");
  const std::vector<std::string> page = texts(session().draw());
  // The zeros and the absence of rows show that the record pages find nothing of the finished day,
  // and the date is the clock's new one.
  EXPECT_EQ(page, (std::vector<std::string>{"Record", "Total Number of Reps Done", "0",
                                            "Total Number of Training Days", "0", "Next Training Day", "9/3/2026",
                                            "Last 35 Training Days", "Next >>>", "Reps Done"}));

  session().go_to(Scene::Setting);
  EXPECT_EQ(globals().progress, 111);
  const Json settings = session().draw();
  for (const Json& c : settings.at("calls")) {
    if (c.at("kind") != "image") continue;
    const std::string name = c.at("name").get<std::string>();
    // The first two names are the choices that belong to progress 111, and the other two are
    // buttons drawn with frame 0 as well. The remaining images must show frame 1.
    const bool marked = name == "easy" || name == "1" || name == "main_menu" || name == "reset_everthing";
    EXPECT_EQ(c.at("frame"), marked ? 0 : 1) << name;
  }

  events();
  session().go_to(Scene::Training);
  // The file saved at the start had Firsttime = 0, so being asked the question again shows that
  // this answer was erased too.
  EXPECT_EQ(of_kind(events(), "question").size(), 1U);
  EXPECT_EQ(globals().firsttime, 1);
}

TEST_F(ResetScreen, ConfirmingWithoutASaveFileRestartsAllTheSame) {
  start();
  open_reset();
  session().tick(guard_ticks);
  // There is no file to delete here; that must not count as a failure or hold back the restart.
  session().press(320, 750);
  EXPECT_EQ(events(), restart_events);
  EXPECT_FALSE(std::filesystem::exists(save_path()));
  EXPECT_EQ(scene(), Scene::Start);
}

TEST_F(ResetScreen, TheMainMenuAnswerRestartsAndKeepsEverything) {
  open_reset(history);
  const ino_t before = save_inode();
  session().tick(guard_ticks);
  // One step inside the upper edge of the lower answer, which begins just past 800.
  session().press(320, 801);
  EXPECT_EQ(events(), restart_events);
  EXPECT_EQ(save_inode(), before);
  EXPECT_EQ(read_file(save_path()), history);
  EXPECT_EQ(scene(), Scene::Start);
  // The restart loads the stored time again. In the erasing test the same field took the clock's
  // time instead.
  EXPECT_EQ(globals().nextworkout, 1780000000);

  session().go_to(Scene::Setting);
  EXPECT_EQ(globals().progress, 532);
  session().go_to(Scene::Record);
  const Json page = session().draw();
  EXPECT_EQ(text_at(page, total_at), "1234");
  EXPECT_EQ(text_at(page, days_at), "2");
  // Read once more after visiting the settings and the record, since opening those screens must
  // not rewrite the file either.
  EXPECT_EQ(read_file(save_path()), history);
}

}  // namespace
}  // namespace armcoach::testing
