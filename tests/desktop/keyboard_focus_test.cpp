// The keyboard's focus over a screen's bands: where Tab, Shift+Tab and a new screen put it, where Enter
// presses, when its ring shows, and the ring's place on the canvas.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/keyboard_focus.h"
#include "tests/desktop/desktop_support.h"

namespace armcoach::testing {
namespace {

constexpr Rect top{0, 600, 640, 100};
constexpr Rect middle{0, 700, 640, 100};
constexpr Rect bottom{0, 800, 640, 100};

Frame screen(std::uint64_t number, const std::vector<Rect>& rects) {
  Frame f;
  f.screen = number;
  for (const Rect& r : rects) f.bands.push_back({"band", r, Pass::Through});
  return f;
}

enum class Do { Tab, ShiftTab, Enter, Pointer };

TEST(KeyboardFocus, ANewScreensFocusStartsOnItsFirstBandThatCannotEraseAnything) {
  Frame reset = screen(1, {middle, bottom});
  reset.bands.front().role = Role::Destructive;
  KeyboardFocus focus;
  focus.follow(reset);
  focus.move(Step::Forward);
  EXPECT_EQ(focus.ring(), bottom);
  // Once the user has moved it there, the destructive band is as reachable as any.
  focus.move(Step::Forward);
  EXPECT_EQ(focus.ring(), middle);
}

TEST(KeyboardFocus, TabAndShiftTabWalkTheBandsRoundAndEnterPressesTheCentreOfTheFocusedOne) {
  struct Case {
    const char* what;
    std::vector<Do> keys;
    std::optional<Rect> ring;
  };
  const std::vector<Case> cases{
      {"nothing yet: no ring", {}, std::nullopt},
      {"the first Tab shows the first band", {Do::Tab}, top},
      {"a first Shift+Tab shows it too", {Do::ShiftTab}, top},
      {"Tab moves on", {Do::Tab, Do::Tab}, middle},
      {"past the last, round to the first", {Do::Tab, Do::Tab, Do::Tab, Do::Tab}, top},
      {"Shift+Tab from the first, round to the last", {Do::Tab, Do::ShiftTab}, bottom},
      {"and back", {Do::Tab, Do::ShiftTab, Do::ShiftTab, Do::Tab}, bottom},
      {"Enter shows where it pressed", {Do::Enter}, top},
      {"a pointer hides the ring", {Do::Tab, Do::Tab, Do::Pointer}, std::nullopt},
      {"which comes back where it was", {Do::Tab, Do::Tab, Do::Pointer, Do::Tab}, middle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyboardFocus focus;
    focus.follow(screen(1, {top, middle, bottom}));
    for (const Do key : c.keys) {
      if (key == Do::Tab) focus.move(Step::Forward);
      if (key == Do::ShiftTab) focus.move(Step::Back);
      if (key == Do::Enter) {
        EXPECT_EQ(focus.press_point(), (Point{320, 650}));
      }
      if (key == Do::Pointer) focus.pointer_used();
    }
    EXPECT_EQ(focus.ring(), c.ring);
    if (c.ring) {
      EXPECT_EQ(focus.press_point(), (Point{c.ring->x + 320, c.ring->y + 50}));
    }
  }
}

TEST(KeyboardFocus, ANewScreenPutsItOnItsFirstBandAndTheSameScreenKeepsIt) {
  KeyboardFocus focus;
  focus.follow(screen(1, {top, middle, bottom}));
  focus.move(Step::Forward);
  focus.move(Step::Forward);
  ASSERT_EQ(focus.ring(), middle);

  // The same screen drawn again, a label changed ("Hard, selected"): the focus stays.
  Frame marked = screen(1, {top, middle, bottom});
  marked.bands[1].label = "band, selected";
  focus.follow(marked);
  EXPECT_EQ(focus.ring(), middle);

  // A new screen with the same rectangles (the overview, then the set screen) starts over.
  focus.follow(screen(2, {top, middle, bottom}));
  EXPECT_EQ(focus.ring(), top);

  focus.move(Step::Back);
  ASSERT_EQ(focus.ring(), bottom);
  // Fewer bands than the focus's place: the first.
  focus.follow(screen(2, {top, middle}));
  EXPECT_EQ(focus.ring(), top);

  // A frame without bands offers nothing to press, and the next screen's first band is focused again.
  focus.follow(screen(0, {}));
  EXPECT_EQ(focus.ring(), std::nullopt);
  EXPECT_EQ(focus.press_point(), std::nullopt);
  focus.move(Step::Forward);
  focus.follow(screen(3, {{60, 570, 60, 60}, {127, 570, 60, 60}}));
  EXPECT_EQ(focus.press_point(), (Point{90, 600}));
}

// Whether any fill of the overlay covers the canvas point.
bool covered(const Overlay& overlay, Point p, Rgba colour) {
  for (const auto& call : overlay.calls) {
    const auto* fill = std::get_if<Fill>(&call);
    if (fill != nullptr && fill->colour == colour && fill->box.contains(p)) return true;
  }
  return false;
}

TEST(KeyboardFocus, TheRingRunsRoundTheInsideOfTheFocusedBandAndNowhereElse) {
  KeyboardFocus focus;
  const Rect level{127, 570, 60, 60};
  focus.follow(screen(1, {{60, 570, 60, 60}, level}));
  Overlay hidden;
  focus.draw(hidden, Theme::Light);
  EXPECT_TRUE(hidden.calls.empty());

  focus.move(Step::Forward);
  focus.move(Step::Forward);
  constexpr int w = KeyboardFocus::ring_width;
  // On each theme's page its own ink. Walk every point of the band and one unit round it: the ring is the
  // band's edge, w units deep.
  for (const auto& [theme, colour] : {std::pair{Theme::Light, KeyboardFocus::light_ring_colour},
                                      std::pair{Theme::Dark, KeyboardFocus::dark_ring_colour}}) {
    Overlay ring;
    focus.draw(ring, theme);
    for (int y = level.y - 1; y <= level.y + level.h; ++y) {
      for (int x = level.x - 1; x <= level.x + level.w; ++x) {
        const bool inside = x >= level.x && x < level.x + level.w && y >= level.y && y < level.y + level.h;
        const bool edge = inside && (x < level.x + w || x >= level.x + level.w - w || y < level.y + w ||
                                     y >= level.y + level.h - w);
        ASSERT_EQ(covered(ring, {x, y}, colour), edge) << "(" << x << ", " << y << ")";
      }
    }
  }
}

}  // namespace
}  // namespace armcoach::testing
