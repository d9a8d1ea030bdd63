// The keyboard's way over the live screen's bands: Tab and Shift+Tab move the focus in reading order,
// Enter or Space presses the band it is on where a tap would, and a new screen puts it on its first band.
// Its ring shows from the first key that moves or uses it until a pointer presses, as a browser shows its
// focus.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sdl/sdl_canvas.h"
#include "runtime/ports/frame.h"

namespace armcoach {

enum class Step { Forward, Back };

class KeyboardFocus {
 public:
  // Drawn just inside the focused band, in the art's ink: dark on the light page, light on the dark one.
  static constexpr Rgba light_ring_colour{38, 50, 56, 255};
  static constexpr Rgba dark_ring_colour{230, 237, 240, 255};
  static constexpr Rgba ring_colour(Theme theme) { return theme == Theme::Dark ? dark_ring_colour : light_ring_colour; }
  static constexpr int ring_width = 3;

  // Takes the frame's bands; a new screen puts the focus on its first band that is not destructive.
  void follow(const Frame& frame);
  // One band on in reading order, round from the last to the first and back; while the ring is hidden,
  // only shows it.
  void move(Step step);
  // The canvas point a press on the focused band lands on, its centre; nothing on a screen without bands.
  [[nodiscard]] std::optional<Point> press_point();
  // A pointer pressed: the ring goes until the keyboard is used again.
  void pointer_used() { shown_ = false; }

  // The focused band while the ring shows.
  [[nodiscard]] std::optional<Rect> ring() const;
  // The ring's four sides, over the frame and under the dialogs, in the colour of the page's theme.
  void draw(Overlay& overlay, Theme theme) const;

 private:
  std::uint64_t screen_ = 0;
  std::vector<Rect> bands_;
  std::size_t at_ = 0;
  bool shown_ = false;
};

}  // namespace armcoach
