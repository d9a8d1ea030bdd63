// Numbers in the save file and the driver's output: every usual decimal form reads, nothing else does, and
// what is written is the shortest text that reads back as the same number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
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
  // Both need all 17 significant digits to read back: the double after 1 is 1.0000000000000002,
  // and one digit fewer would read as 1.
  EXPECT_EQ(parse_number(number_text(std::numeric_limits<double>::max())), std::numeric_limits<double>::max());
  EXPECT_EQ(parse_number(number_text(std::nextafter(1.0, 2.0))), std::nextafter(1.0, 2.0));
}

}  // namespace
}  // namespace armcoach::testing
