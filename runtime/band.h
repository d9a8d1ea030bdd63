// Press bands as data: an area of the canvas, whether the input guard holds it, and what it does.
#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <span>
#include <type_traits>

#include "runtime/controller.h"

namespace armcoach {

enum class Edge { Open, Closed };

// A range of one coordinate. Bounds are strict unless the low edge is marked closed.
struct Span {
  int low = std::numeric_limits<int>::min();
  int high = std::numeric_limits<int>::max();
  Edge low_edge = Edge::Open;

  [[nodiscard]] constexpr bool contains(int v) const {
    return (low_edge == Edge::Closed ? v >= low : v > low) && v < high;
  }
};

constexpr Span any() { return {}; }
constexpr Span between(int low, int high) { return {low, high}; }
constexpr Span from(int low, int high) { return {low, high, Edge::Closed}; }
constexpr Span below(int high) { return {std::numeric_limits<int>::min(), high}; }
constexpr Span above(int low) { return {low, std::numeric_limits<int>::max()}; }

struct Area {
  Span x;
  Span y;
  [[nodiscard]] constexpr bool contains(Press p) const { return x.contains(p.x) && y.contains(p.y); }
};

// A full-width row of the canvas.
constexpr Area row(int low, int high) { return {any(), between(low, high)}; }

enum class Gate { Guarded, Open };

template <class Screen>
struct Band {
  Area area;
  Gate gate = Gate::Guarded;
  void (*action)(Screen&) = nullptr;
};

template <class Screen, std::size_t N>
using Bands = std::array<Band<Screen>, N>;

// The first band under the press acts, unless the screen's guard still holds it.
template <class Screen>
void act_on(Screen& screen, std::type_identity_t<std::span<const Band<Screen>>> bands, Press press) {
  for (const Band<Screen>& band : bands) {
    if (!band.area.contains(press)) continue;
    if (band.gate == Gate::Open || screen.guard_open()) band.action(screen);
    return;
  }
}

}  // namespace armcoach
