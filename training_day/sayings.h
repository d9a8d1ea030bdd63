// The reminder's motivational sayings, one picked at random for each reminder.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace armcoach {

// The size is fixed at 16: a missing entry would be left as an empty view, which all_well_formed
// rejects at compile time.
inline constexpr std::array<std::string_view, 16> sayings{
    "Every rep makes you stronger.",
    "Your arms are waiting for you!",
    "Today\u2019s effort is tomorrow\u2019s strength.",
    "Small steps build big results.",
    "Consistency beats intensity every time.",
    "Don\u2019t stop until you\u2019re proud.",
    "Strong arms start with one set.",
    "You showed up before, so do it again!",
    "Progress is built one day at a time.",
    "A short workout beats no workout!",
    "Let\u2019s turn today\u2019s rest into progress.",
    "Your future self will thank you.",
    "Push a little further than last time.",
    "Sweat now, shine later!",
    "Keep going, the next level is close!",
    "Great things take steady work.",
};

namespace saying_checks {

// Counts UTF-8 characters, not bytes, by skipping continuation bytes (10xxxxxx): the curly
// apostrophe takes three bytes and counts as one.
constexpr std::size_t characters(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) ++n;
  }
  return n;
}

constexpr bool has_apostrophe(std::string_view s) { return s.find("\u2019") != std::string_view::npos; }

constexpr bool all_well_formed() {
  return std::all_of(sayings.begin(), sayings.end(), [](std::string_view s) {
    // The length test comes first, so back() is not reached for an empty saying.
    return characters(s) >= 17 && characters(s) <= 52 && (s.back() == '.' || s.back() == '!');
  });
}

// Counts sayings, not marks: one with two apostrophes adds 1, so the six marks in the list make 3.
constexpr int with_apostrophe() {
  int n = 0;
  for (const std::string_view s : sayings) n += has_apostrophe(s) ? 1 : 0;
  return n;
}

static_assert(all_well_formed(), "each saying is one short sentence of 17 to 52 characters");
static_assert(with_apostrophe() == 3);

}  // namespace saying_checks

}  // namespace armcoach
