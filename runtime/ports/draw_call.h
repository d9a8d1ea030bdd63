// What a screen draws with: an image or a text at a point of the 640 x 960 portrait canvas, as values that
// the Frame lists in drawing order.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace armcoach {

inline constexpr int canvas_width = 640;
inline constexpr int canvas_height = 960;

// A point of the canvas in canvas units (where a call draws, where a press lands), or of a window in its pixels.
struct Point {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(Point, Point) = default;
};

// A rectangle by its left and top edges and its size: of the canvas in canvas units (a band), or of a window
// in its pixels.
struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  [[nodiscard]] constexpr bool contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  friend constexpr bool operator==(Rect, Rect) = default;
};

enum class Font { Number, Title, Heading, Body };

// A font's face (a file of assets/fonts/ without its ending, whose weight it is) and its size in canvas units.
struct FontStyle {
  std::string_view name;
  std::string_view file;
  int weight = 400;
  int size = 0;
};
// In the order of Font. Every front end draws with these faces, so every platform draws the same text.
inline constexpr std::array<FontStyle, 4> font_styles{{
    {"number", "OpenSans-Bold", 700, 80},  // 80 keeps the set screen's count clear of the picture below
    {"title", "OpenSans-Bold", 700, 46},
    {"heading", "OpenSans-Semibold", 600, 32},
    {"body", "OpenSans-Regular", 400, 21},
}};
static_assert(font_styles.size() == static_cast<std::size_t>(Font::Body) + 1);
static_assert(font_styles[static_cast<int>(Font::Number)].name == "number");
static_assert(font_styles[static_cast<int>(Font::Title)].name == "title");
static_assert(font_styles[static_cast<int>(Font::Heading)].name == "heading");
static_assert(font_styles[static_cast<int>(Font::Body)].name == "body");

// The faces' line box in ems, from the fonts' own metrics: a line's baseline lies one ascent below its top, and
// each line one line skip below the one before. The desktop reads them from the font; the page is told them.
inline constexpr int font_units_per_em = 2048;
inline constexpr double font_ascent = 2189.0 / font_units_per_em;
inline constexpr double font_line_skip = (2189.0 + 600.0) / font_units_per_em;
enum class Align { Center, Left };
enum class Colour { Black, White };
// The palette a front end shows the canvas in: dark ink on a light page, or light ink on a dark one.
enum class Theme { Light, Dark };

// A picture that runs through its frames by itself while the rest of the screen stands (the main menu's icon):
// from the frame its call names, each of its `frames` frames in turn for `ticks_per_frame` ticks, over and over.
// Nothing is drawn over such a picture, so a front end may show it apart from the canvas and run its frames
// there itself, where its every frame costs no redraw of the rest and no hand-over of the frame. No frames: a
// picture that stands.
struct Loop {
  int frames = 0;
  int ticks_per_frame = 0;
  [[nodiscard]] bool runs() const { return frames > 1 && ticks_per_frame > 0; }
  friend bool operator==(const Loop&, const Loop&) = default;
};

// An image by name and frame, centred at a point.
struct ImageCall {
  std::string name;
  int frame = 0;
  Point at;
  Loop loop{};
  friend bool operator==(const ImageCall&, const ImageCall&) = default;
};

// A text whose top edge of the first line is at `at.y`; '\n' separates lines.
struct TextCall {
  Font font = Font::Body;
  Point at;
  Align align = Align::Center;
  Colour colour = Colour::Black;
  std::string text;
  friend bool operator==(const TextCall&, const TextCall&) = default;
};

using DrawCall = std::variant<ImageCall, TextCall>;

}  // namespace armcoach
