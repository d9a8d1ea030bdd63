#include "platform/web/tick_pacer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace armcoach {
namespace {

constexpr double tick_ms = 1000.0 / ticks_per_second;
// A page's clock some hours after it was opened, as animation frame stamps read.
constexpr double start = 12'345'678.9;

// Frames at 60 a second for an hour: at every frame the ticks run so far are those whose time has come,
// so they neither drift behind nor run ahead of the wall clock.
TEST(TickPacer, ThirtyTicksASecondFromSixtyFramesWithoutDrift) {
  TickPacer pacer(start);
  std::int64_t ran = 0;
  for (std::int64_t frame = 1; frame <= std::int64_t{60} * 3600; ++frame) {
    const int n = pacer.due(start + static_cast<double>(frame) * 1000.0 / 60.0);
    ASSERT_LE(n, 1) << "frame " << frame;
    ran += n;
    ASSERT_EQ(ran, frame / 2) << "frame " << frame;
  }
}

TEST(TickPacer, AFrameBeforeTheFirstTickRunsNothing) {
  TickPacer pacer(start);
  EXPECT_EQ(pacer.due(start - 5.0), 0);
  EXPECT_EQ(pacer.due(start + tick_ms - 0.01), 0);
  EXPECT_EQ(pacer.due(start + tick_ms), 1);
}

struct LateFrame {
  bool hidden;    // the page was hidden before the frame came
  double gap_ms;  // since the last tick
  int ran;        // ticks the frame runs
  int next;       // ticks the frame one tick later runs: 1 when the count went on, 1 also when restarted
};

// A late frame catches up a few ticks at most; after the page was hidden it catches up to ten minutes.
// Beyond what it may run, the rest is dropped and ticks count afresh from that frame.
TEST(TickPacer, CatchesUpALateFrameAFewTicksAndAHiddenPageTenMinutes) {
  const LateFrame cases[] = {
      {false, 3 * tick_ms, 3, 1},
      {false, 4 * tick_ms, 4, 1},
      {false, 5 * tick_ms, TickPacer::most_after_late_frame, 1},
      {false, 120'000, TickPacer::most_after_late_frame, 1},
      {true, 5 * tick_ms, 5, 1},
      {true, 120'000, 120 * ticks_per_second, 1},
      {true, 600'000, 600 * ticks_per_second, 1},
      {true, 3'600'000, TickPacer::most_after_hidden, 1},
  };
  for (const LateFrame& c : cases) {
    TickPacer pacer(start);
    ASSERT_EQ(pacer.due(start + tick_ms), 1);
    if (c.hidden) pacer.hidden();
    const double late = start + tick_ms + c.gap_ms;
    EXPECT_EQ(pacer.due(late), c.ran) << "hidden " << c.hidden << ", gap " << c.gap_ms << " ms";
    EXPECT_EQ(pacer.due(late), 0) << "nothing twice";
    EXPECT_EQ(pacer.due(late + tick_ms), c.next) << "hidden " << c.hidden << ", gap " << c.gap_ms << " ms";
  }
}

TEST(TickPacer, OnlyTheFirstFrameAfterBeingHiddenCatchesUpFully) {
  TickPacer pacer(start);
  pacer.hidden();
  EXPECT_EQ(pacer.due(start + 60'000), 60 * ticks_per_second);
  EXPECT_EQ(pacer.due(start + 120'000), TickPacer::most_after_late_frame);
}

}  // namespace
}  // namespace armcoach
