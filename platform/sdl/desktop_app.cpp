#include "platform/sdl/desktop_app.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "app/identity.h"
#include "core/armcoach.h"
#include "platform/posix/catalogue_file.h"
#include "platform/posix/directory_storage.h"
#include "platform/posix/settings_file.h"
#include "platform/sdl/desktop_facebook.h"
#include "platform/sdl/desktop_random.h"
#include "platform/sdl/fixed_step.h"
#include "platform/sdl/sdl_browser.h"
#include "platform/sdl/desktop_clock.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/desktop_notifications.h"
#include "platform/shared/no_ads.h"

namespace armcoach {

namespace {

// SDL numbers fingers by their own ids; the mouse is one pointer more.
constexpr PointerId mouse_pointer = -1;

std::int64_t steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The system's own services, with the user's data in its folder.
class SystemServices {
 public:
  SystemServices(const std::filesystem::path& data, SdlDialogs& dialogs)
      : storage_(data), browser_(log_), notifications_(storage_, spawn_and_wait, log_), facebook_(dialogs) {}

  Ports ports(Audio& sound, Dialogs& dialogs) {
    return {sound, storage_, clock_, dialogs, random_, browser_, device_, notifications_, facebook_, ads_, log_};
  }
  // The SDK's late answers reach the app's queue; the reminders that fell due while it was closed show.
  void start(App& app, SdlDialogs& dialogs, const GivenSwitches& switches) {
    app.set_preferences(PreferencesFile(storage_, log_, clock_).choose(switches));
    facebook_.set_answer_sink([&app](const AsyncAnswer& a) { app.answer(a); });
    notifications_.show_due(clock_.now(), dialogs);
  }

 private:
  DesktopLog log_;
  DirectoryStorage storage_;
  DesktopClock clock_;
  DesktopRandom random_;
  SdlBrowser browser_;
  SdlDevice device_;
  DesktopNotifications notifications_;
  DesktopFacebook facebook_;
  NoAds ads_;
};

}  // namespace

Desktop::Desktop(SdlWindow& window, const std::filesystem::path& assets, SdlDialogs& dialogs,
                 const PortsAround& around, Recording recording, DayKeeping keeping, const Appearance& appearance)
    : window_(window), canvas_(window.renderer(), assets, log_), audio_(assets / "sounds", log_), dialogs_(dialogs) {
  const Ports ports = around(audio_, dialogs_);
  Log& log = recording == Recording::On ? static_cast<Log&>(recorder_.emplace(ports)) : ports.log;
  catalogue_ = read_catalogue(appearance.locale, appearance.language, log);
  const Messages& messages = catalogue_ ? static_cast<const Messages&>(*catalogue_) : App::english();
  if (recording == Recording::On) {
    app_ = make_app(recorder_->ports(), read_settings(assets, *recorder_), messages);
    app_->runtime().set_observer(&*recorder_);
  } else {
    app_ = make_app(ports, read_settings(assets, ports.log), messages);
  }
  app_->set_theme(appearance.theme);
  canvas_.set_appearance(appearance.theme, appearance.language.code);
  dialogs_.set_answer_sink([this](const AsyncAnswer& a) { app_->answer(a); });
  dialogs_.set_words(messages);
  if (keeping == DayKeeping::On) keeper_.emplace(*app_);
}

void Desktop::tick() {
  app_->tick();
  if (keeper_) keeper_->follow();
  dialogs_.tick();
  audio_.tick();
  follow_screen();
}

void Desktop::follow_screen() {
  const Frame& frame = app_->frame();
  focus_.follow(frame);
  if (frame.title == title_) return;
  title_ = frame.title;
  window_.set_title(title_.empty() ? std::string(app_name) : std::string(app_name) + " - " + title_);
}

bool Desktop::show(Redraw redraw) {
  Overlay overlay;
  // The question's panel covers the bands, so the ring would point at nothing that can be pressed.
  if (!dialogs_.question_open()) focus_.draw(overlay, app_->theme());
  Overlay dialogs = dialogs_.overlay(canvas_);
  for (auto& call : dialogs.calls) overlay.calls.push_back(std::move(call));
  return canvas_.show(app_->frame(), overlay, redraw);
}

int Desktop::run(const Watch& watch) {
  app_->launch();
  if (keeper_) keeper_->resume();
  FixedStep step(steady_ns());
  // A window event (a resize, an uncovered window) asks for the whole canvas; the first frame draws it anyway.
  Redraw redraw = Redraw::Whole;
  while (!quit_) {
    // Rounded up: a wait rounded down to 0 ms would spin through the last millisecond before every tick.
    const std::int64_t wait_ms = std::max<std::int64_t>(0, (step.next_ns() - steady_ns() + 999'999) / 1'000'000);
    SDL_Event e;
    const auto take = [&] {
      if (handle(e) == Redraw::Whole) redraw = Redraw::Whole;
    };
    if (SDL_WaitEventTimeout(&e, static_cast<int>(wait_ms)) != 0) {
      take();
      while (SDL_PollEvent(&e) != 0) take();
    }
    const int ticks = step.due(steady_ns());
    for (int i = 0; i < ticks; ++i) tick();
    if (ticks > 0 || redraw == Redraw::Whole) show(redraw);
    redraw = Redraw::Changes;
    follow_text_input();
    if (watch) watch(*this);
  }
  return 0;
}

Redraw Desktop::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit_ = true; return Redraw::Changes;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        pointer_down(mouse_pointer, window_.from_window(e.button.x, e.button.y));
      }
      return Redraw::Changes;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        pointer_.move(mouse_pointer, window_.from_window(e.motion.x, e.motion.y));
      }
      return Redraw::Changes;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return Redraw::Changes;
      if (e.button.button == SDL_BUTTON_LEFT) pointer_up(mouse_pointer, window_.from_window(e.button.x, e.button.y));
      if (e.button.button == SDL_BUTTON_X1) back();
      return Redraw::Changes;
    case SDL_FINGERDOWN:
      pointer_down(e.tfinger.fingerId, window_.from_finger(e.tfinger.x, e.tfinger.y));
      return Redraw::Changes;
    case SDL_FINGERMOTION:
      pointer_.move(e.tfinger.fingerId, window_.from_finger(e.tfinger.x, e.tfinger.y));
      return Redraw::Changes;
    case SDL_FINGERUP:
      pointer_up(e.tfinger.fingerId, window_.from_finger(e.tfinger.x, e.tfinger.y));
      return Redraw::Changes;
    case SDL_WINDOWEVENT:
      // A window that lost the pointer gets no release; the press it held is gone.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_LEAVE) {
        pointer_.cancel(mouse_pointer);
      }
      return e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED
                 ? Redraw::Whole
                 : Redraw::Changes;
    case SDL_TEXTINPUT: dialogs_.type(e.text.text); return Redraw::Changes;
    case SDL_KEYDOWN: key(e.key.keysym); return Redraw::Changes;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: return Redraw::Whole;
    default: return Redraw::Changes;
  }
}

// A press in the letterbox margins is on no canvas point and reaches nothing.
void Desktop::press(std::optional<Point> at) {
  if (at && dialogs_.press(*at) == PressUse::PassOn) app_->press({at->x, at->y});
}

void Desktop::pointer_down(PointerId id, std::optional<Point> at) {
  focus_.pointer_used();
  pointer_.down(id, at, app_->frame());
}

// The press a mouse button or a finger makes is delivered when it is lifted, where it went down.
void Desktop::pointer_up(PointerId id, std::optional<Point> at) {
  if (const auto made = pointer_.up(id, at, app_->frame())) press(*made);
}

void Desktop::back() {
  const BackAction action = back_of(app_->frame());
  if (const auto* band = std::get_if<PressBackBand>(&action)) {
    press(band->at);
  } else if (const auto* way = std::get_if<ShowWayOut>(&action)) {
    dialogs_.show_message(way->line);
  } else {
    quit_ = true;
  }
}

// The number panel takes the keys while it is open (its digits come as text input); otherwise they move
// the focus over the bands and press the focused one as a tap on its centre would, guard and click alike.
void Desktop::key(const SDL_Keysym& k) {
  const SDL_Keycode code = k.sym;
  const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
  if (dialogs_.question_open()) {
    if (code == SDLK_BACKSPACE) dialogs_.erase();
    if (enter) dialogs_.confirm();
    if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) dialogs_.cancel();
    return;
  }
  if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) back();
  if (code == SDLK_TAB) focus_.move((k.mod & KMOD_SHIFT) != 0 ? Step::Back : Step::Forward);
  if (enter || code == SDLK_SPACE) {
    if (const auto at = focus_.press_point()) press(at);
  }
}

// Text input (on a phone: its keyboard) is on only while a question wants a number.
void Desktop::follow_text_input() const {
  const bool wanted = dialogs_.question_open();
  if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) {
    if (wanted) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
}

int run_desktop(SdlWindow& window, const DesktopPaths& paths, const GivenSwitches& switches,
                const Desktop::Watch& watch) {
  SdlDialogs dialogs;
  SystemServices system(paths.data, dialogs);
  Desktop desktop(
      window, paths.assets, dialogs, [&system](Audio& sound, Dialogs& d) { return system.ports(sound, d); },
      Recording::Off, DayKeeping::On, paths.appearance);
  system.start(desktop.app(), dialogs, switches);
  return desktop.run(watch);
}

}  // namespace armcoach
