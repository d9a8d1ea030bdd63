// The loop's clock: wall time in, whole ticks out, 30 to a second on average. A frame that comes late
// runs the ticks it missed; after a long stall (a suspended laptop, a debugger) only a few run and the
// rest are dropped, so the app never races to catch up.
#pragma once

#include <cstdint>

#include "runtime/controller.h"

namespace armcoach {

class FixedStep {
 public:
  // `start_ns`: the wall time of tick 0, in nanoseconds of any steady clock.
  explicit FixedStep(std::int64_t start_ns, int most_at_once = 4) : base_ns_(start_ns), most_(most_at_once) {}

  // How many ticks to run now; they count as run.
  int due(std::int64_t now_ns);
  // When the next tick falls due.
  [[nodiscard]] std::int64_t next_ns() const { return time_of(count_ + 1); }

 private:
  [[nodiscard]] std::int64_t time_of(std::int64_t tick) const {
    return base_ns_ + tick * 1'000'000'000 / ticks_per_second;
  }

  std::int64_t base_ns_;
  std::int64_t count_ = 0;
  int most_;
};

}  // namespace armcoach
