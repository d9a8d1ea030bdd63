/*
 * Runs the driver in-process over string streams, so a test gets its exit status, error text and
 * parsed output without a child process.
 */
#include "tests/script_run.h"

#include <sstream>

#include "platform/headless/driver.h"

namespace armcoach::testing {

ScriptRun run_script(const std::filesystem::path& data_dir, const std::string& script,
                     const std::vector<std::string>& options) {
  std::vector<std::string> args{"--data-dir", data_dir.string()};
  args.insert(args.end(), options.begin(), options.end());
  std::istringstream in(script);
  std::ostringstream out;
  std::ostringstream err;
  ScriptRun run;
  run.status = run_driver(args, in, out, err);
  run.errors = err.str();
  std::istringstream lines(out.str());
  // Each output line has to be one complete JSON value, since each is parsed alone.
  for (std::string line; std::getline(lines, line);) run.lines.push_back(Json::parse(line));
  return run;
}

}  // namespace armcoach::testing
