// Where the 640 x 960 canvas sits in a window of any shape, which canvas point a window point is, and the
// rectangles that drawing only part of a frame again works from.
#pragma once

#include <optional>

#include "runtime/ports/draw_call.h"

namespace armcoach {

// The smallest box holding both; a box that is nothing adds nothing.
Rect united(std::optional<Rect> a, std::optional<Rect> b);
// The part of `box` inside `bounds`; nothing when they do not meet.
Rect overlap(Rect box, Rect bounds);

// The canvas scaled to fit a width x height area with its aspect kept, centred, margins on two sides.
Rect letterbox(int width, int height);

// The canvas point under (x, y) of the area that `shown` was fitted into; nothing in the margins.
std::optional<Point> to_canvas(double x, double y, Rect shown);

// How many pixels a canvas unit gets in the textures: 2 once the canvas is shown larger than 1:1,
// so text and pictures stay sharp on a high-density screen, otherwise 1.
int density_for(Rect shown_in_pixels);

}  // namespace armcoach
