#include "tests/script_support.h"

#include <array>
#include <optional>
#include <sstream>

#include "platform/headless/driver.h"

namespace armcoach::testing {

ScriptRun run_script(const std::vector<std::string>& args, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out;
  std::ostringstream err;
  ScriptRun run;
  run.status = run_driver(args, in, out, err);
  run.errors = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) run.lines.push_back(Json::parse(line));
  return run;
}

namespace {

// A press, after the ticks that its screen's guard holds. The overview has no guard; every later screen
// holds its bands for 15 ticks, and the rest screen's continue band skips the rest.
struct Step {
  int wait = 0;
  std::optional<int> y;
};

constexpr std::array<Step, 8> day_steps{{
    {0, 750},                                              // start the day
    {15, 850}, {15, 850}, {15, 850}, {15, 850}, {15, 850},  // done, skip, done, skip, done
    {15, 850},                                             // rate: too easy
    {15, std::nullopt},                                     // the next screen's guard opens
}};

}  // namespace

std::string day_rated_too_easy() {
  std::string script = "goto training\n";
  for (const Step& s : day_steps) {
    if (s.wait > 0) script += "tick " + std::to_string(s.wait) + "\n";
    if (s.y) script += "press 320 " + std::to_string(*s.y) + "\n";
  }
  return script;
}

void play_day_rated_too_easy(HeadlessSession& session) {
  session.go_to(Scene::Training);
  for (const Step& s : day_steps) {
    session.tick(s.wait);
    if (s.y) session.press(320, *s.y);
  }
}

std::vector<Json> event_lists(const ScriptRun& run) {
  std::vector<Json> lists;
  for (const Json& j : run.lines) {
    if (j.contains("events")) lists.push_back(j.at("events"));
  }
  return lists;
}

}  // namespace armcoach::testing
