// What one tick drew, as a value: the headless driver prints it, the desktop and the browser render it, and
// each compares it with the frame before to skip work that would draw the same picture again.
#pragma once

#include <variant>
#include <vector>

#include "runtime/ports/canvas.h"

namespace armcoach {

using DrawCall = std::variant<ImageCall, TextCall>;

struct Frame {
  // The screens' calls in drawing order; a later one draws over an earlier one.
  std::vector<DrawCall> calls;
  // Whatever else a front end needs of the tick (the live screen's bands and their labels) stands here,
  // beside the calls, so that comparing two frames compares it too.

  friend bool operator==(const Frame&, const Frame&) = default;
};

}  // namespace armcoach
