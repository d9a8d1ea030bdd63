#include "platform/sdl/viewport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "tests/desktop/desktop_support.h"

namespace armcoach {
namespace {

struct LetterboxCase {
  int width = 0;
  int height = 0;
  Rect expected;
};

TEST(Letterbox, FitsTheCanvasCentredWithItsAspectKept) {
  const LetterboxCase cases[] = {
      {640, 960, {0, 0, 640, 960}},       // the canvas's own size
      {1280, 1920, {0, 0, 1280, 1920}},   // the same shape, twice as large
      {320, 480, {0, 0, 320, 480}},       // smaller than the canvas
      {1280, 960, {320, 0, 640, 960}},    // wide: margins left and right
      {640, 1200, {0, 120, 640, 960}},    // tall: margins above and below
      {1001, 960, {180, 0, 640, 960}},    // an odd margin: the extra pixel goes right
      {641, 961, {0, 0, 640, 961}},       // one pixel too wide and too tall: the height fills
      {1920, 1080, {600, 0, 720, 1080}},  // a landscape screen
  };
  for (const auto& c : cases) {
    EXPECT_EQ(letterbox(c.width, c.height), c.expected) << c.width << " x " << c.height;
  }
}

TEST(Letterbox, AnEmptyAreaShowsNothing) {
  for (const auto& [w, h] : {std::pair{0, 0}, std::pair{0, 960}, std::pair{640, 0}, std::pair{-5, 100}}) {
    EXPECT_EQ(letterbox(w, h), Rect{}) << w << " x " << h;
  }
}

// Over many window shapes: inside the area, touching it on two opposite sides, centred to the pixel and
// of the canvas's shape to within the one pixel lost to rounding.
TEST(Letterbox, EveryShapeFillsOneWayAndCentresTheOther) {
  for (int width = 1; width <= 2100; width += 37) {
    for (int height = 1; height <= 2100; height += 41) {
      const Rect b = letterbox(width, height);
      SCOPED_TRACE(::testing::Message() << width << " x " << height);
      ASSERT_GE(b.x, 0);
      ASSERT_GE(b.y, 0);
      ASSERT_LE(b.x + b.w, width);
      ASSERT_LE(b.y + b.h, height);
      ASSERT_TRUE(b.w == width || b.h == height);
      ASSERT_LE(std::abs((width - b.x - b.w) - b.x), 1);
      ASSERT_LE(std::abs((height - b.y - b.h) - b.y), 1);
      if (b.w == width) {
        ASSERT_LE(std::abs(b.h * canvas_width - width * canvas_height), canvas_width);
      } else {
        ASSERT_LE(std::abs(b.w * canvas_height - height * canvas_width), canvas_height);
      }
    }
  }
}

struct PointCase {
  double x = 0;
  double y = 0;
  std::optional<Point> expected;
};

TEST(ToCanvas, MapsTheShownCanvasAndNothingInTheMargins) {
  const Rect wide{320, 0, 640, 960};  // a 1280 x 960 window
  const PointCase cases[] = {
      {320, 0, Point{0, 0}},
      {959.99, 959.99, Point{639, 959}},
      {640, 480, Point{320, 480}},
      {319.99, 480, std::nullopt},  // the left margin
      {960, 480, std::nullopt},     // the right margin begins right after the canvas
      {500, -0.01, std::nullopt},
      {500, 960, std::nullopt},
      {0, 0, std::nullopt},
      {1279, 959, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_canvas(c.x, c.y, wide), c.expected) << c.x << ", " << c.y;
  }
}

TEST(ToCanvas, ScalesAShownCanvasOfAnotherSize) {
  const Rect doubled{0, 60, 1280, 1920};  // a 1280 x 2040 window
  EXPECT_EQ(to_canvas(0, 60, doubled), (Point{0, 0}));
  EXPECT_EQ(to_canvas(1.99, 61.99, doubled), (Point{0, 0}));
  EXPECT_EQ(to_canvas(2, 62, doubled), (Point{1, 1}));
  EXPECT_EQ(to_canvas(1279.5, 1979.5, doubled), (Point{639, 959}));
  EXPECT_EQ(to_canvas(640, 59.5, doubled), std::nullopt);
  EXPECT_EQ(to_canvas(640, 1980, doubled), std::nullopt);

  const Rect halved{0, 0, 320, 480};
  EXPECT_EQ(to_canvas(319.9, 479.9, halved), (Point{639, 959}));
  EXPECT_EQ(to_canvas(0.49, 0.51, halved), (Point{0, 1}));
}

// The centre of each canvas unit, wherever the window shows it, comes back as that unit.
TEST(ToCanvas, UndoesTheLetterbox) {
  for (const auto& [w, h] : {std::pair{640, 960}, std::pair{1280, 960}, std::pair{777, 2000}, std::pair{333, 333}}) {
    const Rect shown = letterbox(w, h);
    for (int cx = 0; cx < canvas_width; cx += 13) {
      for (int cy = 0; cy < canvas_height; cy += 17) {
        const double x = shown.x + (cx + 0.5) * shown.w / canvas_width;
        const double y = shown.y + (cy + 0.5) * shown.h / canvas_height;
        ASSERT_EQ(to_canvas(x, y, shown), (Point{cx, cy})) << w << " x " << h << " at " << cx << ", " << cy;
      }
    }
  }
}

TEST(ToCanvas, AnEmptyBoxHasNoPoints) {
  EXPECT_EQ(to_canvas(0, 0, Rect{}), std::nullopt);
  EXPECT_EQ(to_canvas(0, 0, Rect{0, 0, 0, 960}), std::nullopt);
}

TEST(DensityFor, DoublesOnlyWhenShownLargerThanTheCanvas) {
  EXPECT_EQ(density_for({0, 0, 320, 480}), 1);
  EXPECT_EQ(density_for({0, 0, 640, 960}), 1);
  EXPECT_EQ(density_for({10, 0, 641, 961}), 2);
  EXPECT_EQ(density_for({0, 0, 1280, 1920}), 2);
  EXPECT_EQ(density_for(letterbox(2560, 1440)), 2);
  EXPECT_EQ(density_for(letterbox(1280, 960)), 1);  // wide, but the canvas itself at 1:1
}

TEST(United, HoldsBothBoxesAndNothingAddsNothing) {
  struct Case {
    std::optional<Rect> a;
    std::optional<Rect> b;
    Rect expected;
  };
  const Case cases[] = {
      {Rect{10, 20, 30, 40}, Rect{10, 20, 30, 40}, {10, 20, 30, 40}},
      {Rect{0, 0, 10, 10}, Rect{20, 30, 5, 5}, {0, 0, 25, 35}},  // apart: the gap between is taken in
      {Rect{5, 5, 100, 100}, Rect{20, 20, 10, 10}, {5, 5, 100, 100}},
      {Rect{-10, 900, 50, 100}, Rect{600, 950, 100, 20}, {-10, 900, 710, 100}},
      {std::nullopt, Rect{1, 2, 3, 4}, {1, 2, 3, 4}},
      {Rect{1, 2, 3, 4}, Rect{500, 500, 0, 0}, {1, 2, 3, 4}},  // an empty box is nowhere
      {std::nullopt, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(united(c.a, c.b), c.expected);
    EXPECT_EQ(united(c.b, c.a), c.expected);
  }
}

TEST(Overlap, ThePartOfABoxInsideTheBounds) {
  const Rect window{0, 0, 629, 944};
  const std::pair<Rect, Rect> cases[] = {
      {{10, 20, 30, 40}, {10, 20, 30, 40}},
      {{-10, -20, 30, 40}, {0, 0, 20, 20}},
      {{600, 900, 100, 100}, {600, 900, 29, 44}},
      {{-5, -5, 700, 1000}, window},
      {{629, 0, 10, 10}, {}},  // just right of it
      {{0, -10, 10, 10}, {}},  // just above it
  };
  for (const auto& [box, expected] : cases) EXPECT_EQ(overlap(box, window), expected);
  EXPECT_EQ(overlap({0, 0, 100, 100}, {50, 60, 100, 100}), (Rect{50, 60, 50, 40}));
}

}  // namespace
}  // namespace armcoach
