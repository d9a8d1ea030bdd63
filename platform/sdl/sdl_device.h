// The device as SDL sees it: which system it runs on, and keeping the screen on.
#pragma once

#include "runtime/ports/device.h"

namespace armcoach {

// The system SDL was built for, by its name ("iOS", "Android", anything else).
Os os_named(const char* platform);

class SdlDevice final : public Device {
 public:
  [[nodiscard]] Os os() const override;
  // Holds off the screen saver and screen blanking while the app runs.
  void keep_screen_on() override;
};

}  // namespace armcoach
