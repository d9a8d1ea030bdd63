// The integer question as the desktop shows it: a prompt, a number field holding the default, a keypad,
// OK and Cancel. This is its layout and its rules; sdl_dialogs draws it and feeds it presses and keys.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/shared/number_entry.h"
#include "platform/sdl/viewport.h"
#include "runtime/ports/dialogs.h"

namespace armcoach {

enum class KeyRole { Digit, Minus, Erase, Ok, Cancel };

struct PanelKey {
  KeyRole role;
  char digit;
  std::string_view label;
  Rect box;  // canvas units
};

namespace panel {
inline constexpr Rect frame{40, 130, 560, 760};
inline constexpr Rect field{120, 330, 400, 70};
inline constexpr int prompt_y = 160;
inline constexpr int prompt_width = 500;
inline constexpr int problem_y = 410;

constexpr PanelKey digit(char d, int column, int row) {
  return {KeyRole::Digit, d, std::string_view(&"0123456789"[d - '0'], 1), {124 + column * 136, 456 + row * 84, 120, 70}};
}
inline constexpr std::array<PanelKey, 14> keys{{
    digit('1', 0, 0), digit('2', 1, 0), digit('3', 2, 0),
    digit('4', 0, 1), digit('5', 1, 1), digit('6', 2, 1),
    digit('7', 0, 2), digit('8', 1, 2), digit('9', 2, 2),
    {KeyRole::Minus, 0, "-", {124, 708, 120, 70}},
    digit('0', 1, 3),
    {KeyRole::Erase, 0, "Del", {396, 708, 120, 70}},
    {KeyRole::Cancel, 0, "Cancel", {124, 800, 188, 66}},
    {KeyRole::Ok, 0, "OK", {328, 800, 188, 66}},
}};
}  // namespace panel

// The key under a canvas point, if any.
const PanelKey* key_at(Point p);

class NumberPanel {
 public:
  NumberPanel(RequestId id, std::string prompt, std::int64_t initial);

  // Keeps digits, and a minus only at the front; the first typing replaces the default.
  void type(std::string_view text);
  void erase();
  // The answer for the field's number; nothing, and a problem to show, when the field holds none.
  std::optional<AsyncAnswer> confirm();
  [[nodiscard]] AsyncAnswer cancel() const { return {id_, Outcome::Cancelled, 0}; }
  // A press on the panel: the answer when it was OK on a good number, or Cancel.
  std::optional<AsyncAnswer> press(Point p);

  [[nodiscard]] RequestId id() const { return id_; }
  [[nodiscard]] const std::string& prompt() const { return prompt_; }
  [[nodiscard]] const std::string& field() const { return field_; }
  [[nodiscard]] Problem problem() const { return problem_; }

  // Longer than any 64-bit number, so an overlong one can be typed and is then refused with a word.
  static constexpr std::size_t most_characters = 24;

 private:
  RequestId id_;
  std::string prompt_;
  std::string field_;
  bool fresh_ = true;
  Problem problem_ = Problem::None;
};

}  // namespace armcoach
