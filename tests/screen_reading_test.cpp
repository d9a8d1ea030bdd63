// What a frame tells a reader beside its picture: the screen's title, a new number for each new screen,
// the bands of the live screen in reading order, and its texts in reading order.
#include <algorithm>
#include <cstddef>
#include <numeric>
#include <random>
#include <utility>

#include "tests/support.h"

namespace armcoach::testing {
namespace {

std::vector<std::string> band_labels(const Frame& frame) {
  std::vector<std::string> out;
  for (const LabelledBand& b : frame.bands) out.push_back(b.label);
  return out;
}

class ScreenReading : public AppTest {
 protected:
  const Frame& frame() { return session().app().frame(); }
  // Waits out the guard and presses the centre of the frame's band with this label.
  void press_band(const std::string& label) {
    session().tick(guard_ticks);
    for (const LabelledBand& b : frame().bands) {
      if (b.label != label) continue;
      session().press(b.rect.x + b.rect.w / 2, b.rect.y + b.rect.h / 2);
      return;
    }
    ADD_FAILURE() << "no band " << label;
  }
};

TEST_F(ScreenReading, BandsComeTopToBottomAndLeftToRightWhateverOrderTheyAreTestedIn) {
  struct Case {
    Scene scene;
    std::vector<std::string> presses;
    std::string title;
    std::vector<std::string> bands;
  };
  const std::vector<Case> cases{
      // The bottom row's three bands are tested right, left, middle.
      {Scene::Start,
       {},
       "Main Menu",
       {"Training", "Full Version", "Record", "More Apps", "Settings", "Community"}},
      // Tested Done first.
      {Scene::Training, {"Start Today's Workout"}, "Exercise", {"Exercise Guide", "Done"}},
      // Tested from the bottom up; the paging row reads previous before next.
      {Scene::Record, {"Next >>>"}, "Record, Page 2", {"<<< Previous", "Next >>>", "Share", "Continue"}},
      {Scene::Setting,
       {},
       "Settings",
       {"Easy, selected", "Normal", "Hard", "1, selected", "2", "3", "4", "5", "6", "7", "8", "Reset Everything",
        "Main Menu"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    start();
    session().go_to(c.scene);
    // The fitness question of a first day waits unanswered; the overview's bands still take presses.
    for (const std::string& label : c.presses) press_band(label);
    EXPECT_EQ(frame().title, c.title);
    EXPECT_EQ(band_labels(frame()), c.bands);
  }
}

TEST_F(ScreenReading, ANewScreenGetsANewNumberAndTheSameScreenKeepsItsOwn) {
  start();
  session().go_to(Scene::Training);
  const std::uint64_t overview = frame().screen;
  EXPECT_NE(overview, 0U);
  session().tick(guard_ticks);
  EXPECT_EQ(frame().screen, overview);

  press_band("Start Today's Workout");
  const std::uint64_t set = frame().screen;
  EXPECT_NE(set, overview) << "the set screen has the overview's rectangles but is another screen";

  // Turning the guide's pages stays on one screen.
  press_band("Exercise Guide");
  const std::uint64_t guide = frame().screen;
  EXPECT_NE(guide, set);
  EXPECT_EQ(frame().title, "Exercise Guide");
  press_band("Continue");
  ASSERT_TRUE(draws_text(session().draw(), "Muscle Contraction:"));
  EXPECT_EQ(frame().screen, guide);

  // Back on the set screen: a new one, though its kind was shown before.
  press_band("Done");
  EXPECT_EQ(frame().title, "Exercise");
  EXPECT_NE(frame().screen, set);

  // Marking a choice changes a label, not the screen.
  session().go_to(Scene::Setting);
  const std::uint64_t settings = frame().screen;
  press_band("Hard");
  EXPECT_EQ(band_labels(frame()).at(2), "Hard, selected");
  EXPECT_EQ(frame().screen, settings);
}

TEST_F(ScreenReading, TextsReadTopToBottomAndLeftToRight) {
  start();
  session().go_to(Scene::Record);
  // Each row's label on the left comes before its value on the right, and the page draws "Next >>>" before
  // the heading "Reps Done" above it.
  const std::vector<std::string> read = texts_in_reading_order(frame());
  const std::vector<std::string> want{"Record",
                                      "Total Number of Reps Done",
                                      "0",
                                      "Total Number of Training Days",
                                      "0",
                                      "Next Training Day",
                                      "5/3/2026",
                                      "Last 35 Training Days",
                                      "Reps Done",
                                      "Next >>>"};
  EXPECT_EQ(read, want);
}

TEST(ReadingOrder, GoesTopToBottomThenLeftToRightAndPlacesAlikeKeepTheirOrder) {
  struct Case {
    const char* what;
    std::vector<Point> places;
    std::vector<std::size_t> order;
  };
  const std::vector<Case> cases{
      {"none", {}, {}},
      {"one row, right to left", {{30, 5}, {20, 5}, {10, 5}}, {2, 1, 0}},
      {"rows bottom up, a lower row's left before a higher one's right", {{0, 9}, {50, 1}, {5, 1}}, {2, 1, 0}},
      {"a place given twice keeps the order given", {{4, 4}, {1, 0}, {4, 4}, {1, 0}}, {1, 3, 0, 2}},
      {"x counts only within a row", {{0, 2}, {9, 1}, {-5, 2}}, {1, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(reading_order(c.places), c.order);
  }
}

// Enough places alike for the sort to take its partitioning path, whose moves do not keep the order of equal
// elements: the order must still be a stable sort's.
TEST(ReadingOrder, ManyPlacesAlikeComeInTheOrderAStableSortGives) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(0, 3);
  std::vector<Point> places(500);
  for (Point& place : places) place = {coordinate(random), coordinate(random)};
  std::vector<std::size_t> stable(places.size());
  std::iota(stable.begin(), stable.end(), std::size_t{0});
  std::stable_sort(stable.begin(), stable.end(), [&places](std::size_t a, std::size_t b) {
    return std::pair(places[a].y, places[a].x) < std::pair(places[b].y, places[b].x);
  });
  EXPECT_EQ(reading_order(places), stable);
}

}  // namespace
}  // namespace armcoach::testing
