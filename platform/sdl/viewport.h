// Where the 640 x 960 canvas sits in a window of any shape, which canvas point a window point is, and the
// boxes and changed calls that drawing only part of a frame again works from.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "runtime/ports/draw_call.h"
#include "runtime/ports/frame.h"

namespace armcoach {

// A rectangle with its top-left corner, in whatever units its user works in.
struct Box {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  [[nodiscard]] constexpr bool contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  friend constexpr bool operator==(Box, Box) = default;
};

// The smallest box holding both; a box that is nothing adds nothing.
Box united(std::optional<Box> a, std::optional<Box> b);
// The part of `box` inside `bounds`; nothing when they do not meet.
Box overlap(Box box, Box bounds);

// The calls of `after` that differ from those at the same place in `before`, when both have as many calls;
// nothing when they do not, since then every later call moved.
std::optional<std::vector<std::size_t>> changed_calls(const Frame& before, const Frame& after);

// The canvas scaled to fit a width x height area with its aspect kept, centred, margins on two sides.
Box letterbox(int width, int height);

// The canvas point under (x, y) of the area that `shown` was fitted into; nothing in the margins.
std::optional<Point> to_canvas(double x, double y, Box shown);

// How many pixels a canvas unit gets in the textures: 2 once the canvas is shown larger than 1:1,
// so text and pictures stay sharp on a high-density screen, otherwise 1.
int density_for(Box shown_in_pixels);

}  // namespace armcoach
