// A debug log for tests: keeps every line it is given, in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/ports/log.h"

namespace armcoach::testing {

class RecordedLog final : public Log {
 public:
  void line(std::string_view text) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};

}  // namespace armcoach::testing
