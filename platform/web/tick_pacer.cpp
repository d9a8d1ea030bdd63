#include "platform/web/tick_pacer.h"

#include <cmath>

namespace armcoach {

int TickPacer::due(double now_ms) {
  const std::int64_t most = catching_up_ ? most_after_hidden : most_after_late_frame;
  catching_up_ = false;
  // A frame stamp that lands on a tick's time within rounding (a microsecond) counts as reaching it.
  const auto reached =
      static_cast<std::int64_t>(std::floor((now_ms - base_ms_) * ticks_per_second / 1000.0 + 1e-6 * ticks_per_second));
  const std::int64_t missed = reached - count_;
  if (missed <= 0) return 0;
  if (missed > most) {
    base_ms_ = now_ms;
    count_ = 0;
    return static_cast<int>(most);
  }
  count_ = reached;
  return static_cast<int>(missed);
}

}  // namespace armcoach
