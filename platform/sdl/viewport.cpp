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

int density_for(Box shown_in_pixels) { return shown_in_pixels.w > canvas_width ? 2 : 1; }

}  // namespace armcoach
