/*
 * Runs a script's commands against the real window while the headless fakes supply time and ports.
 * Ticks run only through step, which moves the fake clock, ticks the app and draws. Answers go
 * through the dialogs first, so the panel and the app agree on which question is open.
 */
#include "platform/sdl/desktop_script.h"

#include <array>

#include "platform/posix/app_files.h"

namespace armcoach {

// Members are built in the order the header declares them: the desktop takes the dialogs by
// reference and its callback uses the fakes, so both must come before it.
DesktopScript::DesktopScript(SdlWindow& window, const HeadlessOptions& options, const std::filesystem::path& assets)
    : fakes_(options),
      desktop_(
          window, assets, dialogs_, [this](Audio& sound, Dialogs& dialogs) { return fakes_.ports(sound, dialogs); },
          Recording::On, DayKeeping::Off, options.appearance) {
  // Preferences and fakes are in place before launch, so the app starts with them.
  desktop_.app().set_preferences(PreferencesFile(fakes_.storage(), recorder(), fakes_).choose(options.switches));
  fakes_.attach(desktop_.app());
  desktop_.app().launch();
}

void DesktopScript::step(int ticks) {
  if (ticks > 0) drawn_ = true;
  for (int i = 0; i < ticks; ++i) {
    // The clock moves first, so the tick sees the new time.
    fakes_.advance();
    desktop_.tick();
    desktop_.show(Redraw::Changes);
    // The window stays responsive; the script, not the user, drives the app.
    SDL_PumpEvents();
    // Drops the real user's input, which could otherwise change the run.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
}

QuestionWas DesktopScript::answer(std::optional<RequestId> id, Outcome outcome, std::int64_t value) {
  const std::optional<RequestId> target = id ? id : dialogs_.newest_question();
  // Closing comes first and decides: a question no longer open sends the app nothing.
  if (!target || dialogs_.close(*target) == QuestionWas::NotOpen) return QuestionWas::NotOpen;
  app().answer({*target, outcome, value});
  return QuestionWas::Open;
}

namespace {

// The event a key of `key NAME` makes: a named key goes down, a single character is typed.
std::optional<SDL_Event> key_event(const std::string& name) {
  struct Named {
    const char* name;
    SDL_Keycode code;
    Uint16 mod;
  };
  constexpr std::array<Named, 7> named{{
      {"Tab", SDLK_TAB, KMOD_NONE},
      {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT},
      {"Enter", SDLK_RETURN, KMOD_NONE},
      {"Space", SDLK_SPACE, KMOD_NONE},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE},
      {"Escape", SDLK_ESCAPE, KMOD_NONE},
      {"Back", SDLK_AC_BACK, KMOD_NONE},
  }};
  SDL_Event e{};
  for (const Named& k : named) {
    if (name != k.name) continue;
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = k.code;
    e.key.keysym.mod = k.mod;
    return e;
  }
  // Counts bytes: "a" passes, while "é" in UTF-8 has two and is refused.
  if (name.size() != 1) return std::nullopt;
  e.type = SDL_TEXTINPUT;
  e.text.text[0] = name.front();
  return e;
}

}  // namespace

// The outer optional is empty when the command is not one of these; an inner empty one means done,
// an inner Fault means it failed. The words must not be empty.
std::optional<std::optional<Fault>> DesktopScript::own_command(const std::vector<std::string>& words) {
  if (words.front() == "key") {
    const auto e = words.size() == 2 ? key_event(words[1]) : std::nullopt;
    if (!e) {
      return std::optional<Fault>(
          Fault{"key takes one key: Tab, Shift+Tab, Enter, Space, Backspace, Escape, Back or a character"});
    }
    desktop_.handle(*e);
    // The tick also draws, so a screenshot may follow a key directly.
    step(1);
    return std::optional<Fault>();
  }
  if (words.front() != "screenshot") return std::nullopt;
  if (words.size() != 2) return std::optional<Fault>(Fault{"screenshot takes one PATH"});
  // The app draws in its first tick; before it there is no frame to take.
  if (!drawn_) return std::optional<Fault>(Fault{"screenshot: no frame has been drawn yet (tick first)"});
  const std::filesystem::path path = words[1];
  if (auto refused = lands_on_record(path, fakes_.storage().folder())) {
    return std::optional<Fault>(Fault{"screenshot: " + path.string() + ": " + *refused});
  }
  // A folder that cannot be made shows up as the failed write below.
  std::error_code ignored;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  // Clears older errors so the message tells of this attempt.
  SDL_ClearError();
  if (!desktop_.canvas().screenshot(path)) {
    return std::optional<Fault>(Fault{"cannot write the screenshot " + path.string() + ": " + SDL_GetError()});
  }
  return std::optional<Fault>();
}

}  // namespace armcoach
