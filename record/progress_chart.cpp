/*
 * Turns the logged days into an SVG line chart in two stages. chart_geometry scales the days that
 * can be plotted into the plot box, as ticks and as runs of points; chart_svg then writes them out
 * with a palette's colours and a catalogue's words. Both work in the units of the one fixed
 * layout, so a point is final once the geometry holds it. SVG paints in the order written: page,
 * words, guides and axes come first, so the line and its dots lie on top.
 */
#include "record/progress_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "programme/number_text.h"

namespace armcoach {

namespace {

constexpr ChartLayout box = chart_layout;
// More intervals than this and the labels of a phone-wide axis run into each other.
constexpr double most_intervals = 5;
// Counts plotted days: 60 in a row stand 272 / 59, about 4.6 units apart, and more would run
// together.
constexpr std::size_t most_dots = 60;
// Past this many days a thinner line keeps neighbouring days apart.
constexpr std::size_t most_thick_line = 300;
// A count past this can only come from a damaged file; the chart leaves it out as it leaves out a missing one.
constexpr double largest_count = 1e15;

// The colours go into attributes as they stand, unescaped, so each must be plain SVG colour text.
struct Palette {
  std::string_view page;
  std::string_view ink;    // the words and numbers
  std::string_view grid;   // the lines across at each count, only a guide
  std::string_view axis;
  std::string_view line;   // the days' line and dots
};
constexpr Palette light{"#ffffff", "#222222", "#dddddd", "#444444", "#1f6fb2"};
// The art's dark palette (assets/art/make_svgs.py): the dark page's panel (OFF, the page menu's surface), its
// ink (INK, 13.2:1 on it), the floor strip's teal for the guides, the muscle panels' grey for the axes (6.0:1)
// and the accent (TEAL, 6.4:1) for the line.
constexpr Palette dark{"#1b2528", "#e6edf0", "#2c4a47", "#8fa4ad", "#4db6ac"};

// The smallest of 1, 2, 5, 10, 20, 50 … that cuts `span` (at most twice the largest count) into at most
// `most_intervals` pieces.
double round_step(double span) {
  // A span of 37 passes over 5 (which covers only 25) and takes 10 (which covers 50); a span of 0
  // gives 1. A NaN would fail every comparison and never leave the loop, so callers pass only
  // spans of plotted days.
  for (double magnitude = 1;; magnitude *= 10) {
    for (const double factor : {1.0, 2.0, 5.0}) {
      if (span <= factor * magnitude * most_intervals) return factor * magnitude;
    }
  }
}

// A NaN fails the comparison too. Both passes of chart_geometry must use this same test, or a
// point could lie outside the range the axes were scaled to.
bool plotted(const LoggedDay& day) { return day.repetitions && std::fabs(*day.repetitions) <= largest_count; }

// A coordinate to one decimal, written without the locale's say.
void append_coordinate(std::string& out, double value) {
  auto tenths = static_cast<std::int64_t>(std::llround(value * 10));
  // The sign is written by itself because -0.5 is -5 tenths, whose whole part is a 0 without a
  // sign, and because a negative remainder would give no digit.
  if (tenths < 0) {
    out.push_back('-');
    tenths = -tenths;
  }
  out.append(std::to_string(tenths / 10)).push_back('.');
  out.push_back(static_cast<char>('0' + tenths % 10));
}

void append_number(std::string& out, double value) {
  // Whole numbers go without a decimal, 56 as "56", and others are rounded to one, 3.5 as "3.5".
  if (value == std::trunc(value)) {
    out.append(std::to_string(static_cast<std::int64_t>(value)));
  } else {
    append_coordinate(out, value);
  }
}

// One element whose attributes are given as name and number pairs.
void append_element(std::string& out, std::string_view open,
                    std::initializer_list<std::pair<std::string_view, double>> numbers, std::string_view rest) {
  // Neither `open` nor `rest` is escaped, and `rest` must close the tag itself, with ">" before
  // text or "/>" for an empty element.
  out.append("<").append(open);
  for (const auto& [name, value] : numbers) {
    out.append(" ").append(name).append("=\"");
    append_number(out, value);
    out.append("\"");
  }
  out.append(rest);
}

}  // namespace

ChartGeometry chart_geometry(const History& history) {
  ChartGeometry chart;
  double last_day = 0;
  // Starting both at 0 keeps the zero line within the plot, even when every count is well above or
  // below it.
  double least = 0;
  double most = 0;
  std::size_t count = 0;
  for (const LoggedDay& day : history.days) {
    if (!plotted(day)) continue;
    last_day = std::max(last_day, static_cast<double>(day.day));
    least = std::min(least, *day.repetitions);
    most = std::max(most, *day.repetitions);
    ++count;
  }
  if (count == 0) return chart;
  // Equal only when every count is 0; without a range, y_of would divide by zero.
  if (most == least) most = least + 1;
  const double rep_step = round_step(most - least);
  // Both ends are rounded outward to whole steps: counts up to 37 give 0 to 40 in tens. With
  // negative counts this can add an interval: -3 to 22 has step 5 and runs from -5 to 25, six
  // intervals.
  const double bottom = std::floor(least / rep_step) * rep_step;
  const double top = std::ceil(most / rep_step) * rep_step;
  const auto y_of = [&](double reps) {
    // SVG's y grows downwards, so the bottom count sits at 300 and the top one at 110; 20 on an
    // axis of 0 to 40 lands at 205.
    return box.plot_bottom - (reps - bottom) / (top - bottom) * (box.plot_bottom - box.plot_top);
  };
  const auto intervals = std::lround((top - bottom) / rep_step);
  for (long i = 0; i <= intervals; ++i) {
    const double reps = bottom + static_cast<double>(i) * rep_step;
    chart.rep_ticks.push_back({y_of(reps), number_text(reps)});
  }

  const auto x_of = [&](double day) {
    // A lone first day has no width to spread over, so it stands in the middle, at 192.
    if (last_day == 0) return (box.plot_left + box.plot_right) / 2;
    return box.plot_left + day / last_day * (box.plot_right - box.plot_left);
  };
  chart.day_ticks.push_back({x_of(0), "1"});
  // Labels count from 1 but indexes from 0, hence the + 1 and - 1. With 29 as the last index the
  // step is 10, and floor(30 / 10) gives the labels 10, 20 and 30 at indexes 9, 19 and 29. A step
  // of 1 would label day 1 twice, so that one is skipped.
  const double day_step = round_step(last_day);
  const auto day_ticks = static_cast<long>(std::floor((last_day + 1) / day_step));
  for (long i = 1; i <= day_ticks; ++i) {
    const double number = static_cast<double>(i) * day_step;
    if (number > 1) chart.day_ticks.push_back({x_of(number - 1), number_text(number)});
  }

  std::optional<double> previous;
  for (const LoggedDay& day : history.days) {
    const auto at = static_cast<double>(day.day);
    if (!plotted(day)) {
      previous.reset();
      continue;
    }
    // A run breaks at a day left out and at an index the log skips: days 0, 1 and 3 make the runs
    // {0, 1} and {3}.
    if (!previous || *previous + 1 != at) chart.runs.emplace_back();
    chart.runs.back().push_back({x_of(at), y_of(*day.repetitions)});
    previous = at;
  }
  chart.dots = count <= most_dots;
  return chart;
}

std::string chart_svg(const History& history) {
  static const English english;
  return chart_svg(history, english);
}

std::string chart_svg(const History& history, const Messages& words, Theme theme) {
  const Palette& colours = theme == Theme::Dark ? dark : light;
  const auto colour = [](std::string_view attribute, std::string_view value) {
    return std::string(" ").append(attribute).append("=\"").append(value).append("\"");
  };
  // A catalogue is a file a user may edit: its words are written as text, never as markup.
  const auto words_of = [&words](std::string_view english, std::initializer_list<Filling> values = {}) {
    std::string text;
    // Escaping comes after filling, so the filled-in values are covered too. Quotes stay as they
    // are, so the result fits between tags but not inside an attribute.
    for (const char c : filled(words.text(english), values)) {
      if (c == '&') {
        text += "&amp;";
      } else if (c == '<') {
        text += "&lt;";
      } else if (c == '>') {
        text += "&gt;";
      } else {
        text += c;
      }
    }
    return text;
  };
  const std::string title = words_of("My progress");
  const ChartGeometry chart = chart_geometry(history);
  std::string out;
  std::size_t points = 0;
  for (const auto& run : chart.runs) points += run.size();
  // A point takes about 12 characters in the path, as in "L328.0 300.0", and its circle about 40
  // more; a short guess only costs a reallocation.
  out.reserve(4096 + points * (chart.dots ? 60 : 14));

  out.append(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 )");
  append_number(out, box.width);
  out.append(" ");
  append_number(out, box.height);
  out.append(
      "\" width=\"100%\" role=\"img\" aria-labelledby=\"chart-title\" "
      "font-family=\"'Open Sans', sans-serif\"");
  out.append(colour("fill", colours.ink)).append(">\n<title id=\"chart-title\">");
  out.append(title).append("</title>\n");
  append_element(out, "rect", {{"width", box.width}, {"height", box.height}}, colour("fill", colours.page) + "/>\n");
  append_element(out, "text", {{"x", 16}, {"y", 30}}, R"( font-size="20" font-weight="bold">)");
  out.append(title).append("</text>\n");
  append_element(out, "text", {{"x", 16}, {"y", 56}}, " font-size=\"14\">");
  out.append(words_of("Total Number of Reps Done: {reps}", {{"reps", number_text(history.total_reps)}}));
  out.append("</text>\n");
  append_element(out, "text", {{"x", 16}, {"y", 76}}, " font-size=\"14\">");
  out.append(words_of("Total Number of Training Days: {days}", {{"days", number_text(history.training_days)}}));
  out.append("</text>\n");

  out.append("<g font-size=\"12\">\n");
  append_element(out, "text", {{"x", box.plot_left}, {"y", box.plot_top - 16}},
                 " text-anchor=\"middle\">");
  out.append(words_of("Reps Done")).append("</text>\n");
  for (const AxisTick& tick : chart.rep_ticks) {
    append_element(out, "line", {{"x1", box.plot_left}, {"y1", tick.at}, {"x2", box.plot_right}, {"y2", tick.at}},
                   colour("stroke", colours.grid) + "/>\n");
    append_element(out, "text", {{"x", box.plot_left - 6}, {"y", tick.at + 4}}, " text-anchor=\"end\">");
    out.append(tick.label).append("</text>\n");
  }
  for (const AxisTick& tick : chart.day_ticks) {
    append_element(out, "line", {{"x1", tick.at}, {"y1", box.plot_bottom}, {"x2", tick.at}, {"y2", box.plot_bottom + 5}},
                   colour("stroke", colours.axis) + "/>\n");
    append_element(out, "text", {{"x", tick.at}, {"y", box.plot_bottom + 20}}, " text-anchor=\"middle\">");
    out.append(tick.label).append("</text>\n");
  }
  append_element(out, "text", {{"x", (box.plot_left + box.plot_right) / 2}, {"y", box.plot_bottom + 42}},
                 " text-anchor=\"middle\">");
  out.append(words_of("Training day")).append("</text>\n");
  // Gives "M56 110V300H328": down the left edge, then along the bottom.
  out.append("</g>\n<path d=\"M");
  append_number(out, box.plot_left);
  out.append(" ");
  append_number(out, box.plot_top);
  out.append("V");
  append_number(out, box.plot_bottom);
  out.append("H");
  append_number(out, box.plot_right);
  out.append(R"(" fill="none")").append(colour("stroke", colours.axis)).append("/>\n");

  if (chart.runs.empty()) {
    append_element(out, "text",
                   {{"x", (box.plot_left + box.plot_right) / 2}, {"y", (box.plot_top + box.plot_bottom) / 2}},
                   R"( font-size="14" text-anchor="middle">)");
    out.append(words_of("No training days logged yet")).append("</text>\n");
  } else {
    out.append("<path d=\"");
    for (const auto& run : chart.runs) {
      // Each run opens with its own M, which lifts the pen, so one path holds all the runs without
      // joining them.
      char command = 'M';
      for (const ChartPoint& point : run) {
        out.push_back(command);
        append_coordinate(out, point.x);
        out.push_back(' ');
        append_coordinate(out, point.y);
        command = 'L';
      }
    }
    // Without fill="none" the path would inherit the ink set on the svg element and be filled as a
    // shape.
    out.append(R"(" fill="none")").append(colour("stroke", colours.line)).append(R"( stroke-width=")");
    out.append(points > most_thick_line ? "1" : "2").append(R"(" stroke-linejoin="round"/>)").append("\n");
  }
  if (chart.dots) {
    out.append("<g").append(colour("fill", colours.line)).append(">\n");
    for (const auto& run : chart.runs) {
      for (const ChartPoint& point : run) {
        append_element(out, "circle", {{"cx", point.x}, {"cy", point.y}, {"r", 3.5}}, "/>\n");
      }
    }
    out.append("</g>\n");
  }
  out.append("</svg>\n");
  return out;
}

}  // namespace armcoach
