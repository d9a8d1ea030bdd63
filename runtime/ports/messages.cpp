/*
 * Turns stored numbers into plural counts and fills named places into a pattern in one pass from
 * left to right.
 */
#include "runtime/ports/messages.h"

#include <algorithm>
#include <cmath>

namespace armcoach {

std::uint64_t count_of(double number) {
  // Below 2^63, so the conversion is exact for whole numbers and defined for all.
  constexpr double largest = 9.2e18;
  // NaN compares false with everything, so the negated test sends it to 0 too; infinity passes and
  // is capped below.
  if (!(number >= 0) || number != std::floor(number)) return 0;
  return static_cast<std::uint64_t>(std::min(number, largest));
}

std::string filled(std::string_view pattern, std::initializer_list<Filling> values) {
  std::string out;
  out.reserve(pattern.size());
  std::size_t at = 0;
  while (at < pattern.size()) {
    const std::size_t open = pattern.find('{', at);
    const std::size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
    if (close == std::string_view::npos) break;
    out.append(pattern.substr(at, open - at));
    const std::string_view name = pattern.substr(open + 1, close - open - 1);
    const Filling* value = nullptr;
    for (const Filling& v : values) {
      if (v.first == name) value = &v;
    }
    out.append(value != nullptr ? value->second : pattern.substr(open, close - open + 1));
    // The search goes on behind the place, so braces inside a filled-in value are not read as
    // places themselves.
    at = close + 1;
  }
  out.append(pattern.substr(at));
  return out;
}

}  // namespace armcoach
