// The desktop app's command line: one table of its options, from which both the reading and --help come.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/script/command_line.h"
#include "platform/script/headless_platform.h"
#include "platform/posix/record_files.h"

namespace armcoach {

struct DesktopArguments {
  // What a --script run takes; its assets serve the window too.
  HeadlessOptions session;
  std::optional<std::filesystem::path> data_dir;
  std::optional<std::filesystem::path> script;
  // --now, --os or --seed was given: they mean something only to a script.
  bool script_option_given = false;
  // --lang was given; without it the window speaks the language of the user's locale, a script English.
  bool language_given = false;
  // The record's options, done in this order instead of opening the window.
  std::vector<RecordRequest> record;
};

// Reads the arguments from `defaults` on (the assets found for the program); a --script run without
// --data-dir keeps the driver's own default folder, never the user's data.
std::variant<Request<DesktopArguments>, Fault> read_desktop_arguments(const std::vector<std::string>& args,
                                                                      DesktopArguments defaults);

// What --help prints: every option with its value and default.
std::string desktop_usage();

}  // namespace armcoach
