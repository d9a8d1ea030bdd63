/*
 * Builds the lines a program prints about its command line: the help, a fault and the version.
 * Each comes back as text ending in a newline, and printing it is left to the caller.
 */
#include "platform/script/command_line.h"

#include <algorithm>

namespace armcoach {

namespace {

std::string left_column(const OptionText& t) {
  std::string column(t.name);
  if (!t.value.empty()) column.append(" ").append(t.value);
  return column;
}

}  // namespace

std::string usage_text(std::string_view synopsis, std::string_view about, const std::vector<OptionText>& options) {
  std::vector<OptionText> rows = options;
  // These two rows are added here because well_formed refuses a table that names them itself.
  rows.push_back({"-h, --help", "", "", "print this help and exit"});
  rows.push_back({"--version", "", "", "print the version and exit"});
  // The width is measured over all rows before any is written, so the help texts line up.
  std::size_t width = 0;
  for (const OptionText& t : rows) width = std::max(width, left_column(t).size());

  std::string text;
  text.append("usage: ").append(synopsis).append("\n").append(about).append("\n\noptions:\n");
  for (const OptionText& t : rows) {
    const std::string column = left_column(t);
    // With "--data-dir DIR" (14 characters) the widest, "-h, --help" (10) gets 14 - 10 + 2 = 6
    // spaces. The subtraction can't wrap, as width is the maximum over these same rows.
    text.append("  ").append(column).append(width - column.size() + 2, ' ').append(t.help);
    if (!t.fallback.empty()) text.append(" (default: ").append(t.fallback).append(")");
    text.append("\n");
  }
  return text;
}

std::string fault_line(std::string_view program, const Fault& fault) {
  return std::string(program) + ": " + fault.what + " (" + std::string(program) + " --help shows the usage)\n";
}

std::string version_line(std::string_view program) { return std::string(program) + " " + ARMCOACH_VERSION + "\n"; }

}  // namespace armcoach
