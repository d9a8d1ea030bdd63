#include "platform/headless/driver.h"

#include <ostream>

#include "platform/headless/script.h"
#include "platform/headless/session.h"
#include "platform/posix/folder_lock.h"

namespace armcoach {

int run_driver(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  const auto options = parse_options(args);
  if (const auto* fault = std::get_if<Fault>(&options)) {
    err << "armcoach-headless: " << fault->what << '\n'
        << "usage: armcoach-headless [--data-dir DIR] [--now YYYY-MM-DDTHH:MM:SS] [--os ios|android|linux] "
           "[--seed N] < script\n";
    return 2;
  }
  const auto& chosen = std::get<HeadlessOptions>(options);
  // Two apps on one folder would each replace the file with their own history and lose the other's days.
  const FolderLock lock(chosen.data_dir);
  if (lock.claim() == FolderClaim::InUse) {
    err << "armcoach-headless: the app is already running on the data folder " << chosen.data_dir.string() << '\n';
    return 2;
  }
  HeadlessSession session(chosen);
  return run_script(session, in, out, err);
}

}  // namespace armcoach
