// Press bands as data: an area of the canvas, its label, whether the input guard holds it, and what it
// does; and the bands as a front end sees them, to show them or read them out.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/ports/draw_call.h"
#include "runtime/ports/messages.h"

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
  [[nodiscard]] constexpr bool contains(Point p) const { return x.contains(p.x) && y.contains(p.y); }

  // The part of the canvas the area covers; an open side ends at the canvas's edge.
  [[nodiscard]] constexpr Rect on_canvas() const {
    const int left = std::max(x.low, 0);
    const int top = std::max(y.low, 0);
    return {left, top, std::min(x.high, canvas_width) - left, std::min(y.high, canvas_height) - top};
  }
};

// A full-width row of the canvas.
constexpr Area row(int low, int high) { return {any(), between(low, high)}; }

enum class Gate { Guarded, Open };

// The words a person would say for a band: the words its art shows, or what it does where the art has
// none. Only a string literal of at least one character makes one, so no band is declared without it.
class Label {
 public:
  // Implicit, so that a band's table gives its label as a bare literal.
  template <std::size_t N>
  consteval Label(const char (&text)[N]) : text_(text, N - 1) {
    static_assert(N > 1, "a band's label says what its art shows");
  }
  [[nodiscard]] constexpr std::string_view text() const { return text_; }

 private:
  std::string_view text_;
};

// Whether a button that marks a choice shows the current one.
enum class Mark { Plain, Selected };

// The band a user takes to go back from a screen, which the platform's Back presses; one whose action cannot
// be undone, which never takes a new screen's first focus; or any other.
enum class Role { Plain, Back, Destructive };

template <class Screen>
struct Band {
  using Action = void (*)(Screen&);
  using MarkOf = Mark (*)(const Screen&);

  constexpr Band(Label label, Area area, Gate gate, Action action, Role role = Role::Plain)
      : label(label), spoken(label), area(area), gate(gate), action(action), mark_of(nullptr), role(role) {}
  // A button of a choice, which `spoken` names where its art's words alone say too little ("Level 2" for a
  // "2"); it is never the way back.
  constexpr Band(Label label, Area area, Gate gate, Action action, MarkOf mark_of, Label spoken)
      : label(label), spoken(spoken), area(area), gate(gate), action(action), mark_of(mark_of), role(Role::Plain) {}

  Label label;
  // What a screen reader says for the band.
  Label spoken;
  Area area;
  Gate gate;
  Action action;
  // Set on the buttons of a choice: how the band learns whether its button is the marked one.
  MarkOf mark_of;
  Role role;
};

template <class Screen, std::size_t N>
using Bands = std::array<Band<Screen>, N>;

// Whether a press on a band would reach its action now, or the screen's guard holds it.
enum class Pass { Through, Held };

template <class Screen>
Pass pass_of(const Screen& screen, const Band<Screen>& band) {
  return band.gate == Gate::Open || screen.guard_open() ? Pass::Through : Pass::Held;
}

// The first band under the press acts, unless the screen's guard still holds it.
template <class Screen>
void act_on(Screen& screen, std::type_identity_t<std::span<const Band<Screen>>> bands, Point press) {
  for (const Band<Screen>& band : bands) {
    if (!band.area.contains(press)) continue;
    if (pass_of(screen, band) == Pass::Through) band.action(screen);
    return;
  }
}

// A band as a front end shows it or reads it out; a marked button's label says so ("Hard, selected").
struct LabelledBand {
  std::string label;
  Rect rect;
  Pass pass = Pass::Through;
  Role role = Role::Plain;
  // The label as a screen reader says it ("Level 2, selected").
  std::string spoken{};
  friend bool operator==(const LabelledBand&, const LabelledBand&) = default;
};

// The screen's bands as they stand now, in the order they are tested, labelled in the user's language.
template <class Screen>
std::vector<LabelledBand> labelled(const Screen& screen, std::type_identity_t<std::span<const Band<Screen>>> bands,
                                   const Messages& messages) {
  std::vector<LabelledBand> out;
  out.reserve(bands.size());
  for (const Band<Screen>& band : bands) {
    std::string label(messages.text(band.label.text()));
    std::string spoken(messages.text(band.spoken.text()));
    if (band.mark_of != nullptr && band.mark_of(screen) == Mark::Selected) {
      label = filled(messages.text("{label}, selected"), {{"label", label}});
      spoken = filled(messages.text("{label}, selected"), {{"label", spoken}});
    }
    out.push_back({std::move(label), band.area.on_canvas(), pass_of(screen, band), band.role, std::move(spoken)});
  }
  return out;
}

// Top to bottom, and left to right where places share a top edge: the order a reader meets them in and the
// keyboard's focus moves in, as indexes into `places`. Places the same on both counts keep the order given.
std::vector<std::size_t> reading_order(std::span<const Point> places);

// The bands in reading order, by their rectangles' top left corners.
void sort_in_reading_order(std::vector<LabelledBand>& bands);

}  // namespace armcoach
