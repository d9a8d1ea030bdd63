#include "platform/sdl/fixed_step.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace armcoach {
namespace {

constexpr std::int64_t second = 1'000'000'000;
constexpr std::int64_t tick = second / ticks_per_second;  // 33'333'333: a third of a nanosecond short
// A steady clock's reading far from zero, as a real one gives.
constexpr std::int64_t start = 987'654'321'012'345;

// Frames at 60 a second for an hour: at each whole second exactly thirty ticks more have run, and one
// nanosecond before it one fewer, so the short integer tick never adds up to an early one.
TEST(FixedStep, ThirtyTicksEverySecondWithoutDrift) {
  FixedStep step(start);
  std::int64_t ran = 0;
  for (std::int64_t s = 1; s <= 3600; ++s) {
    for (std::int64_t frame = 0; frame < 60; ++frame) {
      const int n = step.due(start + (s - 1) * second + frame * (second / 60));
      ASSERT_LE(n, 1) << "second " << s << " frame " << frame;
      ran += n;
    }
    ran += step.due(start + s * second - 1);
    ASSERT_EQ(ran, s * ticks_per_second - 1) << "just before second " << s;
    ran += step.due(start + s * second);
    ASSERT_EQ(ran, s * ticks_per_second) << "at second " << s;
  }
}

TEST(FixedStep, ALateFrameRunsTheTicksItMissed) {
  FixedStep step(start);
  EXPECT_EQ(step.due(start), 0);
  EXPECT_EQ(step.due(start + tick - 1), 0);
  EXPECT_EQ(step.due(start + tick), 1);
  // The next frame comes three ticks later (100 ms).
  EXPECT_EQ(step.due(start + 4 * second / ticks_per_second), 3);
  EXPECT_EQ(step.due(start + 4 * second / ticks_per_second), 0);
  // Four ticks late is still within what runs at once: all of them run, none is dropped.
  EXPECT_EQ(step.due(start + 8 * second / ticks_per_second), 4);
  EXPECT_EQ(step.next_ns(), start + 9 * second / ticks_per_second);
}

struct StallCase {
  int most_at_once;
  std::int64_t stall_ns;
};

// After a stall only `most_at_once` ticks run, and from then on ticks come at the normal rate from the
// moment the app woke up: no burst of catching up on the following frames.
TEST(FixedStep, ALongStallRunsAFewTicksThenTheNormalRate) {
  // Five ticks due with four at once, two with one at once: one more than may run is already a stall.
  const StallCase cases[] = {{4, 10 * second}, {4, 6 * tick}, {1, 3 * tick}, {2, 3600 * second}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "most " << c.most_at_once << ", stall " << c.stall_ns);
    FixedStep step(start, c.most_at_once);
    ASSERT_EQ(step.due(start + tick), 1);
    const std::int64_t woke = start + tick + c.stall_ns;
    EXPECT_EQ(step.due(woke), c.most_at_once);
    EXPECT_EQ(step.due(woke), 0);
    EXPECT_EQ(step.next_ns(), woke + tick);
    int ran = 0;
    for (int frame = 1; frame <= 60; ++frame) {
      const int n = step.due(woke + frame * second / 60);
      ASSERT_LE(n, 1) << "frame " << frame;
      ran += n;
    }
    EXPECT_EQ(ran, ticks_per_second);
  }
}

TEST(FixedStep, NextIsTheTimeTheNextTickFallsDue) {
  FixedStep step(start);
  EXPECT_EQ(step.next_ns(), start + tick);
  EXPECT_EQ(step.due(step.next_ns() - 1), 0);
  EXPECT_EQ(step.due(step.next_ns()), 1);
  EXPECT_EQ(step.next_ns(), start + 2 * second / ticks_per_second);
  EXPECT_EQ(step.due(start + 3 * second / ticks_per_second), 2);
  EXPECT_EQ(step.next_ns(), start + 4 * second / ticks_per_second);
}

// The loop sleeps until next_ns(): it must always lie ahead of the frame just run, or the loop would spin.
TEST(FixedStep, NextAlwaysLiesAheadOfNow) {
  FixedStep step(start);
  std::int64_t now = start;
  for (int i = 0; i < 2000; ++i) {
    now += (i * 7919) % 250'000'000;  // frames from at once to a quarter of a second late
    step.due(now);
    ASSERT_GT(step.next_ns(), now) << "frame " << i;
  }
}

}  // namespace
}  // namespace armcoach
