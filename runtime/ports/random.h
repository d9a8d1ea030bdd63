// Random choice, for the screens that pick one of several sayings.
#pragma once

#include <cstddef>

namespace armcoach {

class Random {
 public:
  virtual ~Random() = default;
  // One of `count` choices (count > 0), each with equal chance.
  virtual std::size_t pick(std::size_t count) = 0;
};

}  // namespace armcoach
