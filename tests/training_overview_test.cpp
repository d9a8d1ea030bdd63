// The training overview: what it draws, its bands, and the fitness question on the first visits.
#include "programme/number_text.h"
#include "tests/support.h"
#include "programme/workout_table.h"
#include "training_day/training_control.h"

namespace armcoach::testing {
namespace {

// Adds nothing to AppTest; the class gives these tests their shared name.
class TrainingOverview : public AppTest {};

TEST_F(TrainingOverview, FirstVisitDrawsTheDefaultWorkoutAndAsksTheFitnessQuestion) {
  start();
  // events() hands over what has gathered since it was last called, so this call throws away the
  // start-up events and leaves the list read below to the visit itself.
  events();
  session().go_to(Scene::Training);

  // The comparison covers the whole list in order, so a call added, dropped or moved fails it.
  // Order shows on the screen too: the white "0 %" comes after the progress bar and so lands on
  // top of it.
  const Json expected = Json::parse(R"([
    {"kind":"text","font":"title","x":320,"y":230,"align":"center","colour":"black","text":"Korvel Roz Ivereru"},
    {"kind":"text","font":"heading","x":320,"y":350,"align":"center","colour":"black","text":"Progress of Level 1"},
    {"kind":"image","name":"progress_bar_1","frame":0,"x":320,"y":450},
    {"kind":"text","font":"heading","x":320,"y":430,"align":"center","colour":"white","text":"0 %"},
    {"kind":"text","font":"heading","x":320,"y":550,"align":"center","colour":"black","text":"Workout For Today"},
    {"kind":"text","font":"heading","x":120,"y":600,"align":"center","colour":"black","text":"4x"},
    {"kind":"text","font":"heading","x":280,"y":600,"align":"center","colour":"black","text":"3x"},
    {"kind":"text","font":"heading","x":420,"y":600,"align":"center","colour":"black","text":"3x"},
    {"kind":"image","name":"1_100","frame":0,"x":185,"y":620},
    {"kind":"image","name":"2_100","frame":0,"x":345,"y":620},
    {"kind":"image","name":"3_100","frame":0,"x":495,"y":620},
    {"kind":"image","name":"start_today","frame":0,"x":320,"y":750},
    {"kind":"image","name":"main_menu","frame":0,"x":320,"y":850}
  ])");
  EXPECT_EQ(session().draw().at("calls"), expected);

  const auto questions = of_kind(events(), "question");
  // An assertion that stops the test, because the lines after it index the first question.
  ASSERT_EQ(questions.size(), 1U);
  EXPECT_EQ(questions[0].at("prompt"),
            "To determine how fit you are , please tell us how many bench dip you can do nonstop: ");
  EXPECT_EQ(questions[0].at("default"), 10);
}

TEST_F(TrainingOverview, ConfirmedAnswerPicksTheStartingCode) {
  // The values sit on both sides of each limit: 10 still gives 111, 11 to 20 give 112, and 21 is
  // the first to give 113. Zero and a negative number fall into the lowest code instead of being
  // refused.
  const std::vector<std::pair<std::int64_t, std::string>> cases{
      {10, "111"}, {11, "112"}, {19, "112"}, {20, "112"}, {21, "113"}, {0, "111"}, {-5, "111"}};
  for (const auto& [dips, code] : cases) {
    SCOPED_TRACE(dips);
    // The save left by the previous pass holds Firsttime = 0, with which no question would be
    // asked and the answer below would find none open.
    std::filesystem::remove(save_path());
    start();
    session().go_to(Scene::Training);
    ASSERT_EQ(session().fakes().answer_question(std::nullopt, Outcome::Ok, dips), QuestionWas::Open);
    session().tick();
    EXPECT_EQ(saved("save1", "Firsttime"), "0");
    EXPECT_EQ(saved("save1", "Progress"), code);
    // The code lives in the globals as a number, so it is turned into text to compare with the
    // same expected string as the save.
    EXPECT_EQ(number_text(globals().progress), code);
    EXPECT_EQ(globals().beginningset, dips);
    // From the next tick on the overview shows the chosen code's counts.
    EXPECT_EQ(globals().set1, workout_row(globals().progress)->set1);
  }
}

TEST_F(TrainingOverview, FirstTimeIsWrittenBeforeProgress) {
  start();
  session().go_to(Scene::Training);
  session().fakes().answer_question(std::nullopt, Outcome::Ok, 15);
  session().tick();
  const std::string text = read_file(save_path());
  // The positions in the raw text are compared, since reading the two keys back by name would not
  // show their order.
  EXPECT_LT(text.find("Firsttime"), text.find("Progress"));
}

// Cancelling must not count as an answer: with no save file written, the first visit's state still
// holds and the question is due again.
TEST_F(TrainingOverview, CancelledQuestionStoresNothingAndComesBackNextVisit) {
  start();
  session().go_to(Scene::Training);
  session().fakes().answer_question(std::nullopt, Outcome::Cancelled, 0);
  session().tick();
  EXPECT_FALSE(std::filesystem::exists(save_path()));
  EXPECT_TRUE(draws_text(session().draw(), "Progress of Level 1"));
  // Drops the first visit's question, so that the one counted at the end can come from the second
  // visit alone.
  events();

  session().go_to(Scene::Start);
  session().go_to(Scene::Training);
  EXPECT_EQ(of_kind(events(), "question").size(), 1U);
}

// Firsttime = 0 is what keeps the question away. Code 523 gives Level 5, 33 % and the second bar,
// against Level 1, 0 % and the first bar on a first visit.
TEST_F(TrainingOverview, AnsweredOnceNeverAsksAgain) {
  save("[save1]\nFirsttime = 0\nProgress = 523\n");
  start();
  events();
  session().go_to(Scene::Training);
  EXPECT_TRUE(of_kind(events(), "question").empty());
  const Json frame = session().draw();
  EXPECT_TRUE(draws_text(frame, "Progress of Level 5"));
  EXPECT_TRUE(draws_text(frame, "33 %"));
  EXPECT_EQ(text_at(frame, {280, 600}), "60x");
  // The bar is the first image the overview draws, ahead of the exercise pictures, hence index 0.
  EXPECT_EQ(images(frame)[0], "progress_bar_2");
}

// The question is still unanswered when the scene changes. An accepted 25 would have been saved as
// a starting code, so a missing save file shows that the late answer had no effect.
TEST_F(TrainingOverview, AnswerAfterTheOverviewIsGoneReachesNoOne) {
  start();
  session().go_to(Scene::Training);
  session().go_to(Scene::Start);
  session().fakes().answer_question(std::nullopt, Outcome::Ok, 25);
  session().tick();
  EXPECT_FALSE(std::filesystem::exists(save_path()));
}

TEST_F(TrainingOverview, AnswerToAnotherRequestIsIgnored) {
  start();
  session().go_to(Scene::Training);
  // Goes straight to the app with a made-up request id, past the fakes, which would have answered
  // the question that is open.
  session().app().answer({9999, Outcome::Ok, 25});
  session().tick();
  EXPECT_FALSE(std::filesystem::exists(save_path()));
}

// 911 reads as a number but is no valid code. The screen falls back to the first visit's level and
// counts, yet leaves out the bar and its percentage.
TEST_F(TrainingOverview, StoredCodeThatIsNotValidKeepsTheDefaultsAndDrawsNoBar) {
  save("[save1]\nFirsttime = 0\nProgress = 911\n");
  start();
  session().go_to(Scene::Training);
  const Json frame = session().draw();
  EXPECT_TRUE(draws_text(frame, "Progress of Level 1"));
  EXPECT_FALSE(draws_text(frame, "0 %"));
  for (const std::string& name : images(frame)) {
    EXPECT_EQ(name.find("progress_bar"), std::string::npos);
  }
  EXPECT_EQ(globals().set1, 4);
  // The start band still starts a day with those counts, and the stored code stays as it was.
  session().press(320, 750);
  // The day opens with the first set's count on display, here the default 4.
  EXPECT_EQ(globals().display, 4);
  EXPECT_EQ(saved("save1", "Progress"), "911");
}

// 750 and 850 hit the two bands. 800, halfway between them, belongs to neither, and 700 and 900,
// as far away on the outer sides, do nothing either. A press that hits no band still clicks once.
TEST_F(TrainingOverview, BandsActFromTheFirstTickAndEveryPressClicksOnce) {
  struct Case {
    int y;
    std::string_view controller_after;
    Scene scene_after;
  };
  const std::vector<Case> cases{
      {750, "training_control_2", Scene::Training}, {850, "", Scene::Start},
      {700, "training_control", Scene::Training},   {800, "training_control", Scene::Training},
      {900, "training_control", Scene::Training},   {650, "training_control", Scene::Training},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    // Written anew for each case, so a day started by one press does not carry over into the next.
    save("[save1]\nFirsttime = 0\nProgress = 231\n");
    start();
    session().go_to(Scene::Training);
    events();
    session().press(320, c.y);
    EXPECT_EQ(clicks(), 1U);
    EXPECT_EQ(session().app().runtime().scene(), c.scene_after);
    // An empty name marks the case that leaves the scene, where the scene check above is enough.
    if (!c.controller_after.empty()) {
      EXPECT_EQ(controllers().front(), c.controller_after);
    }
    if (c.y == 750) {
      EXPECT_EQ(globals().display, 9);
      EXPECT_EQ(globals().set, 1);
    }
  }
}

}  // namespace
}  // namespace armcoach::testing
