// What a counted rest sounds and says as it runs out: a tick in each of its last three seconds and, as the rest
// screen hands over to the next set, the end cue with a short buzz, so the user need not watch the count; a
// screen reader hears ten seconds before the end and the end itself instead of every second. A skipped rest
// ends in silence.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/ports/audio.h"

namespace armcoach {

struct RestCue {
  std::int64_t seconds_left = 0;  // the count as it stands once it has fallen to this
  std::string_view sound;         // empty: none
  int vibration_ms = 0;           // 0: no buzz
  std::string_view spoken;        // empty: nothing said
};

inline constexpr std::array<RestCue, 5> rest_cues{{
    {10, "", 0, "10 seconds left"},
    {3, "rest_tick", 0, ""},
    {2, "rest_tick", 0, ""},
    {1, "rest_tick", 0, ""},
    {0, "rest_over", 200, "Rest over"},
}};

constexpr bool rest_cues_count_down_to_the_end() {
  for (std::size_t i = 1; i < rest_cues.size(); ++i) {
    if (rest_cues[i].seconds_left >= rest_cues[i - 1].seconds_left) return false;
  }
  const RestCue& end = rest_cues.back();
  return end.seconds_left == 0 && !end.sound.empty() && end.vibration_ms > 0 && !end.spoken.empty();
}
static_assert(rest_cues_count_down_to_the_end(), "cues in the order they come, the last as the count reaches 0");

// The cue of the second the count has just fallen to, if it has one.
constexpr const RestCue* rest_cue_at(std::int64_t seconds_left) {
  for (const RestCue& cue : rest_cues) {
    if (cue.seconds_left == seconds_left) return &cue;
  }
  return nullptr;
}

// The cues still to come of a rest whose count stands at `seconds_left` and next falls in `ticks_to_fall` ticks,
// each with the ticks until it sounds.
std::vector<PlannedSound> rest_plan(std::int64_t seconds_left, int ticks_to_fall);

}  // namespace armcoach
