// Sound and touch: the app plays a short sound by name, and on a device that has one, buzzes its vibrator.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace armcoach {

// A sound the app will ask for so many ticks from now.
struct PlannedSound {
  std::string name;
  int in_ticks = 0;
  friend bool operator==(const PlannedSound&, const PlannedSound&) = default;
};

class Audio {
 public:
  virtual ~Audio() = default;
  virtual void play(std::string_view sound) = 0;
  // One short buzz; a device without a vibrator has nothing to do.
  virtual void vibrate(int /*milliseconds*/) {}
  // The sounds of the coming ticks, told ahead so that a platform whose timers may be held back (a hidden
  // page) can have them played on time. A new plan replaces the last, and an empty one withdraws what is left
  // of it. Each sound still comes as its play() at its tick; a platform that plays those on time ignores plans.
  virtual void plan(const std::vector<PlannedSound>& /*sounds*/) {}
};

}  // namespace armcoach
