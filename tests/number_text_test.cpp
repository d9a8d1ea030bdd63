// Numbers in the save file and the driver's output: every usual decimal form reads, nothing else does, and
// what is written is the shortest text that reads back as the same number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "programme/number_text.h"

namespace armcoach::testing {
namespace {

// Holds parse_number and number_text to tables of exact results. The first table fixes which texts
// give a number and which give nothing; the second fixes the text for a number and then sends it
// back through parse_number, so a change to either function that the other does not follow shows
// up here.
TEST(ParseNumber, ReadsEveryUsualDecimalFormAndNothingElse) {
  // 2^53 + 1 = 9007199254740993 lies halfway between two doubles and must round to the even one,
  // 9007199254740992. A text beyond a double's range, such as 1e400, must give nothing and not
  // infinity.
  const std::vector<std::pair<std::string, std::optional<double>>> cases{
      {"7", 7},
      {" 7.0 ", 7},
      {"1e3", 1000},
      {"1E+3", 1000},
      {"111.5", 111.5},
      {"-3", -3},
      {"+5", 5},
      {".5", 0.5},
      {"5.", 5},
      {"2.5e-3", 0.0025},
      {"9007199254740993", 9007199254740992.0},
      {"123456789012345678901234567890", 1.2345678901234568e29},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"0x10", std::nullopt},
      {"\"1040\"", std::nullopt},
      {"1040 ; note", std::nullopt},
      {"12abc", std::nullopt},
      {"1e", std::nullopt},
      {"--1", std::nullopt},
      {".", std::nullopt},
      {"1e400", std::nullopt},
      {"1 000", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(parse_number(text), expected) << '"' << text << '"';
}

// The nearest double, ties to the even one, wherever rounding is hard: halfway between two doubles, next to the
// largest and below the smallest normal one, and where a digit hundreds of places down decides.
TEST(ParseNumber, RoundsEveryDecimalToTheNearestDouble) {
  const std::string zeros(1000, '0');
  const double smallest = std::numeric_limits<double>::denorm_min();
  const std::vector<std::pair<std::string, std::optional<double>>> cases{
      {"9007199254740993", 9007199254740992.0},
      {"9007199254740995", 9007199254740996.0},
      {"9007199254740993." + zeros + "1", 9007199254740994.0},
      {"9007199254740993" + zeros + "e-1000", 9007199254740992.0},
      {"0." + zeros + "9007199254740993e1016", 9007199254740992.0},
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"1.7976931348623158e308", std::numeric_limits<double>::max()},
      {"1.7976931348623159e308", std::nullopt},
      {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
      {"2.2250738585072011e-308", std::nextafter(std::numeric_limits<double>::min(), 0.0)},
      {"4.9406564584124654e-324", smallest},
      {"2.4703282292062328e-324", smallest},
      {"2.4703282292062327e-324", 0.0},
      {"-1e-400", -0.0},
      {"1e-99999999999", 0.0},
      {"1e99999999999", std::nullopt},
      {"0.1", 0.1},
      {"-0.000123", -0.000123},
      {"1.50", 1.5},
      {"123.456e-2", 1.23456},
  };
  for (const auto& [text, expected] : cases) {
    const auto read = parse_number(text);
    ASSERT_EQ(read.has_value(), expected.has_value()) << text.substr(0, 40);
    if (read) {
      EXPECT_EQ(std::signbit(*read), std::signbit(*expected)) << text.substr(0, 40);
    }
    EXPECT_EQ(read, expected) << text.substr(0, 40);
  }
}

// Against the C library's own conversion, on decimals of every length and exponent.
TEST(ParseNumber, ReadsAsTheCLibraryDoes) {
  std::mt19937 random(2026);
  const auto below = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  for (int i = 0; i < 10'000; ++i) {
    std::string text = below(2) == 0 ? "" : "-";
    const int length = 1 + below(below(4) == 0 ? 60 : 20);
    const int point = below(length + 1);
    for (int d = 0; d < length; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + (d == 0 ? 1 + below(9) : below(10)));
    }
    text += 'e' + std::to_string(below(700) - 350);
    const double expected = std::strtod(text.c_str(), nullptr);
    const auto read = parse_number(text);
    if (!std::isfinite(expected)) {
      EXPECT_EQ(read, std::nullopt) << text;
    } else {
      EXPECT_EQ(read, expected) << text;
    }
  }
}

TEST(NumberText, WritesTheShortestTextThatReadsBackExactly) {
  const std::vector<std::pair<double, std::string>> cases{
      {0, "0"},
      {-0.0, "0"},
      {100, "100"},
      {-3, "-3"},
      {111.5, "111.5"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {9007199254740992.0, "9007199254740992"},
      {1e18, "1000000000000000000"},
      {1e20, "1e+20"},
      {1e300, "1e+300"},
      {2.5e-7, "2.5e-07"},
  };
  for (const auto& [number, text] : cases) {
    EXPECT_EQ(number_text(number), text);
    EXPECT_EQ(parse_number(number_text(number)), number) << text;
  }
  EXPECT_EQ(number_text(1.0 / 30), "0.03333333333333333");
  EXPECT_EQ(number_text(-9.99999999999999999e-5), "-0.0001");
  EXPECT_EQ(number_text(0.5e-4), "5e-05");
  EXPECT_EQ(number_text(123456789012345.67), "123456789012345.67");
  EXPECT_EQ(number_text(std::numeric_limits<double>::denorm_min()), "4.94065645841247e-324");
  EXPECT_EQ(parse_number(number_text(std::numeric_limits<double>::max())), std::numeric_limits<double>::max());
  EXPECT_EQ(parse_number(number_text(std::nextafter(1.0, 2.0))), std::nextafter(1.0, 2.0));
}

TEST(ZeroPadded, WritesAsPrintfsZeroPaddedWholeNumbers) {
  constexpr int values[] = {0, 7, 59, 2026, 12345, -5, -2026, std::numeric_limits<int>::min(),
                            std::numeric_limits<int>::max()};
  for (const int value : values) {
    for (const int width : {0, 2, 4}) {
      char buffer[24];
      static_cast<void>(std::snprintf(buffer, sizeof buffer, "%0*d", width, value));
      EXPECT_EQ(zero_padded(value, width), buffer) << value << " in " << width;
    }
  }
}

// The C library's %g, tried at 15, 16 and 17 digits: what the driver and the save file wrote before the app
// wrote its numbers itself, which they must go on writing byte for byte.
std::string printf_text(double number) {
  if (std::trunc(number) == number && std::fabs(number) < 9223372036854775808.0) {
    return std::to_string(static_cast<std::int64_t>(number));
  }
  char buffer[40];
  for (int precision = 15; precision < 17; ++precision) {
    static_cast<void>(std::snprintf(buffer, sizeof buffer, "%.*g", precision, number));
    if (std::strtod(buffer, nullptr) == number) return buffer;
  }
  static_cast<void>(std::snprintf(buffer, sizeof buffer, "%.17g", number));
  return buffer;
}

TEST(NumberText, WritesEveryDoubleAsTheCLibrarysPrintfDid) {
  std::mt19937_64 random(2026);
  for (int i = 0; i < 6'000; ++i) {
    // Any bit pattern that is a finite double, and decimals of a few digits, as a record holds them.
    const std::uint64_t bits = random();
    double number = 0;
    std::memcpy(&number, &bits, sizeof number);
    if (!std::isfinite(number)) continue;
    if (i % 2 == 0) {
      number = static_cast<double>(random() % 100'000) / std::pow(10.0, static_cast<double>(random() % 12));
    }
    EXPECT_EQ(number_text(number), printf_text(number)) << printf_text(number);
  }
}

}  // namespace
}  // namespace armcoach::testing
