// The App: the scene runtime with the app's globals, save file, settings and the platform's ports, and the
// frame its screens draw.
#pragma once

#include <string_view>
#include <utility>

#include "app/globals.h"
#include "app/preferences.h"
#include "app/settings.h"
#include "programme/save_file.h"
#include "runtime/ports/frame.h"
#include "runtime/ports/messages.h"
#include "runtime/ports/ports.h"
#include "runtime/runtime.h"

namespace armcoach {

// What the user is told when the record could not be saved, until it is.
inline constexpr std::string_view unsaved_message =
    "Your record could not be saved on this device. The app keeps what you did and tries again.";
inline constexpr std::string_view unreadable_message =
    "Your record cannot be read, so it is left as it is and nothing new is saved to it.";

class App {
 public:
  // Creates a scene's opening controllers. The table names every screen, so it lives above them (core/),
  // and the App is handed it.
  using SceneTable = void (*)(App& app, Scene scene, Opening opening);

  // `messages` outlives the App; English, the screens' own words, when none is given.
  App(const Ports& ports, Settings settings, SceneTable scenes, const Messages& messages = english());

  // The words as the screens write them.
  static const Messages& english();

  // Enters the start scene; the first tick follows.
  void launch() { runtime_.launch(); }
  void tick();
  void press(Point press) { runtime_.queue_press(press); }
  void answer(const AsyncAnswer& answer) { runtime_.queue_answer(answer); }
  // What the last tick drew; a tick's draw phase starts it afresh.
  [[nodiscard]] const Frame& frame() const { return frame_; }
  // In the dark theme the screens' black ink is drawn white, as the page behind it is dark.
  void draw(DrawCall call);
  void set_theme(Theme theme) { theme_ = theme; }
  [[nodiscard]] Theme theme() const { return theme_; }
  // For the frame of this tick: its texts are read when the user reads them, and this is said aloud.
  void read_texts_when_read() { frame_.reading = Reading::WhenRead; }
  void announce(std::string text) { announcement_ = std::move(text); }
  void offer(PageAction action) { frame_.page_actions.push_back(action); }

  [[nodiscard]] Runtime& runtime() { return runtime_; }
  [[nodiscard]] Globals& globals() { return globals_; }
  [[nodiscard]] const Ports& ports() const { return ports_; }
  [[nodiscard]] SaveFile& save_file() { return save_file_; }
  [[nodiscard]] const Settings& settings() const { return settings_; }
  [[nodiscard]] const Messages& messages() const { return messages_; }
  // The user's choices of cues; the platform reads them from where it keeps them and hands over each change.
  [[nodiscard]] const Preferences& preferences() const { return preferences_; }
  void set_preferences(const Preferences& preferences) { preferences_ = preferences; }
  [[nodiscard]] RequestId new_request() { return ++last_request_; }

 private:
  void settle_save_file();

  Ports ports_;
  Settings settings_;
  const Messages& messages_;
  Theme theme_ = Theme::Light;
  Preferences preferences_;
  Globals globals_;
  SaveFile save_file_;
  Frame frame_;
  std::string announcement_;
  Runtime runtime_;
  RequestId last_request_ = 0;
  SaveState told_ = SaveState::Saved;
};

}  // namespace armcoach
