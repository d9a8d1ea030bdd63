// The screens' bands as a front end sees them: each one's label against the words of the art under it,
// its rectangle, whether the guard lets a press through now, the marked choices, and the bands of every
// live controller together.
#include <map>
#include <ostream>

#include "menus/record_control.h"
#include "menus/record_log_page.h"
#include "menus/reset_control.h"
#include "menus/setting_control.h"
#include "menus/start_control.h"
#include "tests/support.h"
#include "training_day/training_control.h"
#include "training_day/training_control_2.h"
#include "training_day/training_control_3.h"
#include "training_day/training_control_4.h"
#include "training_day/training_control_5.h"
#include "training_day/training_control_6.h"
#include "training_day/training_control_7.h"
#include "training_day/tutorial_control.h"

namespace armcoach {

// Lives in the namespace of `Rect`, outside `testing`, because GoogleTest finds `PrintTo` by the
// type's namespace. Failures then show the four numbers in place of raw bytes.
void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}
void PrintTo(Pass p, std::ostream* os) { *os << (p == Pass::Through ? "through" : "held"); }

namespace testing {
namespace {

using Opener = Controller& (*)(App&);

// Creates the screen as the screen before it would.
template <class T, auto... args>
Controller& open(App& app) {
  // The extra arguments are template parameters, so `open<RecordLogPage, 2>` is a plain function
  // pointer and fits the same table as `open<StartControl>`.
  return app.runtime().create<T>(app, args...);
}

// `labels` is compared as a whole, so it fixes the number and order of the bands as well as their
// words.
struct ScreenCase {
  std::string_view controller;
  Opener opener;
  std::vector<std::string> labels;
};

// Every controller that takes presses, and its bands' labels in the order they are tested. Without a
// save file the settings screen marks easy and level 1.
const std::vector<ScreenCase> every_screen{
    {"start_control", open<StartControl>,
     {"Training", "Full Version", "Record", "Community", "More Apps", "Settings"}},
    {"training_control", open<TrainingControl>, {"Start Today's Workout", "Main Menu"}},
    {"training_control_2", open<TrainingControl2>, {"Done", "Exercise Guide"}},
    {"training_control_3", open<TrainingControl3>, {"Continue"}},
    {"training_control_4", open<TrainingControl4>, {"Too Hard", "Just Right", "Too Easy"}},
    {"training_control_5", open<TrainingControl5>, {"Full Version", "Continue"}},
    {"training_control_6", open<TrainingControl6>, {"Full Version", "Share", "Continue"}},
    {"training_control_7", open<TrainingControl7>, {"Full Version", "Share", "Continue"}},
    {"1_tutorial_control", open<TutorialControl, 1>, {"Continue", "Done"}},
    {"2_tutorial_control", open<TutorialControl, 2>, {"Continue", "Done"}},
    {"3_tutorial_control", open<TutorialControl, 3>, {"Continue", "Done"}},
    {"record_control", open<RecordControl>, {"Continue", "Share", "Next >>>"}},
    {"record_control2", open<RecordLogPage, 2>, {"Continue", "Share", "Next >>>", "<<< Previous"}},
    {"record_control3", open<RecordLogPage, 3>, {"Continue", "Share", "Next >>>", "<<< Previous"}},
    {"record_control4", open<RecordLogPage, 4>, {"Continue", "Share", "<<< Previous"}},
    {"setting_control", open<SettingControl>,
     {"Main Menu", "Easy, selected", "Normal", "Hard", "1, selected", "2", "3", "4", "5", "6", "7", "8",
      "Reset Everything"}},
    {"reset_control", open<ResetControl>, {"Reset Everything", "Main Menu"}},
};

// The words each button's picture shows (assets/art), or for the one without words what it does.
const std::map<std::string, std::string> words_of_image{
    {"training", "Training"},
    {"fullversion", "Full Version"},
    {"record", "Record"},
    {"setting", "Settings"},
    {"moreapps", "More Apps"},
    {"fb_icon", "Community"},
    {"start_today", "Start Today's Workout"},
    {"main_menu", "Main Menu"},
    {"done", "Done"},
    {"tutorial", "Exercise Guide"},
    {"continue", "Continue"},
    {"too_hard", "Too Hard"},
    {"just_right", "Just Right"},
    {"too_easy", "Too Easy"},
    {"fb", "Share"},
    {"reset_everthing", "Reset Everything"},
    {"easy", "Easy"},
    {"normal", "Normal"},
    {"hard", "Hard"},
    {"1", "1"},
    {"2", "2"},
    {"3", "3"},
    {"4", "4"},
    {"5", "5"},
    {"6", "6"},
    {"7", "7"},
    {"8", "8"},
};

// Half open on the right and at the bottom: for {0, 700, 640, 100}, y = 799 is inside and y = 800
// is not, so bands that touch share no point.
bool inside(const Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// The words of what a frame draws inside the rectangle: each image's by its centre, each text's own.
std::vector<std::string> words_inside(const Json& frame, const Rect& rect) {
  std::vector<std::string> out;
  for (const Json& c : frame.at("calls")) {
    // Each call is placed by its `x` and `y` alone; a picture that merely reaches into the
    // rectangle from outside does not count.
    if (!inside(rect, c.at("x").get<int>(), c.at("y").get<int>())) continue;
    if (c.at("kind") == "text") {
      out.push_back(c.at("text").get<std::string>());
      continue;
    }
    const auto name = c.at("name").get<std::string>();
    const auto words = words_of_image.find(name);
    // An image missing from the table yields "picture " and its name, which matches no label and
    // so names the missing entry in the failure.
    out.push_back(words == words_of_image.end() ? "picture " + name : words->second);
  }
  return out;
}

// Cuts the label at the mark, so "Easy, selected" becomes "Easy", and returns a label without a
// mark unchanged.
std::string without_mark(std::string label) {
  const auto mark = label.find(", selected");
  return mark == std::string::npos ? label : label.erase(mark);
}

std::vector<std::string> labels_of(const std::vector<LabelledBand>& bands) {
  std::vector<std::string> out;
  out.reserve(bands.size());
  for (const LabelledBand& b : bands) out.push_back(b.label);
  return out;
}

class BandLabels : public AppTest {
 protected:
  // The app with this screen alone, as a screen would have created it.
  Controller& show(Opener opener) {
    Runtime& runtime = session().app().runtime();
    // `live_names` returns its own list, so ending controllers does not disturb the loop. Outside
    // a handler the destroy events run at once, and if two controllers share a name the second
    // call finds nothing left to end.
    for (const std::string_view name : runtime.live_names()) runtime.destroy_all(name);
    // The scene stays as it was; only its controllers are replaced. The new screen's create event
    // has run by the time this returns.
    return opener(session().app());
  }
  [[nodiscard]] std::vector<LabelledBand> live_bands() { return session().app().runtime().live_bands(); }
};

TEST_F(BandLabels, EveryBandOfEveryScreenSaysTheWordsOfTheArtUnderIt) {
  for (const ScreenCase& c : every_screen) {
    SCOPED_TRACE(c.controller);
    // A new app for every screen, so neither the ticks nor the state of one case reach the next.
    start();
    const Controller& screen = show(c.opener);
    ASSERT_EQ(screen.name(), c.controller);
    session().tick();
    const Json frame = session().draw();
    const std::vector<LabelledBand> bands = screen.labelled_bands();
    for (const LabelledBand& band : bands) {
      SCOPED_TRACE(band.label);
      // Fails for an empty label and for one made of spaces only.
      EXPECT_NE(band.label.find_first_not_of(' '), std::string::npos) << "a band without a label";
      // Compares with a list of exactly one entry, so a band with no art under it, with two pieces
      // or with the wrong words fails. The mark is dropped first because the art of "Easy,
      // selected" still reads "Easy".
      EXPECT_EQ(words_inside(frame, band.rect), std::vector<std::string>{without_mark(band.label)});
    }
    EXPECT_EQ(labels_of(bands), c.labels);
  }
}

TEST_F(BandLabels, EveryScreenHasATitleAndEveryBandsCentreIsPressedOnThatBand) {
  // The keyboard presses the focused band at its centre, where no band tested before it may lie.
  start();
  // One app serves all the screens here, as only rectangles and titles are read; `show` clears the
  // previous screen each time.
  for (const ScreenCase& c : every_screen) {
    SCOPED_TRACE(c.controller);
    const Controller& screen = show(c.opener);
    EXPECT_NE(screen.screen_title().find_first_not_of(' '), std::string::npos) << "a screen without a title";
    const std::vector<LabelledBand> tested = screen.labelled_bands();
    for (std::size_t i = 0; i < tested.size(); ++i) {
      const Rect& r = tested[i].rect;
      // Integer halves: {526, 570, 60, 60}, the band of level 8, gives the centre (556, 600).
      const int x = r.x + r.w / 2;
      const int y = r.y + r.h / 2;
      // Only earlier bands are checked, since they are tested first and would take the press. A
      // later band may cover the centre without harm.
      for (std::size_t j = 0; j < i; ++j) {
        EXPECT_FALSE(inside(tested[j].rect, x, y)) << tested[i].label << "'s centre is on " << tested[j].label;
      }
    }
  }
}

TEST_F(BandLabels, ARectangleIsTheBandsAreaOnTheCanvas) {
  struct Case {
    Opener opener;
    std::size_t band;
    Rect rect;
  };
  // Rectangles are x, y, width and height: {430, 815, 210, 85} runs to x = 640 and y = 900. The
  // index is the band's place in the order they are tested, as listed in `every_screen`.
  const std::vector<Case> cases{
      {open<StartControl>, 3, {430, 815, 210, 85}},    // x > 430: to the canvas's right edge
      {open<StartControl>, 4, {0, 815, 230, 85}},      // x < 230: from its left edge
      {open<StartControl>, 5, {235, 815, 170, 85}},
      {open<TrainingControl4>, 1, {0, 700, 640, 100}},  // 700 <= y < 800
      {open<RecordControl>, 2, {0, 600, 640, 99}},
      {open<RecordLogPage, 2>, 2, {370, 645, 270, 54}},
      {open<RecordLogPage, 4>, 2, {0, 645, 370, 30}},  // the last page's shorter previous band
      {open<SettingControl>, 2, {240, 400, 160, 60}},
      {open<SettingControl>, 11, {526, 570, 60, 60}},  // level 8
  };
  start();
  for (const Case& c : cases) {
    // Created again for every row, even when two rows in a turn name the same screen.
    const Controller& screen = show(c.opener);
    SCOPED_TRACE(screen.name());
    EXPECT_EQ(screen.labelled_bands().at(c.band).rect, c.rect) << c.band;
  }
}

TEST_F(BandLabels, AGuardedBandIsHeldUntilTheGuardOpens) {
  using P = Pass;
  struct Case {
    Opener opener;
    // One entry per band, in the order they are tested, for the moment the screen has just been
    // created.
    std::vector<Pass> at_first;
  };
  // The 13 bands of the settings screen are the main menu, 3 difficulties, 8 levels and the reset.
  const std::vector<Case> cases{
      {open<StartControl>, {P::Held, P::Held, P::Held, P::Held, P::Held, P::Held}},
      {open<TrainingControl>, {P::Through, P::Through}},  // no guard
      {open<TrainingControl2>, {P::Held, P::Held}},
      {open<TutorialControl, 2>, {P::Held, P::Through}},  // the done band is never guarded
      {open<RecordLogPage, 3>, {P::Held, P::Held, P::Held, P::Held}},
      {open<SettingControl>, std::vector<Pass>(13, P::Through)},
  };
  // Asks the screen afresh at every call, because `pass` depends on how many ticks have gone by.
  const auto passes = [](const Controller& screen) {
    std::vector<Pass> out;
    for (const LabelledBand& b : screen.labelled_bands()) out.push_back(b.pass);
    return out;
  };
  start();
  for (const Case& c : cases) {
    const Controller& screen = show(c.opener);
    SCOPED_TRACE(screen.name());
    EXPECT_EQ(passes(screen), c.at_first);
    // One tick short of the guard, where nothing may have changed yet; the single tick after the
    // check is the one that opens it. Together the two steps fix the limit exactly.
    session().tick(guard_ticks - 1);
    EXPECT_EQ(passes(screen), c.at_first);
    session().tick();
    // Bands that were never held must still let presses through, so the expected list is the same
    // for all of them.
    EXPECT_EQ(passes(screen), std::vector<Pass>(c.at_first.size(), P::Through));
  }
}

TEST_F(BandLabels, TurningAGuidesPageHoldsItsContinueBandAgain) {
  start();
  const Controller& guide = show(open<TutorialControl, 1>);
  // Opens the guard of the first page; without it the press on Continue would be ignored and the
  // page would not turn.
  session().tick(guard_ticks);
  session().press(320, 750);
  // Makes sure the page did turn. Otherwise the checks below would be looking at the first page.
  ASSERT_TRUE(draws_text(session().draw(), "Muscle Contraction:"));
  // The same controller shows both pages, so `guide` still refers to the live screen. Its guard
  // has started again for Continue, while Done stays open.
  EXPECT_EQ(guide.labelled_bands().at(0).pass, Pass::Held);
  EXPECT_EQ(guide.labelled_bands().at(1).pass, Pass::Through);
}

TEST_F(BandLabels, TheMarkedDifficultyAndLevelSaySo) {
  // `stored` is a line of the save file, `press` an optional press on the settings screen, and
  // `selected` the labels that carry the mark, in band order.
  struct Case {
    std::string stored;
    std::optional<Point> press;
    std::vector<std::string> selected;
  };
  // Pressing a difficulty leaves the level's mark alone, and the other way round: (500, 430) lies
  // to the right of Normal, which ends at x = 400, and moves the mark to Hard with level 2 kept;
  // (556, 600) is the centre of level 8 and keeps Normal.
  const std::vector<Case> cases{
      {"", std::nullopt, {"Easy, selected", "1, selected"}},
      {"Progress = 232", std::nullopt, {"Normal, selected", "2, selected"}},
      {"Progress = 232", Point{500, 430}, {"Hard, selected", "2, selected"}},
      {"Progress = 232", Point{556, 600}, {"Normal, selected", "8, selected"}},
      {"Progress = 999", std::nullopt, {}},  // outside the programme nothing is marked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The empty row leaves the section without a `Progress` entry, so it shows what the screen
    // marks by default.
    save("[save1]\n" + c.stored + "\n");
    start();
    session().go_to(Scene::Setting);
    // No wait is needed before the press, since the settings bands have no guard.
    if (c.press) session().press(c.press->x, c.press->y);
    std::vector<std::string> selected;
    for (const std::string& label : labels_of(live_bands())) {
      // A label that changes when the mark is cut off is one that carries it.
      if (label != without_mark(label)) selected.push_back(label);
    }
    EXPECT_EQ(selected, c.selected);
  }
}

TEST_F(BandLabels, AScreenReaderHearsALevelButtonAsItsLevelAndEveryOtherBandAsItsLabel) {
  save("[save1]\nProgress = 232\n");
  start();
  session().go_to(Scene::Setting);
  std::vector<std::string> spoken;
  for (const LabelledBand& band : live_bands()) spoken.push_back(band.spoken);
  // A level's label is a bare number, which says little when read aloud, so its spoken form adds
  // the word "Level". The mark appears in both forms, here on Normal and level 2.
  EXPECT_EQ(spoken, (std::vector<std::string>{"Main Menu", "Easy", "Normal, selected", "Hard", "Level 1",
                                              "Level 2, selected", "Level 3", "Level 4", "Level 5", "Level 6",
                                              "Level 7", "Level 8", "Reset Everything"}));
}

TEST_F(BandLabels, TheLiveBandsAreThoseOfEveryLiveControllerInCreationOrder) {
  start();
  session().go_to(Scene::Record);
  // Opens the page's guard, so that the press on Share counts.
  session().tick(guard_ticks);
  // A share controller lives beside the page and has no bands; the page it came from is gone.
  session().fakes().set_facebook_status(LoginStatus::InProgress);
  // Share first, then Next. The second press replaces the page without changing the scene; a scene
  // change would have ended the share controller too.
  session().press(320, 750);
  session().press(320, 650);
  // The share controller was created by the earlier press, so it stands before the new page. It
  // stays alive because a login in progress makes it poll again instead of posting or ending.
  ASSERT_EQ(controllers(), (std::vector<std::string_view>{"Facebook_Init_record", "record_control2"}));
  EXPECT_EQ(labels_of(live_bands()), (std::vector<std::string>{"Continue", "Share", "Next >>>", "<<< Previous"}));

  // Two screens at once: the bands of both, the older first.
  App& app = session().app();
  // Created from outside, beside the log page and without ending it, which gives two controllers
  // with bands.
  app.runtime().create<ResetControl>(app);
  EXPECT_EQ(labels_of(live_bands()), (std::vector<std::string>{"Continue", "Share", "Next >>>", "<<< Previous",
                                                               "Reset Everything", "Main Menu"}));
  // An ended controller offers nothing, even before the runtime has let go of it.
  app.runtime().destroy_all("record_control2");
  // The call ran outside any handler, so the controller has already ended, but the runtime drops
  // it only when a later dispatch finishes. `live_bands` has to skip it until then.
  EXPECT_EQ(labels_of(live_bands()), (std::vector<std::string>{"Reset Everything", "Main Menu"}));
}

}  // namespace
}  // namespace testing
}  // namespace armcoach
