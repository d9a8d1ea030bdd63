// armcoach-headless: the app on the headless platform, driven by a script on standard input.
#include <iostream>

#include "platform/headless/driver.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return armcoach::run_driver(args, std::cin, std::cout, std::cerr);
}
