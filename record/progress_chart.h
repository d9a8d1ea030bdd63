// A picture of the progress: the repetitions of every logged day as a line over the days, with both axes
// labelled and the totals above, as an SVG that scales to a phone's width.
#pragma once

#include <string>
#include <vector>

#include "record/history.h"
#include "runtime/ports/draw_call.h"
#include "runtime/ports/messages.h"

namespace armcoach {

// The chart's box in SVG units: about one CSS pixel each at a phone's width, so its text stays readable there.
struct ChartLayout {
  double width;
  double height;
  double plot_left;
  double plot_right;
  double plot_top;
  double plot_bottom;
};

inline constexpr ChartLayout chart_layout{360, 360, 56, 328, 110, 300};
static_assert(0 < chart_layout.plot_left && chart_layout.plot_left < chart_layout.plot_right &&
              chart_layout.plot_right < chart_layout.width);
static_assert(0 < chart_layout.plot_top && chart_layout.plot_top < chart_layout.plot_bottom &&
              chart_layout.plot_bottom + 50 <= chart_layout.height);

struct ChartPoint {
  double x = 0;
  double y = 0;
};

// A mark on an axis: where it sits along that axis (x for days, y for repetitions) and its label.
struct AxisTick {
  double at = 0;
  std::string label;
};

struct ChartGeometry {
  // Days joined by the line: runs of consecutive day indexes that all have repetitions logged.
  std::vector<std::vector<ChartPoint>> runs;
  std::vector<AxisTick> day_ticks;
  std::vector<AxisTick> rep_ticks;
  // A dot on every day, where the days are few enough to tell apart.
  bool dots = false;
};

// Days count from 1 at the plot's left edge to the last logged day at its right; repetitions from a round
// number at or below 0 at the bottom to a round number at or above the most at the top.
ChartGeometry chart_geometry(const History& history);

// The chart as an SVG picture, its words in `words`' language (English without), on the page of `theme`: the
// dark one is drawn in the art's dark palette, for the page shown dark; a file written is light.
std::string chart_svg(const History& history, const Messages& words, Theme theme = Theme::Light);
std::string chart_svg(const History& history);

}  // namespace armcoach
