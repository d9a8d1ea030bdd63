/*
 * Parses a typed field as a signed 64-bit number and sorts each failure into a Problem, whose
 * English text the caller can translate before showing.
 */
#include "platform/shared/number_entry.h"

#include <charconv>

namespace armcoach {

std::string_view problem_text(Problem problem) {
  switch (problem) {
    case Problem::None: return "";
    case Problem::Empty: return "Please type a number.";
    case Problem::NotANumber: return "Please type a whole number.";
    case Problem::TooLarge: return "That number is too large.";
    case Problem::TooSmall: return "That number is too small.";
  }
  return "";
}

std::variant<std::int64_t, Problem> read_number(std::string_view field) {
  if (field.empty()) return Problem::Empty;
  std::int64_t value = 0;
  const char* end = field.data() + field.size();
  const auto [stop, error] = std::from_chars(field.data(), end, value);
  // Digits alone decide this, so the minus sign tells which end of the range was passed.
  if (error == std::errc::result_out_of_range) return field.front() == '-' ? Problem::TooSmall : Problem::TooLarge;
  // The whole field must be used: "12a" stops at the a, and "+5" or " 5" fails at once.
  if (error != std::errc{} || stop != end) return Problem::NotANumber;
  return value;
}

}  // namespace armcoach
