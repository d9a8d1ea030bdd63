// Sound: the app plays a short sound by name.
#pragma once

#include <string_view>

namespace armcoach {

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void play(std::string_view sound) = 0;
};

}  // namespace armcoach
