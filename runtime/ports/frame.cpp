#include "runtime/ports/frame.h"

#include <algorithm>
#include <utility>

namespace armcoach {

std::vector<std::string> texts_in_reading_order(const Frame& frame) {
  std::vector<const TextCall*> found;
  for (const DrawCall& call : frame.calls) {
    if (const auto* text = std::get_if<TextCall>(&call)) found.push_back(text);
  }
  // A text's y is the top of its first line, so two texts on one line share it.
  std::stable_sort(found.begin(), found.end(), [](const TextCall* a, const TextCall* b) {
    return std::pair(a->at.y, a->at.x) < std::pair(b->at.y, b->at.x);
  });
  std::vector<std::string> out;
  out.reserve(found.size());
  for (const TextCall* text : found) out.push_back(text->text);
  return out;
}

}  // namespace armcoach
