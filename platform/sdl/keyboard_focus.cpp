#include "platform/sdl/keyboard_focus.h"

#include <algorithm>
#include <utility>

namespace armcoach {

void KeyboardFocus::follow(const Frame& frame) {
  bands_.clear();
  for (const LabelledBand& band : frame.bands) bands_.push_back(band.rect);
  if (frame.screen != screen_ || at_ >= bands_.size()) {
    // A band that cannot be undone is never where a new screen's focus starts.
    const auto first = std::find_if(frame.bands.begin(), frame.bands.end(),
                                    [](const LabelledBand& b) { return b.role != Role::Destructive; });
    at_ = first == frame.bands.end() ? 0 : static_cast<std::size_t>(first - frame.bands.begin());
  }
  screen_ = frame.screen;
}

void KeyboardFocus::move(Step step) {
  // The first key only shows where the focus is, so the first band is not skipped.
  if (!std::exchange(shown_, true) || bands_.empty()) return;
  at_ = step == Step::Forward ? (at_ + 1) % bands_.size() : (at_ + bands_.size() - 1) % bands_.size();
}

std::optional<Point> KeyboardFocus::press_point() {
  shown_ = true;
  if (bands_.empty()) return std::nullopt;
  const Rect& r = bands_.at(at_);
  return Point{r.x + r.w / 2, r.y + r.h / 2};
}

std::optional<Rect> KeyboardFocus::ring() const {
  if (!shown_ || bands_.empty()) return std::nullopt;
  return bands_.at(at_);
}

void KeyboardFocus::draw(Overlay& overlay, Theme theme) const {
  const auto r = ring();
  if (!r) return;
  constexpr int w = ring_width;
  const Rgba colour = ring_colour(theme);
  overlay.fill({r->x, r->y, r->w, w}, colour);
  overlay.fill({r->x, r->y + r->h - w, r->w, w}, colour);
  overlay.fill({r->x, r->y + w, w, r->h - 2 * w}, colour);
  overlay.fill({r->x + r->w - w, r->y + w, w, r->h - 2 * w}, colour);
}

}  // namespace armcoach
