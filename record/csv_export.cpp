#include "record/csv_export.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "programme/number_text.h"

namespace armcoach {

namespace {

// A whole number as the log writes it: digits only, no leading zero, at most `digits` of them.
std::optional<int> plain_number(std::string_view text, std::size_t digits) {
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
  return month == 2 && leap(year) ? 29 : days.at(static_cast<std::size_t>(month - 1));
}
static_assert(days_in(2, 2024) == 29 && days_in(2, 1900) == 28 && days_in(2, 2000) == 29 && days_in(12, 2026) == 31);

// A spreadsheet runs a cell that starts with one of these as a formula; a leading apostrophe keeps it text.
bool reads_as_formula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

void append_field(std::string& out, std::string_view text) {
  const std::string_view guard = reads_as_formula(text) ? "'" : "";
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(guard).append(text);
    return;
  }
  out.append("\"").append(guard);
  for (const char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace

std::optional<std::string> iso_date(std::string_view text) {
  const std::size_t first = text.find('/');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find('/', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto day = plain_number(text.substr(0, first), 2);
  const auto month = plain_number(text.substr(first + 1, second - first - 1), 2);
  const auto year = plain_number(text.substr(second + 1), 4);
  if (!day || !month || !year || *month > 12 || *day > days_in(*month, *year)) return std::nullopt;
  std::array<char, 40> iso{};
  std::snprintf(iso.data(), iso.size(), "%04d-%02d-%02d", *year, *month, *day);
  return iso.data();
}

std::string csv_of(const History& history) {
  std::string out = "day,date,repetitions\r\n";
  for (const LoggedDay& day : history.days) {
    out.append(number_text(static_cast<double>(day.day) + 1)).push_back(',');
    if (day.date) {
      const std::optional<std::string> iso = iso_date(*day.date);
      append_field(out, iso ? *iso : *day.date);
    }
    out.push_back(',');
    if (day.repetitions) out.append(number_text(*day.repetitions));
    out.append("\r\n");
  }
  out.append(number_text(history.training_days)).append(",total,").append(number_text(history.total_reps));
  out.append("\r\n");
  return out;
}

}  // namespace armcoach
