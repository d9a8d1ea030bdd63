// The debug log: lines for a developer, never shown to the user.
#pragma once

#include <string_view>

namespace armcoach {

class Log {
 public:
  virtual ~Log() = default;
  virtual void line(std::string_view text) = 0;
};

}  // namespace armcoach
