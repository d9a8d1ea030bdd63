// armcoach-headless: reads a script of commands, one a line, and prints what the app drew and did as JSON.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace armcoach {

// Exit status: 0 when the script ran to its end or `quit` (or the usage or version was asked for), 2 for
// a bad option or line.
int run_driver(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// What --help prints: every option with its value and default.
std::string driver_usage();

}  // namespace armcoach
