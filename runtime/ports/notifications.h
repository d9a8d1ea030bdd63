// Local notifications handed to the system, which delivers them at their time.
#pragma once

#include <string>

#include "runtime/ports/clock.h"

namespace armcoach {

struct Reminder {
  DateTime at = 0;
  std::string title;
  std::string body;
  std::string tag;
  friend bool operator==(const Reminder&, const Reminder&) = default;
};

class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual void schedule(const Reminder& reminder) = 0;
};

}  // namespace armcoach
