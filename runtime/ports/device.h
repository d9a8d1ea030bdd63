// The device the app runs on: which system it is, and keeping its screen on.
#pragma once

namespace armcoach {

enum class Os { Ios, Android, Linux };

class Device {
 public:
  virtual ~Device() = default;
  [[nodiscard]] virtual Os os() const = 0;
  virtual void keep_screen_on() = 0;
};

}  // namespace armcoach
