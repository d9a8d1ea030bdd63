// Contrast and target size over the tour's frames, by the WCAG 2.2 AA rules: every text stands out from
// what it is written on by 4.5:1, every button's edge from the canvas and its label or glyph from its face,
// and every band is a target of at least 24 x 24 CSS pixels on a phone, or stands clear of the others as
// far as one.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/sdl/keyboard_focus.h"
#include "platform/sdl/sdl_dialogs.h"
#include "tests/screenshots/picture.h"

namespace armcoach::testing {
namespace {

using Json = nlohmann::json;

double linear(std::uint8_t channel) {
  const double s = channel / 255.0;
  return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double luminance(Rgba c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

double contrast(Rgba a, Rgba b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Text against what it is written on; a control's edge or glyph against what is next to it.
constexpr double text_ratio = 4.5;
constexpr double part_ratio = 3.0;

// The phone viewport the canvas is letterboxed into, in CSS pixels, and the least target.
constexpr double phone_width = 360;
constexpr double phone_height = 640;
constexpr double phone_scale = std::min(phone_width / canvas_width, phone_height / canvas_height);
constexpr double least_target = 24;

// The page the tour's frames were drawn on: the light theme's white, or the dark theme's when the checks read
// the tour run with `--theme dark`.
constexpr Theme tour_theme = TOUR_DARK ? Theme::Dark : Theme::Light;
constexpr Rgba background = tour_theme == Theme::Dark ? night : white;

// One screenshot of the tour with what the app printed right after it.
struct TourFrame {
  std::string shot;
  Json bands;
  Json draw;
};

// The shot whose screen lies under the fitness question's panel, which is checked on its own.
constexpr const char* question_shot = "overview_question";

// Each `screenshot shots/NAME.png` of tour.script, paired with the `bands` and `draw` lines that follow it.
std::vector<TourFrame> tour_frames() {
  std::vector<TourFrame> frames;
  std::ifstream script(TOUR_SCRIPT);
  const std::string prefix = "screenshot shots/";
  for (std::string line; std::getline(script, line);) {
    if (line.starts_with(prefix)) frames.push_back({line.substr(prefix.size(), line.size() - prefix.size() - 4), {}, {}});
  }
  std::vector<Json> bands;
  std::vector<Json> draws;
  std::ifstream output(TOUR_OUTPUT);
  for (std::string line; std::getline(output, line);) {
    const Json j = Json::parse(line);
    if (j.contains("bands")) bands.push_back(j);
    if (j.contains("calls")) draws.push_back(j);
  }
  EXPECT_FALSE(frames.empty()) << "no screenshots in " << TOUR_SCRIPT;
  EXPECT_EQ(bands.size(), frames.size()) << "a screenshot without its bands in " << TOUR_OUTPUT;
  EXPECT_EQ(draws.size(), frames.size()) << "a screenshot without its draw calls in " << TOUR_OUTPUT;
  for (std::size_t i = 0; i < frames.size() && i < bands.size() && i < draws.size(); ++i) {
    frames[i].bands = bands[i];
    frames[i].draw = draws[i];
  }
  return frames;
}

// The tour's frames but the one under the question's panel, each with its screenshot.
std::vector<std::pair<TourFrame, const Picture*>> open_frames() {
  std::vector<std::pair<TourFrame, const Picture*>> out;
  for (TourFrame& f : tour_frames()) {
    if (f.shot == question_shot) continue;
    const Picture& p = shot(f.shot);
    EXPECT_TRUE(p.loaded()) << "no screenshot " << f.shot;
    if (p.loaded()) out.emplace_back(std::move(f), &p);
  }
  return out;
}

Rect rect_of(const Json& band) {
  return {band.at("x").get<int>(), band.at("y").get<int>(), band.at("width").get<int>(),
          band.at("height").get<int>()};
}

// The colours of a box of the shot, with how many pixels show each.
std::map<std::tuple<int, int, int>, int> colours_in(const Picture& p, Rect box) {
  std::map<std::tuple<int, int, int>, int> count;
  for (int y = std::max(box.y, 0); y < std::min(box.y + box.h, p.height()); ++y) {
    for (int x = std::max(box.x, 0); x < std::min(box.x + box.w, p.width()); ++x) {
      const Rgba c = p.at(x, y);
      ++count[{c.r, c.g, c.b}];
    }
  }
  return count;
}

Rgba rgb(const std::tuple<int, int, int>& c) {
  return {static_cast<std::uint8_t>(std::get<0>(c)), static_cast<std::uint8_t>(std::get<1>(c)),
          static_cast<std::uint8_t>(std::get<2>(c)), 255};
}

// The colour most pixels of the box show, leaving out those `skip` refuses.
template <class Skip>
std::optional<Rgba> commonest(const Picture& p, Rect box, Skip skip) {
  std::optional<Rgba> best;
  int most = 0;
  for (const auto& [c, n] : colours_in(p, box)) {
    if (n > most && !skip(rgb(c))) {
      most = n;
      best = rgb(c);
    }
  }
  return best;
}

// The part of the box where something other than the canvas's background is drawn.
std::optional<Rect> drawn_in(const Picture& p, Rect box) {
  int left = box.x + box.w;
  int top = box.y + box.h;
  int right = -1;
  int bottom = -1;
  for (int y = box.y; y < box.y + box.h; ++y) {
    for (int x = box.x; x < box.x + box.w; ++x) {
      if (near(p.at(x, y), background, 2)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  return Rect{left, top, right - left + 1, bottom - top + 1};
}

TEST(TargetSize, EveryBandIsAtLeast24CssPixelsOnAPhoneOrStandsClearOfTheOthersAsFarAsOne) {
  // A band smaller than that passes only with a 24 CSS pixel circle round its centre touching no other
  // band, nor another small band's circle.
  const double radius = least_target / 2 / phone_scale;
  for (const TourFrame& f : tour_frames()) {
    SCOPED_TRACE(f.shot);
    const Json& bands = f.bands.at("bands");
    const auto small = [](const Rect& b) {
      return b.w * phone_scale < least_target || b.h * phone_scale < least_target;
    };
    for (const Json& band : bands) {
      const Rect b = rect_of(band);
      if (!small(b)) continue;
      const double cx = b.x + b.w / 2.0;
      const double cy = b.y + b.h / 2.0;
      for (const Json& other : bands) {
        if (&other == &band) continue;
        const Rect o = rect_of(other);
        const double dx = std::max({o.x - cx, 0.0, cx - (o.x + o.w)});
        const double dy = std::max({o.y - cy, 0.0, cy - (o.y + o.h)});
        EXPECT_GE(std::hypot(dx, dy), radius) << band.at("label") << " (" << b.w * phone_scale << " x "
                                              << b.h * phone_scale << " CSS px) crowds " << other.at("label");
        if (small(o)) {
          EXPECT_GE(std::hypot(o.x + o.w / 2.0 - cx, o.y + o.h / 2.0 - cy), 2 * radius)
              << band.at("label") << " and " << other.at("label") << " are small and close";
        }
      }
    }
  }
}

// Whether a picture of the frame is centred in the box: a button's art.
bool draws_picture_in(const Json& draw, Rect box) {
  return std::ranges::any_of(draw.at("calls"), [&box](const Json& c) {
    return c.at("kind") == "image" && box.contains({c.at("x").get<int>(), c.at("y").get<int>()});
  });
}

TEST(Contrast, EveryButtonsEdgeStandsOutFromTheCanvasAndItsLabelFromItsFace) {
  for (const auto& [f, shown] : open_frames()) {
    SCOPED_TRACE(f.shot);
    const Picture& p = *shown;
    for (const Json& band : f.bands.at("bands")) {
      const std::string label = band.at("label");
      // A band that is a text of the screen ("Next >>>") is no button; the texts' own check covers it.
      if (!draws_picture_in(f.draw, rect_of(band))) continue;
      const auto art = drawn_in(p, rect_of(band));
      ASSERT_TRUE(art) << label << ": nothing drawn on its band";
      // The button's outer colour, a pixel in from its left edge on its middle row.
      const Rgba edge = p.at(art->x + 1, art->y + art->h / 2);
      EXPECT_GE(contrast(edge, background), part_ratio) << label << ": edge " << describe(edge);
      // Inside the edge: the face is the commonest colour, the label (or glyph) the one that stands out most
      // from it among those that fill a stroke.
      const Rect inner{art->x + 6, art->y + 6, art->w - 12, art->h - 12};
      const auto face = commonest(p, inner, [](Rgba) { return false; });
      ASSERT_TRUE(face) << label;
      double best = 0;
      Rgba ink = *face;
      for (const auto& [c, n] : colours_in(p, inner)) {
        if (n >= 12 && contrast(rgb(c), *face) > best) {
          best = contrast(rgb(c), *face);
          ink = rgb(c);
        }
      }
      EXPECT_GE(best, text_ratio) << label << ": " << describe(ink) << " on " << describe(*face);
    }
  }
}

// Heights of a line of each font, in canvas units, as sdl_canvas sizes them.
int line_height(const std::string& font) {
  for (const FontStyle& style : font_styles) {
    if (style.name == font) return style.size;
  }
  ADD_FAILURE() << "no font " << font;
  return 0;
}

TEST(Contrast, EveryTextStandsOutFromWhatItIsWrittenOn) {
  for (const auto& [f, shown] : open_frames()) {
    SCOPED_TRACE(f.shot);
    const Picture& p = *shown;
    for (const Json& call : f.draw.at("calls")) {
      if (call.at("kind") != "text") continue;
      const std::string text = call.at("text");
      const bool is_white = call.at("colour") == "white";
      const Rgba ink = is_white ? white : black;
      // What the first line's middle stands on: the commonest colour there that is not the text's own ink.
      const int x = call.at("x").get<int>();
      const int y = call.at("y").get<int>();
      const int half = 30;
      const Rect under{call.at("align") == "center" ? x - half : x, y, 2 * half, line_height(call.at("font"))};
      const auto ground = commonest(p, under, [&](Rgba c) { return contrast(c, ink) < 1.5; });
      ASSERT_TRUE(ground) << text;
      EXPECT_GE(contrast(ink, *ground), text_ratio) << text << ": " << describe(ink) << " on " << describe(*ground);
    }
  }
}

TEST(Contrast, TheDialogsAndTheFocusRingStandOut) {
  using namespace dialog_colours;
  struct Pair {
    const char* what;
    Rgba front;
    Rgba back;
    double least;
  };
  // The message is laid over whatever the screen shows; over the page it is at its lightest.
  const Rgba message = over(message_face, background);
  const std::vector<Pair> pairs{
      {"the question's prompt and number", black, panel_face, text_ratio},
      {"a problem with the number", problem_colour, panel_face, text_ratio},
      {"a key's label", black, key_face, text_ratio},
      {"OK's label", white, ok_face, text_ratio},
      {"a key's edge on the panel", panel_edge, panel_face, part_ratio},
      {"the panel on the shaded screen", panel_face, over(shade, background), part_ratio},
      {"a message", white, message, text_ratio},
      {"the focus ring on the canvas", KeyboardFocus::ring_colour(tour_theme), background, part_ratio},
  };
  for (const Pair& p : pairs) {
    EXPECT_GE(contrast(p.front, p.back), p.least) << p.what << ": " << describe(p.front) << " on " << describe(p.back);
  }
  // The colours are those the panel shows in the tour.
  const Picture& s = shot(question_shot);
  ASSERT_TRUE(s.loaded());
  const Rect ok = panel::keys.back().box;
  EXPECT_TRUE(near(s.at(ok.x + 6, ok.y + 6), ok_face));
  EXPECT_TRUE(near(s.at(panel::frame.x + 10, panel::frame.y + panel::frame.h - 10), panel_face));
}

TEST(Contrast, RatiosAreWorkedOutAsWcagDefinesThem) {
  // Known pairs: the extremes, and grey #777777 on white just failing text contrast.
  EXPECT_NEAR(contrast(black, white), 21.0, 1e-9);
  EXPECT_NEAR(contrast(white, white), 1.0, 1e-9);
  EXPECT_NEAR(contrast({0x77, 0x77, 0x77, 255}, white), 4.48, 0.01);
  EXPECT_NEAR(contrast({0x76, 0x76, 0x76, 255}, white), 4.54, 0.01);
}

}  // namespace
}  // namespace armcoach::testing
