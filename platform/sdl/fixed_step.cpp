#include "platform/sdl/fixed_step.h"

namespace armcoach {

int FixedStep::due(std::int64_t now_ns) {
  int n = 0;
  while (n < most_ && time_of(count_ + 1) <= now_ns) {
    ++count_;
    ++n;
  }
  if (time_of(count_ + 1) <= now_ns) {
    // Still behind after the most we run at once: start counting afresh from now.
    base_ns_ = now_ns;
    count_ = 0;
  }
  return n;
}

}  // namespace armcoach
