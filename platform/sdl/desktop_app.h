// The desktop app: the App on SDL's window, sound and dialogs, built in this one place for the window loop
// and for a script run, which differ only in the ports outside the window they hand it. The window loop
// runs at 30 ticks a second, sleeps between ticks and shows a frame only when it changed. A keyboard
// reaches every band and the number panel, and the window's title names the screen.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/app.h"
#include "language/catalogue.h"
#include "platform/script/headless_platform.h"
#include "platform/sdl/desktop_log.h"
#include "platform/sdl/keyboard_focus.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_dialogs.h"
#include "platform/sdl/sdl_window.h"
#include "runtime/pointer.h"
#include "runtime/recorder.h"
#include "training_day/day_snapshot.h"

namespace armcoach {

struct DesktopPaths {
  std::filesystem::path assets;
  std::filesystem::path data;
  Appearance appearance{};
};

// The App's ports round the window's own sound and dialogs: the system's services, or a script's fakes.
using PortsAround = std::function<Ports(Audio& sound, Dialogs& dialogs)>;

// Whether what the app asks of its platform is kept for a reader (a script's `events`).
enum class Recording { Off, On };

class Desktop {
 public:
  // What a test sees of the window loop: the desktop after each pass, on the loop's own thread.
  using Watch = std::function<void(Desktop&)>;

  // `dialogs` are the window's; they are the owner's so that a port outside the window can speak through
  // them too (the desktop's Facebook says it is not there).
  Desktop(SdlWindow& window, const std::filesystem::path& assets, SdlDialogs& dialogs, const PortsAround& around,
          Recording recording, DayKeeping keeping = DayKeeping::Off, const Appearance& appearance = {});

  [[nodiscard]] App& app() { return *app_; }
  // Null unless the desktop was built with Recording::On.
  [[nodiscard]] Recorder* recorder() { return recorder_ ? &*recorder_ : nullptr; }
  [[nodiscard]] SdlCanvas& canvas() { return canvas_; }
  [[nodiscard]] const SdlDialogs& dialogs() const { return dialogs_; }

  // One tick of the app and of the dialogs.
  void tick();
  // The app's frame with the dialogs over it, in the window: where either changed, or all of it. True when
  // it drew.
  bool show(Redraw redraw);

  // Launches the app and runs the window loop until the window is closed; the exit status.
  int run(const Watch& watch = {});

  // One event from the window, as the loop takes it (a script feeds its keys here too). Whole when the
  // window needs drawing again whatever the frame holds.
  Redraw handle(const SDL_Event& e);

 private:
  void press(std::optional<Point> at);
  void pointer_down(PointerId id, std::optional<Point> at);
  void pointer_up(PointerId id, std::optional<Point> at);
  void key(const SDL_Keysym& k);
  // The platform's Back: Escape, the system's back key, a mouse's back button.
  void back();
  void follow_text_input() const;
  // The window's title names the screen the frame shows.
  void follow_screen();

  SdlWindow& window_;
  // The window's own troubles go to standard error.
  DesktopLog log_;
  SdlCanvas canvas_;
  SdlAudio audio_;
  SdlDialogs& dialogs_;
  std::optional<Recorder> recorder_;
  // The words of the chosen language, which the app refers to; English needs none.
  std::optional<Catalogue> catalogue_;
  std::unique_ptr<App> app_;
  std::optional<DayKeeper> keeper_;
  KeyboardFocus focus_;
  PointerPress pointer_;
  std::string title_;
  bool quit_ = false;
};

// The desktop app on the system's services with the user's data in `paths.data`, its preferences as kept there
// with the `switches` given turned, until the window is closed; the exit status.
int run_desktop(SdlWindow& window, const DesktopPaths& paths, const GivenSwitches& switches,
                const Desktop::Watch& watch = {});

}  // namespace armcoach
