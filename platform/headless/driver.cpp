#include "platform/headless/driver.h"

#include <ostream>

#include "platform/headless/script.h"
#include "platform/headless/session.h"

namespace armcoach {

int run_driver(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  const auto options = parse_options(args);
  if (const auto* fault = std::get_if<Fault>(&options)) {
    err << "armcoach-headless: " << fault->what << '\n'
        << "usage: armcoach-headless [--data-dir DIR] [--now YYYY-MM-DDTHH:MM:SS] [--os ios|android|linux] "
           "[--seed N] < script\n";
    return 2;
  }
  HeadlessSession session(std::get<HeadlessOptions>(options));
  return run_script(session, in, out, err);
}

}  // namespace armcoach
