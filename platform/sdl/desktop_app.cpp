#include "platform/sdl/desktop_app.h"

#include <algorithm>
#include <chrono>

#include "app/app.h"
#include "platform/posix/directory_storage.h"
#include "platform/posix/settings_file.h"
#include "platform/sdl/desktop_ads.h"
#include "platform/sdl/desktop_facebook.h"
#include "platform/sdl/desktop_log.h"
#include "platform/sdl/desktop_random.h"
#include "platform/sdl/fixed_step.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_browser.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_dialogs.h"
#include "platform/sdl/sdl_notifications.h"

namespace armcoach {

namespace {

std::int64_t steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Every port of the app on the desktop, and the App on top of them.
class Desktop {
 public:
  Desktop(SdlWindow& window, const DesktopPaths& paths)
      : window_(window),
        canvas_(window.renderer(), paths.assets, log_),
        audio_(paths.assets / "sounds", log_),
        storage_(paths.data),
        browser_(log_),
        notifications_(storage_, spawn_and_wait, log_),
        facebook_(dialogs_),
        app_(Ports{audio_, storage_, clock_, dialogs_, random_, browser_, device_, notifications_, facebook_,
                   ads_, log_},
             read_settings(paths.assets, log_)) {
    dialogs_.set_answer_sink([this](const AsyncAnswer& a) { app_.answer(a); });
    facebook_.set_answer_sink([this](const AsyncAnswer& a) { app_.answer(a); });
    canvas_.set_density(window_.density());
  }

  int run() {
    notifications_.show_due(clock_.now(), dialogs_);
    app_.launch();
    FixedStep step(steady_ns());
    bool redraw = true;
    while (!quit_) {
      // Rounded up: a wait rounded down to 0 ms would spin through the last millisecond before every tick.
      const std::int64_t wait_ms = std::max<std::int64_t>(0, (step.next_ns() - steady_ns() + 999'999) / 1'000'000);
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, static_cast<int>(wait_ms)) != 0) {
        redraw = handle(e) || redraw;
        while (SDL_PollEvent(&e) != 0) redraw = handle(e) || redraw;
      }
      const int ticks = step.due(steady_ns());
      for (int i = 0; i < ticks; ++i) {
        app_.tick();
        dialogs_.tick();
      }
      if (ticks > 0 || redraw) canvas_.show(app_.frame(), dialogs_.overlay(canvas_), redraw);
      redraw = false;
      follow_text_input();
    }
    return 0;
  }

 private:
  // True when the window needs drawing again whatever the frame holds.
  bool handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: quit_ = true; return false;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
          press(window_.from_window(e.button.x, e.button.y));
        }
        return false;
      case SDL_FINGERDOWN: press(window_.from_finger(e.tfinger.x, e.tfinger.y)); return false;
      case SDL_TEXTINPUT: dialogs_.type(e.text.text); return false;
      case SDL_KEYDOWN: key(e.key.keysym.sym); return false;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) canvas_.set_density(window_.density());
        return e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: return true;
      default: return false;
    }
  }

  // A press in the letterbox margins is on no canvas point and reaches nothing.
  void press(std::optional<Point> at) {
    if (at && dialogs_.press(*at) == PressUse::PassOn) app_.press({at->x, at->y});
  }

  void key(SDL_Keycode k) {
    if (!dialogs_.question_open()) return;
    if (k == SDLK_BACKSPACE) dialogs_.erase();
    if (k == SDLK_RETURN || k == SDLK_KP_ENTER) dialogs_.confirm();
    if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) dialogs_.cancel();
  }

  // Text input (on a phone: its keyboard) is on only while a question wants a number.
  void follow_text_input() const {
    const bool wanted = dialogs_.question_open();
    if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) {
      if (wanted) {
        SDL_StartTextInput();
      } else {
        SDL_StopTextInput();
      }
    }
  }

  SdlWindow& window_;
  DesktopLog log_;
  SdlCanvas canvas_;
  SdlAudio audio_;
  DirectoryStorage storage_;
  SdlClock clock_;
  SdlDialogs dialogs_;
  DesktopRandom random_;
  SdlBrowser browser_;
  SdlDevice device_;
  SdlNotifications notifications_;
  DesktopFacebook facebook_;
  DesktopAds ads_;
  App app_;
  bool quit_ = false;
};

}  // namespace

int run_desktop(SdlWindow& window, const DesktopPaths& paths) {
  Desktop desktop(window, paths);
  return desktop.run();
}

}  // namespace armcoach
