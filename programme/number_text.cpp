#include "programme/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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

// Up to 15 digits fit a double exactly, so the common case needs no rounding at all.
constexpr std::size_t exact_digits = 15;

// 2^63: every whole double below it is an int64.
constexpr double int64_limit = 9223372036854775808.0;

// The powers of ten that a double holds exactly.
constexpr std::array<double, 23> exact_powers{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A decimal of this many significant digits is rounded as its first ones followed by a nonzero digit: no two
// neighbouring doubles are told apart by more than 767 digits, so the rest changes nothing but that.
constexpr std::size_t most_digits = 800;

// A non-negative whole number in base 2^32, least significant word first: just what rounding a decimal to the
// nearest double needs.
class Whole {
 public:
  explicit Whole(std::uint32_t value) {
    if (value != 0) words_.push_back(value);
  }

  // this = this * factor + add.
  void multiply_add(std::uint32_t factor, std::uint32_t add) {
    std::uint64_t carry = add;
    for (std::uint32_t& w : words_) {
      carry += static_cast<std::uint64_t>(w) * factor;
      w = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) words_.push_back(static_cast<std::uint32_t>(carry));
  }

  void times_power_of_ten(long exponent) {
    for (; exponent >= 9; exponent -= 9) multiply_add(1'000'000'000, 0);
    for (; exponent > 0; --exponent) multiply_add(10, 0);
  }

  void shift_left(long bits) {
    if (words_.empty() || bits == 0) return;
    const auto whole_words = static_cast<std::size_t>(bits / 32);
    const auto rest = static_cast<unsigned>(bits % 32);
    if (rest != 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t& w : words_) {
        const std::uint32_t next = w >> (32 - rest);
        w = (w << rest) | carry;
        carry = next;
      }
      if (carry != 0) words_.push_back(carry);
    }
    words_.insert(words_.begin(), whole_words, 0);
  }

  [[nodiscard]] long bits() const {
    if (words_.empty()) return 0;
    return static_cast<long>(32 * (words_.size() - 1)) + std::bit_width(words_.back());
  }

  // this -= other, where other <= this.
  void subtract(const Whole& other) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      std::int64_t d = static_cast<std::int64_t>(words_[i]) - borrow - (i < other.words_.size() ? other.words_[i] : 0);
      borrow = d < 0 ? 1 : 0;
      words_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
    }
    while (!words_.empty() && words_.back() == 0) words_.pop_back();
  }

  // this = floor(this / divisor); the remainder.
  std::uint32_t divide_small(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (std::size_t i = words_.size(); i-- > 0;) {
      const std::uint64_t part = (rest << 32) | words_[i];
      words_[i] = static_cast<std::uint32_t>(part / divisor);
      rest = part % divisor;
    }
    while (!words_.empty() && words_.back() == 0) words_.pop_back();
    return static_cast<std::uint32_t>(rest);
  }

  // Its decimal digits, none for zero.
  [[nodiscard]] std::string digits() const {
    Whole rest = *this;
    std::string reversed;
    while (!rest.words_.empty()) {
      std::uint32_t part = rest.divide_small(1'000'000'000);
      for (int i = 0; i < 9 && (part != 0 || !rest.words_.empty()); ++i, part /= 10) {
        reversed += static_cast<char>('0' + part % 10);
      }
    }
    return {reversed.rbegin(), reversed.rend()};
  }

  // Below zero, zero or above zero as a is less than, equal to or greater than b.
  friend int compare(const Whole& a, const Whole& b) {
    if (a.words_.size() != b.words_.size()) return a.words_.size() < b.words_.size() ? -1 : 1;
    for (std::size_t i = a.words_.size(); i-- > 0;) {
      if (a.words_[i] != b.words_[i]) return a.words_[i] < b.words_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  std::vector<std::uint32_t> words_;
};

// floor(n / d), below 2^55, with n left as the remainder.
std::uint64_t divide(Whole& n, const Whole& d) {
  std::uint64_t quotient = 0;
  for (int bit = 54; bit >= 0; --bit) {
    Whole step = d;
    step.shift_left(bit);
    if (compare(n, step) >= 0) {
      n.subtract(step);
      quotient |= std::uint64_t{1} << bit;
    }
  }
  return quotient;
}

// The double nearest to `digits` (no leading zero) times ten to `exponent`, ties to the even one: the quotient
// of two whole numbers scaled by a power of two to 53 bits (fewer below the smallest normal double), rounded
// by its remainder.
double nearest(std::string_view digits, long exponent) {
  Whole n(0);
  for (const char c : digits) n.multiply_add(10, static_cast<std::uint32_t>(c - '0'));
  Whole d(1);
  if (exponent >= 0) {
    n.times_power_of_ten(exponent);
  } else {
    d.times_power_of_ten(-exponent);
  }
  // n / d lies in [2^(shift - 1), 2^(shift + 1)); scaled by 2^scale its quotient has 53 bits, or 54.
  long scale = 53 - (n.bits() - d.bits());
  // A normal double's 53 bits end at 2^-1074 at the least.
  const auto quotient_at = [&](long s, Whole& remainder) {
    s = std::min(s, 1074L);
    Whole divisor = d;
    remainder = n;
    if (s >= 0) {
      remainder.shift_left(s);
    } else {
      divisor.shift_left(-s);
    }
    return std::pair{divide(remainder, divisor), divisor};
  };
  Whole remainder(0);
  auto [quotient, divisor] = quotient_at(scale, remainder);
  if (quotient >> 53 != 0) {
    scale -= 1;
    std::tie(quotient, divisor) = quotient_at(scale, remainder);
  }
  scale = std::min(scale, 1074L);
  // Twice the remainder against the divisor: above, or equal with an odd quotient, rounds up.
  remainder.shift_left(1);
  const int half = compare(remainder, divisor);
  if (half > 0 || (half == 0 && (quotient & 1) != 0)) ++quotient;
  return std::ldexp(static_cast<double>(quotient), static_cast<int>(-scale));
}

// `text`, a decimal that is_decimal took, as the nearest double; infinite beyond the largest.
double decimal_value(std::string_view text) {
  const bool negative = text.front() == '-';
  if (text.front() == '+' || negative) text.remove_prefix(1);
  const std::size_t mark = text.find_first_of("eE");
  long exponent = 0;
  if (mark != std::string_view::npos) {
    std::string_view written = text.substr(mark + 1);
    const bool below = written.front() == '-';
    if (written.front() == '+' || below) written.remove_prefix(1);
    // Past a million the value is infinite or zero whatever the digits say.
    for (const char c : written) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000L);
    if (below) exponent = -exponent;
    text = text.substr(0, mark);
  }
  std::string digits;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '.') {
      exponent -= static_cast<long>(text.size() - i - 1);
    } else if (text[i] != '0' || !digits.empty()) {
      digits += text[i];
    }
  }
  const std::size_t last = digits.find_last_not_of('0');
  exponent += static_cast<long>(digits.size() - (last == std::string::npos ? 0 : last + 1));
  digits.resize(last == std::string::npos ? 0 : last + 1);
  const auto count = static_cast<long>(digits.size());
  double value = 0;
  if (digits.empty() || count + exponent < -324) {
    value = 0;
  } else if (count + exponent > 309) {
    value = HUGE_VAL;
  } else if (count <= static_cast<long>(exact_digits) && std::abs(exponent) < static_cast<long>(exact_powers.size())) {
    // Both exact, so the one operation rounds once, as it should.
    std::int64_t whole = 0;
    for (const char c : digits) whole = whole * 10 + (c - '0');
    const double power = exact_powers.at(static_cast<std::size_t>(std::abs(exponent)));
    value = exponent < 0 ? static_cast<double>(whole) / power : static_cast<double>(whole) * power;
  } else {
    if (digits.size() > most_digits) {
      const bool beyond = digits.find_first_not_of('0', most_digits) != std::string::npos;
      exponent += static_cast<long>(digits.size() - most_digits);
      digits.resize(most_digits);
      if (beyond) {
        digits += '1';
        exponent -= 1;
      }
    }
    value = nearest(digits, exponent);
  }
  return negative ? -value : value;
}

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
  // Read here rather than by strtod, which follows the locale a front end set and, in the browser's build,
  // brings a long-double arithmetic of its own.
  const double number = decimal_value(text);
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

namespace {

// A finite double's exact decimal digits (no leading zero; none for zero) and the power of ten of the last one:
// its 53-bit mantissa times 2^e is the mantissa times 5^-e over 10^-e.
std::pair<std::string, int> exact_decimal(double magnitude) {
  int binary = 0;
  const double fraction = std::frexp(magnitude, &binary);
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  binary -= 53;
  Whole n(static_cast<std::uint32_t>(mantissa >> 32));
  n.shift_left(32);
  n.multiply_add(1, static_cast<std::uint32_t>(mantissa));
  if (binary >= 0) {
    n.shift_left(binary);
    return {n.digits(), 0};
  }
  // 5^13 is the largest power of five in a word.
  int fives = -binary;
  for (; fives >= 13; fives -= 13) n.multiply_add(1'220'703'125, 0);
  for (; fives > 0; --fives) n.multiply_add(5, 0);
  return {n.digits(), binary};
}

// `number` as printf's %.{precision}g writes it in the C locale: rounded to that many digits, ties to even,
// without trailing zeros, with an exponent of at least two digits where it lies below 1e-4 or from
// 10^precision up.
// `exact` is exact_decimal's of the number.
std::string as_printf_g(double number, const std::pair<std::string, int>& exact, int precision) {
  if (std::isnan(number)) return std::signbit(number) ? "-nan" : "nan";
  if (std::isinf(number)) return std::signbit(number) ? "-inf" : "inf";
  const auto size = static_cast<std::size_t>(precision);
  std::string digits = exact.first.empty() ? "0" : exact.first;
  const int last = exact.first.empty() ? 0 : exact.second;
  // The power of ten of the first digit, before and after rounding to `precision` digits, ties to even.
  int exponent = static_cast<int>(digits.size()) - 1 + last;
  if (digits.size() > size) {
    const std::string_view rest = std::string_view(digits).substr(size);
    const bool beyond_half =
        rest.front() > '5' || (rest.front() == '5' && rest.find_first_not_of('0', 1) != std::string_view::npos);
    const bool half = rest.front() == '5' && !beyond_half;
    digits.resize(size);
    if (beyond_half || (half && (digits.back() - '0') % 2 == 1)) {
      std::size_t i = size;
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
      } else {
        ++digits[i - 1];
      }
    }
  }
  const std::size_t kept = digits.find_last_not_of('0');
  digits.resize(kept == std::string::npos ? 1 : kept + 1);
  std::string out = std::signbit(number) ? "-" : "";
  if (exponent >= -4 && exponent < precision) {
    if (exponent < 0) {
      out.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
      return out;
    }
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) return out.append(digits).append(whole - digits.size(), '0');
    return out.append(digits, 0, whole).append(".").append(digits, whole);
  }
  out += digits.front();
  if (digits.size() > 1) out.append(".").append(digits, 1);
  out += exponent < 0 ? "e-" : "e+";
  const std::string power = std::to_string(std::abs(exponent));
  if (power.size() < 2) out += '0';
  return out + power;
}

}  // namespace

std::string number_text(double number) {
  if (std::trunc(number) == number && std::fabs(number) < int64_limit) {
    return std::to_string(static_cast<std::int64_t>(number));
  }
  const auto exact = std::isfinite(number) ? exact_decimal(std::fabs(number)) : std::pair<std::string, int>{};
  for (int precision = 15; precision < 17; ++precision) {
    std::string text = as_printf_g(number, exact, precision);
    if (parse_number(text) == number) return text;
  }
  return as_printf_g(number, exact, 17);
}

std::string zero_padded(int value, int width) {
  const std::string digits = std::to_string(static_cast<std::int64_t>(value) < 0 ? -static_cast<std::int64_t>(value)
                                                                                 : static_cast<std::int64_t>(value));
  std::string out = value < 0 ? "-" : "";
  const auto room = static_cast<std::size_t>(std::max(width, 0));
  if (out.size() + digits.size() < room) out.append(room - out.size() - digits.size(), '0');
  return out + digits;
}

}  // namespace armcoach
