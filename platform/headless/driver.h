// armcoach-headless: reads a script of commands, one a line, and prints what the app drew and did as JSON.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace armcoach {

// Exit status: 0 when the script ran to its end or `quit`, 2 for a bad option or line.
int run_driver(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace armcoach
