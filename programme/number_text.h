// Numbers as the save file and the headless driver write them: read in any usual decimal form, written in the
// shortest form that reads back as the same number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace armcoach {

// A finite decimal number (7, 7.0, .5, 1e3, -3, +5), blanks around it allowed; empty for anything else
// (words, quotes, nan, inf, hexadecimal, a value too large for a double).
std::optional<double> parse_number(std::string_view text);

// The shortest text that parse_number reads back as `number`; whole numbers have no decimal point.
std::string number_text(double number);

// A whole number in at least `width` characters, zeros after the sign, as printf's %0*d writes it: a date's or
// a time's field in a stamp.
std::string zero_padded(int value, int width);

}  // namespace armcoach
