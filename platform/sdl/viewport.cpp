#include "platform/sdl/viewport.h"

#include <algorithm>
#include <cmath>

namespace armcoach {

Box letterbox(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  // Compare width / 640 with height / 960 without rounding.
  if (static_cast<long long>(width) * canvas_height <= static_cast<long long>(height) * canvas_width) {
    const int h = static_cast<int>(static_cast<long long>(width) * canvas_height / canvas_width);
    return {0, (height - h) / 2, width, h};
  }
  const int w = static_cast<int>(static_cast<long long>(height) * canvas_width / canvas_height);
  return {(width - w) / 2, 0, w, height};
}

std::optional<Point> to_canvas(double x, double y, Box shown) {
  if (shown.w <= 0 || shown.h <= 0) return std::nullopt;
  const double cx = std::floor((x - shown.x) * canvas_width / shown.w);
  const double cy = std::floor((y - shown.y) * canvas_height / shown.h);
  if (cx < 0 || cy < 0 || cx >= canvas_width || cy >= canvas_height) return std::nullopt;
  return Point{static_cast<int>(cx), static_cast<int>(cy)};
}

Box united(std::optional<Box> a, std::optional<Box> b) {
  const auto nothing = [](const std::optional<Box>& box) { return !box || box->w <= 0 || box->h <= 0; };
  if (nothing(a)) return nothing(b) ? Box{} : *b;
  if (nothing(b)) return *a;
  const int left = std::min(a->x, b->x);
  const int top = std::min(a->y, b->y);
  const int right = std::max(a->x + a->w, b->x + b->w);
  const int bottom = std::max(a->y + a->h, b->y + b->h);
  return {left, top, right - left, bottom - top};
}

Box overlap(Box box, Box bounds) {
  const int left = std::max(box.x, bounds.x);
  const int top = std::max(box.y, bounds.y);
  const int right = std::min(box.x + box.w, bounds.x + bounds.w);
  const int bottom = std::min(box.y + box.h, bounds.y + bounds.h);
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

std::optional<std::vector<std::size_t>> changed_calls(const Frame& before, const Frame& after) {
  if (before.calls.size() != after.calls.size()) return std::nullopt;
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < after.calls.size(); ++i) {
    if (before.calls[i] != after.calls[i]) changed.push_back(i);
  }
  return changed;
}

int density_for(Box shown_in_pixels) { return shown_in_pixels.w > canvas_width ? 2 : 1; }

}  // namespace armcoach
