/*
 * Integer geometry between the window and the 640 x 960 canvas. The box that letterbox finds is
 * the one to_canvas maps points back through, so drawing and presses agree only when both use the
 * same window size. A box without width or height stands for nothing throughout.
 */
#include "platform/sdl/viewport.h"

#include <algorithm>
#include <cmath>

namespace armcoach {

// A 1280 x 960 window is too wide, so the canvas gets {320, 0, 640, 960}; a 640 x 1000 one gives
// {0, 20, 640, 960}.
Rect letterbox(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // Compare width / 640 with height / 960 without rounding.
  if (static_cast<long long>(width) * canvas_height <= static_cast<long long>(height) * canvas_width) {
    const int h = static_cast<int>(static_cast<long long>(width) * canvas_height / canvas_width);
    return {0, (height - h) / 2, width, h};
  }
  const int w = static_cast<int>(static_cast<long long>(height) * canvas_width / canvas_height);
  return {(width - w) / 2, 0, w, height};
}

std::optional<Point> to_canvas(double x, double y, Rect shown) {
  if (shown.w <= 0 || shown.h <= 0) return std::nullopt;
  // Rounding down, not towards zero, keeps a point half a unit left of the canvas at -1, which is
  // refused, instead of letting it land on column 0.
  const double cx = std::floor((x - shown.x) * canvas_width / shown.w);
  const double cy = std::floor((y - shown.y) * canvas_height / shown.h);
  if (cx < 0 || cy < 0 || cx >= canvas_width || cy >= canvas_height) return std::nullopt;
  return Point{static_cast<int>(cx), static_cast<int>(cy)};
}

Rect united(std::optional<Rect> a, std::optional<Rect> b) {
  const auto nothing = [](const std::optional<Rect>& box) { return !box || box->w <= 0 || box->h <= 0; };
  // An empty box must not count, or its position would stretch the union.
  if (nothing(a)) return nothing(b) ? Rect{} : *b;
  if (nothing(b)) return *a;
  const int left = std::min(a->x, b->x);
  const int top = std::min(a->y, b->y);
  const int right = std::max(a->x + a->w, b->x + b->w);
  const int bottom = std::max(a->y + a->h, b->y + b->h);
  return {left, top, right - left, bottom - top};
}

Rect overlap(Rect box, Rect bounds) {
  const int left = std::max(box.x, bounds.x);
  const int top = std::max(box.y, bounds.y);
  const int right = std::min(box.x + box.w, bounds.x + bounds.w);
  const int bottom = std::min(box.y + box.h, bounds.y + bounds.h);
  // Boxes that merely share an edge have no overlap.
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

int density_for(Rect shown_in_pixels) { return shown_in_pixels.w > canvas_width ? 2 : 1; }

}  // namespace armcoach
