// Running armcoach-headless scripts from a test: the lines each print command wrote, and pieces of
// script that bring the app to a screen.
#pragma once

#include <string>
#include <vector>

#include "tests/support.h"

namespace armcoach::testing {

struct ScriptRun {
  int status = 0;
  // One JSON value per `draw`, `events` or `state` line, in order.
  std::vector<Json> lines;
  std::string errors;
};

// Runs `script` as armcoach-headless would with the options `args`.
ScriptRun run_script(const std::vector<std::string>& args, const std::string& script);

// A whole training day from the start scene, rated too easy, up to the screen that follows with its
// input guard open: as a driver script, or played on a session.
std::string day_rated_too_easy();
void play_day_rated_too_easy(HeadlessSession& session);

// The events of every printed `events` line, one list per line.
std::vector<Json> event_lists(const ScriptRun& run);

}  // namespace armcoach::testing
