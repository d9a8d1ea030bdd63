/*
 * Converts between calendar days and their texts. logged_day cuts a text at its first two slashes,
 * has plain_number check each part, then tests the whole against the calendar.
 */
#include "record/iso_day.h"

#include <array>
#include <charconv>

namespace armcoach {

namespace {

// A whole number as the log writes it: digits only, no leading zero, at most `digits` of them.
std::optional<int> plain_number(std::string_view text, std::size_t digits) {
  // Refusing a leading zero also refuses 0 itself, so a number that passes is at least 1.
  if (text.empty() || text.size() > digits || text.front() == '0') return std::nullopt;
  if (text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

constexpr bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

constexpr int days_in(int month, int year) {
  constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Expects a month from 1 to 12; at() throws for any other.
  return month == 2 && leap(year) ? 29 : days.at(static_cast<std::size_t>(month - 1));
}
static_assert(days_in(2, 2024) == 29 && days_in(2, 1900) == 28 && days_in(2, 2000) == 29 && days_in(12, 2026) == 31);

// Pads with zeros on the left, 7 to 07 at width 2; longer numbers stay whole.
std::string padded(int value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

}  // namespace

std::string iso_day(CalendarDate date) {
  return padded(date.year, 4) + "-" + padded(date.month, 2) + "-" + padded(date.day, 2);
}

std::optional<CalendarDate> logged_day(std::string_view text) {
  const std::size_t first = text.find('/');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find('/', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto day = plain_number(text.substr(0, first), 2);
  const auto month = plain_number(text.substr(first + 1, second - first - 1), 2);
  // A third slash would fall into this part and fail the digits check.
  const auto year = plain_number(text.substr(second + 1), 4);
  // The month is tested before days_in uses it as an index. 29/2/2024 passes, 29/2/2023 does not.
  if (!day || !month || !year || *month > 12 || *day > days_in(*month, *year)) return std::nullopt;
  return CalendarDate{*day, *month, *year};
}

}  // namespace armcoach
