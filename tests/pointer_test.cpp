// A pointer's way from down to up as the front ends turn it into presses, and what Back does on a frame.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/pointer.h"

namespace armcoach {
namespace {

// Two bands of a screen as a frame shows them: Done from 800 to 900, Exercise Guide from 700 to 800.
Frame set_screen(std::uint64_t screen = 7) {
  Frame f;
  f.screen = screen;
  f.bands = {{"Exercise Guide", {0, 700, 640, 100}}, {"Done", {0, 800, 640, 100}}};
  return f;
}

struct Move {
  PointerId id;
  std::optional<Point> at;
};

struct Case {
  const char* what;
  PointerId down_id;
  std::optional<Point> down;
  std::vector<Move> moves;
  Move up;
  std::optional<Point> pressed;
  // The screen when the pointer is lifted; the one it went down on unless a case changes it.
  std::uint64_t up_on = 7;
};

TEST(PointerPress, DeliversOnePressOnReleaseInsideTheBandItWentDownIn) {
  const std::vector<Case> cases{
      {"a tap", 1, Point{320, 850}, {}, {1, Point{320, 850}}, Point{320, 850}},
      {"a tap that moves a few pixels inside its band", 1, Point{320, 850}, {{1, Point{324, 846}}},
       {1, Point{326, 843}}, Point{320, 850}},
      {"lifted on the next band", 1, Point{320, 850}, {}, {1, Point{320, 780}}, std::nullopt},
      {"a slide out and back before lifting", 1, Point{320, 850}, {{1, Point{320, 790}}, {1, Point{320, 850}}},
       {1, Point{320, 850}}, std::nullopt},
      {"a slide off the canvas", 1, Point{320, 850}, {{1, std::nullopt}}, {1, Point{320, 850}}, std::nullopt},
      {"outside every band, lifted elsewhere", 1, Point{320, 300}, {{1, Point{320, 850}}}, {1, Point{320, 850}},
       Point{320, 300}},
      {"down on no canvas point", 1, std::nullopt, {}, {1, Point{320, 850}}, std::nullopt},
      {"a second finger's moves and lift", 1, Point{320, 850}, {{2, Point{320, 750}}}, {2, Point{320, 750}},
       std::nullopt},
      {"a press made on a screen that has gone by the lift", 1, Point{320, 850}, {}, {1, Point{320, 850}},
       std::nullopt, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PointerPress pointer;
    pointer.down(c.down_id, c.down, set_screen());
    for (const Move& m : c.moves) pointer.move(m.id, m.at);
    EXPECT_EQ(pointer.up(c.up.id, c.up.at, set_screen(c.up_on)), c.pressed);
    // Once the first finger is gone, the next tap is a press of its own.
    pointer.cancel(c.down_id);
    pointer.down(3, Point{320, 750}, set_screen());
    EXPECT_EQ(pointer.up(3, Point{320, 750}, set_screen()), (Point{320, 750}));
  }
}

TEST(PointerPress, OnlyTheFirstFingerCountsAndACancelledOneMakesNoPress) {
  PointerPress pointer;
  pointer.down(1, Point{320, 850}, set_screen());
  pointer.down(2, Point{320, 750}, set_screen());
  EXPECT_EQ(pointer.up(2, Point{320, 750}, set_screen()), std::nullopt);
  EXPECT_EQ(pointer.up(1, Point{320, 850}, set_screen()), (Point{320, 850}));
  // A lift that follows no down (its down was in another window, say) is no press either.
  EXPECT_EQ(pointer.up(1, Point{320, 850}, set_screen()), std::nullopt);

  pointer.down(1, Point{320, 850}, set_screen());
  pointer.cancel(2);
  pointer.cancel(1);
  EXPECT_EQ(pointer.up(1, Point{320, 850}, set_screen()), std::nullopt);
}

TEST(BackOf, PressesTheBackBandsCentreElseShowsTheWayOutElseLeaves) {
  Frame record_page;
  record_page.screen = 3;
  record_page.bands = {{"Next >>>", {370, 645, 270, 54}}, {"<<< Previous", {0, 645, 370, 30}, Pass::Held, Role::Back}};
  const BackAction on_page = back_of(record_page);
  ASSERT_TRUE(std::holds_alternative<PressBackBand>(on_page));
  EXPECT_EQ(std::get<PressBackBand>(on_page).at, (Point{185, 660}));

  Frame set = set_screen();
  set.way_out = "There is no going back during a set.";
  const BackAction on_set = back_of(set);
  ASSERT_TRUE(std::holds_alternative<ShowWayOut>(on_set));
  EXPECT_EQ(std::get<ShowWayOut>(on_set).line, set.way_out);

  EXPECT_TRUE(std::holds_alternative<LeaveApp>(back_of(set_screen())));
}

}  // namespace
}  // namespace armcoach
