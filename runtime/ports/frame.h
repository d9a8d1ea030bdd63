// What one tick drew, as a value: the headless driver prints it, the desktop and the browser render it, and
// each compares it with the frame before to skip work that would draw the same picture again. Beside the
// picture it says what the screen says, for a front end that reads it out or lets a keyboard press it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/band.h"
#include "runtime/ports/draw_call.h"

namespace armcoach {

struct Frame {
  // The screens' calls in drawing order; a later one draws over an earlier one.
  std::vector<DrawCall> calls;
  // The fields after the calls have initialisers, so a frame written as its calls alone is whole.
  // Which screen is live: a new number for each new screen, so a front end moves its focus to the first
  // band; 0 while none is.
  std::uint64_t screen = 0;
  // What the live screen is called, for a window's title or a screen reader.
  std::string title{};
  // The bands of every live controller in reading order, with their labels.
  std::vector<LabelledBand> bands{};

  friend bool operator==(const Frame&, const Frame&) = default;
};

// The frame's texts in reading order (top to bottom, then left to right), each as it is drawn.
std::vector<std::string> texts_in_reading_order(const Frame& frame);

}  // namespace armcoach
