// Runs a script through the headless driver, as armcoach-headless would, and hands back its JSON lines.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support.h"

namespace armcoach::testing {

struct ScriptRun {
  int status = 0;
  std::vector<Json> lines;
  std::string errors;
};

// `options` are the driver's own (--os ios, --now ...); the data folder is always `data_dir`.
ScriptRun run_script(const std::filesystem::path& data_dir, const std::string& script,
                     const std::vector<std::string>& options = {});

}  // namespace armcoach::testing
