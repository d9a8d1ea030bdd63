// What a screen draws with: an image or a text at a point of the 640 x 960 portrait canvas, as values that
// the Frame lists in drawing order.
#pragma once

#include <string>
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
enum class Align { Center, Left };
enum class Colour { Black, White };

// An image by name and frame, centred at a point.
struct ImageCall {
  std::string name;
  int frame = 0;
  Point at;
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
