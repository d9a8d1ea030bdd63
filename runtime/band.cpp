#include "runtime/band.h"

#include <algorithm>
#include <numeric>
#include <tuple>
#include <utility>

namespace armcoach {

std::vector<std::size_t> reading_order(std::span<const Point> places) {
  std::vector<std::size_t> order(places.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The index breaks the ties, so a sort that is not stable keeps places alike in the order given; and the
  // module carries one sort where a stable sort of each kind of thing read would bring its own merges.
  std::sort(order.begin(), order.end(), [places](std::size_t a, std::size_t b) {
    return std::tuple(places[a].y, places[a].x, a) < std::tuple(places[b].y, places[b].x, b);
  });
  return order;
}

void sort_in_reading_order(std::vector<LabelledBand>& bands) {
  std::vector<Point> corners;
  corners.reserve(bands.size());
  for (const LabelledBand& band : bands) corners.push_back({band.rect.x, band.rect.y});
  std::vector<LabelledBand> sorted;
  sorted.reserve(bands.size());
  for (const std::size_t i : reading_order(corners)) sorted.push_back(std::move(bands[i]));
  bands = std::move(sorted);
}

}  // namespace armcoach
