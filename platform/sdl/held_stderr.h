// Holds back what libraries write to standard error while SDL looks for a display or a sound device, so
// that a failure reaches the user as the app's own one line; when the attempt works, what was held back
// is let through after all.
#pragma once

#include <cstdio>

namespace armcoach {

class HeldStderr {
 public:
  HeldStderr();
  // Standard error back where it was, and what was held written to it unless it was dropped.
  ~HeldStderr();
  HeldStderr(const HeldStderr&) = delete;
  HeldStderr& operator=(const HeldStderr&) = delete;
  HeldStderr(HeldStderr&&) = delete;
  HeldStderr& operator=(HeldStderr&&) = delete;

  // The app tells the failure itself: what the libraries said about it is forgotten.
  void drop() { dropped_ = true; }

 private:
  std::FILE* held_ = nullptr;
  int saved_ = -1;
  bool dropped_ = false;
};

}  // namespace armcoach
