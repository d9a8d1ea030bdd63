// The driver's script language, shared by armcoach-headless and the desktop's --script: commands parsed
// line by line and run against an App whose platform steps it and answers the platform's own commands.
#pragma once

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/app.h"
#include "platform/script/headless_platform.h"
#include "platform/shared/question_was.h"
#include "runtime/recorder.h"

namespace armcoach {

// Why an option or a line could not be read, or a command could not run.
struct Fault {
  std::string what;
};

// What a platform lends the script runner: its App, the record of what the app asked, the fakes that the
// SDK and clock commands drive, how it runs ticks, and the commands that only it knows.
class ScriptPlatform {
 public:
  virtual ~ScriptPlatform() = default;

  virtual App& app() = 0;
  virtual HeadlessPlatform& fakes() = 0;
  virtual Recorder& recorder() = 0;
  // Runs ticks: the fake clock moves, due answers arrive, the app ticks (and, on a screen, shows the frame).
  virtual void step(int ticks) = 0;
  // Answers an open question, the newest or the one named; NotOpen when there is none such.
  virtual QuestionWas answer(std::optional<RequestId> id, Outcome outcome, std::int64_t value) = 0;
  // A command this platform adds: nothing when it does not know the verb; otherwise a Fault when the line
  // is not one it can read or the command failed, and no Fault when it ran. A line it cannot read changes
  // nothing.
  virtual std::optional<std::optional<Fault>> own_command(const std::vector<std::string>& words);

  // The commands that run alike on every platform, for a script and for a test that drives one directly.
  void press(int x, int y);
  void go_to(Scene scene);
  // The last frame's draw calls, as `draw` prints them.
  [[nodiscard]] nlohmann::ordered_json draw();
  // What the last frame says and offers: the screen's title, its texts and its bands in reading order, as
  // `bands` prints them.
  [[nodiscard]] nlohmann::ordered_json bands();
  // What the app asked of the platform since the last call, as `events` prints it; then forgotten.
  [[nodiscard]] nlohmann::ordered_json events();
  // The globals, the scene and the live controllers, as `state` prints them.
  [[nodiscard]] nlohmann::ordered_json state();
};

// An app's last frame, as `draw` prints it, what it offers, as `bands` does, and its globals, scene and live
// controllers, as `state` does: for any front end that shows them to a test.
nlohmann::ordered_json draw_json(App& shown);
nlohmann::ordered_json bands_json(App& shown);
nlohmann::ordered_json state_json(App& shown);

// The values of the options every script run takes, as a program's option table reads them: nothing when
// the value was taken, otherwise what is wrong with it.
std::optional<std::string> take_data_dir(HeadlessOptions& options, const std::string& value);
std::optional<std::string> take_assets(HeadlessOptions& options, const std::string& value);
std::optional<std::string> take_now(HeadlessOptions& options, const std::string& value);
std::optional<std::string> take_os(HeadlessOptions& options, const std::string& value);
std::optional<std::string> take_seed(HeadlessOptions& options, const std::string& value);
std::optional<std::string> take_language(HeadlessOptions& options, const std::string& value);
std::optional<std::string> take_theme(HeadlessOptions& options, const std::string& value);
std::optional<std::string> take_sound(HeadlessOptions& options, const std::string& value);
std::optional<std::string> take_vibration(HeadlessOptions& options, const std::string& value);

// Runs the script to its end or `quit`: 0, or 2 with "line N: what" on `err` for a line it cannot read or run.
int run_script(ScriptPlatform& platform, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace armcoach
