// A program's command line, read against one table of its options; the same table writes its --help, so
// an option added to the table is parsed and documented at once.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/script/script.h"

namespace armcoach {

// What --help says of one option.
struct OptionText {
  std::string_view name;      // "--data-dir"
  std::string_view value;     // the placeholder of its value ("DIR"); empty for an option without one
  std::string_view fallback;  // what holds when it is not given; empty when nothing does
  std::string_view help;      // one line
};

// One row of a program's option table.
template <class Settings>
struct Option {
  OptionText text;
  // Takes the value into the settings: nothing when it did, otherwise what is wrong with the value.
  std::optional<std::string> (*take)(Settings& settings, const std::string& value);
};

// What the user asked for: a run with these settings, the usage, or the version.
enum class Ask { Run, Help, Version };

template <class Settings>
struct Request {
  Ask ask = Ask::Run;
  Settings settings;
};

// Names that every program takes besides its table.
inline constexpr std::array<std::string_view, 3> own_names{"--help", "-h", "--version"};

// Every name starts with "--", is given once and is none of `own_names`, and every row has its help line.
template <class Settings, std::size_t N>
constexpr bool well_formed(const std::array<Option<Settings>, N>& table) {
  for (std::size_t i = 0; i < N; ++i) {
    const OptionText& t = table[i].text;
    if (!t.name.starts_with("--") || t.name.size() < 3 || t.help.empty()) return false;
    for (const std::string_view own : own_names) {
      if (t.name == own) return false;
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (table[j].text.name == t.name) return false;
    }
  }
  return true;
}

// Reads `args` (without the program's name) left to right from `defaults` on; the first option that
// cannot be read is the Fault. --help, -h and --version end the reading where they stand.
template <class Settings>
std::variant<Request<Settings>, Fault> read_command_line(std::span<const Option<Settings>> table,
                                                         const std::vector<std::string>& args, Settings defaults) {
  Request<Settings> request{Ask::Run, std::move(defaults)};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& given = args[i];
    if (given == "--help" || given == "-h") return Request<Settings>{Ask::Help, std::move(request.settings)};
    if (given == "--version") return Request<Settings>{Ask::Version, std::move(request.settings)};
    const Option<Settings>* option = nullptr;
    for (const Option<Settings>& row : table) {
      if (row.text.name == given) option = &row;
    }
    if (option == nullptr) {
      return Fault{(given.starts_with("-") ? "unknown option " : "unexpected argument ") + given};
    }
    std::string value;
    if (!option->text.value.empty()) {
      if (i + 1 >= args.size()) return Fault{given + " needs a value, " + std::string(option->text.value)};
      value = args[++i];
    }
    if (auto wrong = option->take(request.settings, value)) return Fault{std::move(*wrong)};
  }
  return request;
}

// The --help text: the synopsis lines, one line on what the program does, then a line for each option
// with its value and default, and the options every program has.
std::string usage_text(std::string_view synopsis, std::string_view about, const std::vector<OptionText>& options);

template <class Settings, std::size_t N>
std::string usage_text(std::string_view synopsis, std::string_view about,
                       const std::array<Option<Settings>, N>& table) {
  std::vector<OptionText> texts;
  texts.reserve(N);
  for (const Option<Settings>& row : table) texts.push_back(row.text);
  return usage_text(synopsis, about, texts);
}

// The one line a program prints for an option it could not read: the fault and where to look.
std::string fault_line(std::string_view program, const Fault& fault);

// "PROGRAM VERSION", the line --version prints.
std::string version_line(std::string_view program);

}  // namespace armcoach
