// The debug log of the desktop app: one line each on standard error.
#pragma once

#include <iostream>

#include "runtime/ports/log.h"

namespace armcoach {

class DesktopLog final : public Log {
 public:
  void line(std::string_view text) override { std::cerr << text << '\n'; }
};

}  // namespace armcoach
