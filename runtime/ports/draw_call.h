// What a screen draws with: an image or a text at a point of the 640 x 960 portrait canvas, as values that
// the Frame lists in drawing order.
#pragma once

#include <string>
#include <variant>

namespace armcoach {

inline constexpr int canvas_width = 640;
inline constexpr int canvas_height = 960;

struct Point {
  int x = 0;
  int y = 0;
  friend constexpr bool operator==(Point, Point) = default;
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
