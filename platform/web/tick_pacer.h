// The browser's loop clock: timer calls in, whole ticks out, 30 to a second. A late frame runs the
// ticks it missed, a few at most, as the desktop's loop does; a page that was hidden runs no ticks at
// all, so when it shows again every tick it missed runs at once, up to ten minutes' worth, and a rest
// keeps the wall clock's time while the user looked at another app. A page that let its ticks wait (an
// app that changes nothing until then) runs every one of them when it next calls. It never runs ahead of
// the clock.
#pragma once

#include <cstdint>

#include "runtime/controller.h"

namespace armcoach {

class TickPacer {
 public:
  static constexpr int most_after_late_frame = 4;
  static constexpr int most_after_hidden = 10 * 60 * ticks_per_second;

  // `start_ms`: the time of tick 0 on the page's clock (performance.now()).
  explicit TickPacer(double start_ms) : base_ms_(start_ms) {}

  // How many ticks to run now; they count as run. Beyond the most it runs at once, the rest is dropped
  // and the count starts afresh from now.
  int due(double now_ms);
  // When the next tick falls due, on the same clock; `later` ticks after it, when the next of them does.
  [[nodiscard]] double next_ms(std::int64_t later = 0) const {
    return base_ms_ + static_cast<double>(count_ + 1 + later) * 1000.0 / ticks_per_second;
  }
  // The page was hidden: the next call catches up on everything it missed.
  void hidden() { catching_up_ = true; }
  // The page lets the ticks wait until a later call: that call runs every one of them.
  void let_wait() { catching_up_ = true; }

 private:
  double base_ms_;
  std::int64_t count_ = 0;
  bool catching_up_ = false;
};

}  // namespace armcoach
