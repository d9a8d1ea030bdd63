#include "programme/number_text.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace armcoach {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t digits_from(std::string_view text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && is_digit(text[end])) ++end;
  return end - at;
}

// Whether `text` is sign, digits with at most one point, and an optional exponent: the forms a person or
// another tool writes. The conversion below would also take a prefix of other texts, and hexadecimal ones.
bool is_decimal(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t whole = digits_from(text, at);
  at += whole;
  std::size_t fraction = 0;
  if (at < text.size() && text[at] == '.') {
    fraction = digits_from(text, ++at);
    at += fraction;
  }
  if (whole + fraction == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponent = digits_from(text, at);
    if (exponent == 0) return false;
    at += exponent;
  }
  return at == text.size();
}

// Up to 15 digits fit a double exactly, so the common case needs no stream.
constexpr std::size_t exact_digits = 15;

// 2^63: every whole double below it is an int64.
constexpr double int64_limit = 9223372036854775808.0;

}  // namespace

std::optional<double> parse_number(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  if (!is_decimal(text)) return std::nullopt;
  const bool negative = text.front() == '-';
  const std::string_view unsigned_text = text.front() == '+' || negative ? text.substr(1) : text;
  if (unsigned_text.size() <= exact_digits && digits_from(unsigned_text, 0) == unsigned_text.size()) {
    std::int64_t whole = 0;
    for (const char c : unsigned_text) whole = whole * 10 + (c - '0');
    return static_cast<double>(negative ? -whole : whole);
  }
  // The C locale reads a point as the decimal point whatever locale a front end set for the process. (A string
  // stream imbued with the classic locale would do the same, but brings the whole of iostreams into the
  // browser's build.)
  static const locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", locale_t{});
  const std::string digits(text);
  char* end = nullptr;
  const double number = strtod_l(digits.c_str(), &end, c_locale);
  if (end != digits.c_str() + digits.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

std::string number_text(double number) {
  if (std::trunc(number) == number && std::fabs(number) < int64_limit) {
    return std::to_string(static_cast<std::int64_t>(number));
  }
  // The longest %.17g of a double ("-1.2345678901234567e-308") fits with room to spare, so the length
  // snprintf reports is never needed.
  char buffer[32];
  for (int precision = 15; precision < 17; ++precision) {
    static_cast<void>(std::snprintf(buffer, sizeof buffer, "%.*g", precision, number));
    if (parse_number(buffer) == number) return buffer;
  }
  static_cast<void>(std::snprintf(buffer, sizeof buffer, "%.17g", number));
  return buffer;
}

}  // namespace armcoach
