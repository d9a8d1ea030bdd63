// The app's words in the user's language: every text a screen draws, every band's label and screen's title,
// and the texts the app hands to the other ports, are looked up here by their English form. English is the
// identity, so an app without a catalogue says exactly what it always said.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace armcoach {

class Messages {
 public:
  virtual ~Messages() = default;
  // `english` in the user's language; `english` itself where the catalogue has no translation of it.
  [[nodiscard]] virtual std::string_view text(std::string_view english) const = 0;
  // The form of a text that counts `n` things, looked up by its English singular: in English `one` when n
  // is 1 and `other` otherwise; a language with more forms picks by its own rule.
  [[nodiscard]] virtual std::string_view count(std::string_view one, std::string_view other,
                                               std::uint64_t n) const = 0;
};

// English, the words as the screens write them.
class English final : public Messages {
 public:
  [[nodiscard]] std::string_view text(std::string_view english) const override { return english; }
  [[nodiscard]] std::string_view count(std::string_view one, std::string_view other,
                                       std::uint64_t n) const override {
    return n == 1 ? one : other;
  }
};

// A text with named places ("Progress of Level {level}") filled in, so that a language may put the number
// where its own word order wants it. A place without a value, and any other brace, stays as it is written.
using Filling = std::pair<std::string_view, std::string_view>;
std::string filled(std::string_view pattern, std::initializer_list<Filling> values);

// A number of the record as the count that picks a plural form: a whole number as it is; a negative or
// fractional one (a hand-edited file) as 0, which every language writes with the form it uses for "none".
std::uint64_t count_of(double number);

}  // namespace armcoach
