// A whole number typed into a field, read as the fitness question needs it: what every front end that
// lets the user type the answer shares, so each refuses the same texts with the same words.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

namespace armcoach {

// Why a field gave no answer; the dialog shows its text under the field.
enum class Problem { None, Empty, NotANumber, TooLarge, TooSmall };
std::string_view problem_text(Problem problem);

// The field's number: decimal digits with an optional minus in front, within 64 bits; else the problem.
std::variant<std::int64_t, Problem> read_number(std::string_view field);

}  // namespace armcoach
