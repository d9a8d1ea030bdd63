// How a front end turns what a pointer does and the platform's Back into the app's presses, the same on
// every platform: a press is delivered once, when the mouse button or the finger is lifted inside the band
// it went down in, and Back presses the screen's back band.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "runtime/band.h"
#include "runtime/ports/frame.h"

namespace armcoach {

// A mouse or a finger, numbered as the platform numbers it.
using PointerId = std::int64_t;

// One pointer's way from down to up. Going down on a band and sliding out of it before lifting cancels
// the press, also when the pointer comes back; a point outside every band is pressed where it went down,
// wherever it is lifted (it reaches no band; every screen still clicks). A press made on one screen never
// reaches the next: one that came while the pointer was down cancels it. While one pointer is down, every
// other one is ignored.
class PointerPress {
 public:
  // `at` is empty where the pointer is on no canvas point (a window's margins).
  void down(PointerId id, std::optional<Point> at, const Frame& shown);
  void move(PointerId id, std::optional<Point> at);
  // The press to deliver, if the way from down to here makes one.
  [[nodiscard]] std::optional<Point> up(PointerId id, std::optional<Point> at, const Frame& shown);
  // The system took the pointer over (a scroll, a gesture, a window that lost it): no press.
  void cancel(PointerId id);

 private:
  struct Down {
    PointerId id = 0;
    Point at;
    // The band it went down on; none outside every band.
    std::optional<Rect> band;
    std::uint64_t screen = 0;
    bool slid_out = false;
  };
  [[nodiscard]] bool follows(PointerId id) const { return down_ && down_->id == id; }

  std::optional<Down> down_;
};

// What the platform's Back does on the screen a frame shows: press its back band's centre, as a key on it
// would; on a screen without one, stay and show the line naming its way out; on the app's first screen,
// which has neither, leave the app.
struct PressBackBand {
  Point at;
};
struct ShowWayOut {
  std::string line;
};
struct LeaveApp {};
using BackAction = std::variant<PressBackBand, ShowWayOut, LeaveApp>;

BackAction back_of(const Frame& frame);

}  // namespace armcoach
