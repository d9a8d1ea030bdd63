/*
 * Turns the cue table into the sounds a rest still has to come, each with its delay in ticks.
 */
#include "training_day/rest_cues.h"

#include <string>

#include "runtime/controller.h"

namespace armcoach {

std::vector<PlannedSound> rest_plan(std::int64_t seconds_left, int ticks_to_fall) {
  std::vector<PlannedSound> plan;
  for (const RestCue& cue : rest_cues) {
    if (cue.sound.empty() || cue.seconds_left >= seconds_left) continue;
    // With 5 left, the cue at 3 comes on the second fall: falls is 1, one second after the next.
    const std::int64_t falls = seconds_left - 1 - cue.seconds_left;
    plan.push_back({std::string(cue.sound), ticks_to_fall + static_cast<int>(falls * ticks_per_second)});
  }
  return plan;
}

}  // namespace armcoach
