// armcoach-headless: the app on the headless platform, driven by a script on standard input.
#include <iostream>
#include <new>

#include "platform/headless/driver.h"
#include "platform/posix/record_files.h"

// Running out of memory anywhere ends the run with one line: every change before it is on disk already, and
// the replacement it may have cut short leaves the file as it was.
int main(int argc, char** argv) try {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return armcoach::run_driver(args, std::cin, std::cout, std::cerr);
} catch (const std::bad_alloc&) {
  std::cerr << "armcoach-headless: " << armcoach::out_of_memory_line << '\n';
  return 1;
}
