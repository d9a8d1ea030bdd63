// Random choice for the desktop, seeded from the system once per run.
#pragma once

#include <random>

#include "runtime/ports/random.h"

namespace armcoach {

class DesktopRandom final : public Random {
 public:
  DesktopRandom() : engine_(std::random_device{}()) {}
  std::size_t pick(std::size_t count) override {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(engine_);
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace armcoach
