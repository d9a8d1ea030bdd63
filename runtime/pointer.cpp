/*
 * Turns a pointer's down, moves and up into at most one press, and decides what Back does on a
 * frame. One pointer is followed at a time, from its down to its up or cancel.
 */
#include "runtime/pointer.h"

#include <algorithm>
#include <utility>

namespace armcoach {

namespace {

// The band under a point as the frame shows it; bands do not overlap, so the first that holds it is it.
std::optional<Rect> band_under(const Frame& frame, Point p) {
  const auto band =
      std::find_if(frame.bands.begin(), frame.bands.end(), [p](const LabelledBand& b) { return b.rect.contains(p); });
  return band == frame.bands.end() ? std::nullopt : std::optional<Rect>(band->rect);
}

}  // namespace

void PointerPress::down(PointerId id, std::optional<Point> at, const Frame& shown) {
  if (down_ || !at) return;
  down_ = Down{id, *at, band_under(shown, *at), shown.screen, false};
}

void PointerPress::move(PointerId id, std::optional<Point> at) {
  if (!follows(id) || !down_->band) return;
  // Sliding back does not undo this, and a lost position counts as outside.
  if (!at || !down_->band->contains(*at)) down_->slid_out = true;
}

std::optional<Point> PointerPress::up(PointerId id, std::optional<Point> at, const Frame& shown) {
  if (!follows(id)) return std::nullopt;
  // The release point is checked like a move, since a pointer may lift elsewhere without one.
  move(id, at);
  const Down was = *std::exchange(down_, std::nullopt);
  if (was.slid_out || was.screen != shown.screen) return std::nullopt;
  // The press counts where it began, not where it was released.
  return was.at;
}

void PointerPress::cancel(PointerId id) {
  if (follows(id)) down_.reset();
}

BackAction back_of(const Frame& frame) {
  const auto back =
      std::find_if(frame.bands.begin(), frame.bands.end(), [](const LabelledBand& b) { return b.role == Role::Back; });
  if (back != frame.bands.end()) {
    const Rect& r = back->rect;
    // The middle of the band: x 0 and width 360 give 180.
    return PressBackBand{{r.x + r.w / 2, r.y + r.h / 2}};
  }
  if (!frame.way_out.empty()) return ShowWayOut{frame.way_out};
  return LeaveApp{};
}

}  // namespace armcoach
