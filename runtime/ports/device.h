// The device the app runs on: which system it is, keeping its screen on, and whether its user asked for
// less motion.
#pragma once

namespace armcoach {

enum class Os { Ios, Android, Linux };

// Whether what moves on its own keeps still: a user's setting of the system.
enum class Motion { Full, Reduced };

class Device {
 public:
  virtual ~Device() = default;
  [[nodiscard]] virtual Os os() const = 0;
  virtual void keep_screen_on() = 0;
  // A platform that cannot tell says Full.
  [[nodiscard]] virtual Motion motion() const { return Motion::Full; }
};

}  // namespace armcoach
