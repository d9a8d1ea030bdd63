/*
 * Runs the app on fake time, storage and services while drawing it in the real window. The
 * constructor ties the app to the fakes and launches it; step() then moves it tick by tick and
 * draws after each one. A question is open in the fakes and on the panel at once, so answer()
 * settles both.
 */
#include "platform/sdl/script_session.h"

#include "platform/posix/settings_file.h"

namespace armcoach {

DesktopScript::DesktopScript(SdlWindow& window, const HeadlessOptions& options, const std::filesystem::path& assets)
    : window_(window),
      fakes_(options),
      canvas_(window.renderer(), assets, log_),
      audio_(assets / "sounds", log_),
      both_audios_(audio_, fakes_),
      both_dialogs_(dialogs_, fakes_) {
  Ports ports{both_audios_, fakes_.storage(), fakes_, both_dialogs_, fakes_, fakes_,
              fakes_,       fakes_,           fakes_, fakes_,        fakes_};
  app_ = std::make_unique<App>(ports, read_settings(assets, fakes_));
  fakes_.attach(*app_);
  canvas_.set_density(window_.density());
  app_->launch();
}

void DesktopScript::step(int ticks) {
  for (int i = 0; i < ticks; ++i) {
    fakes_.tick(*app_);
    dialogs_.tick();
    canvas_.show(app_->frame(), dialogs_.overlay(canvas_), false);
    // The window stays responsive; the script, not the user, drives the app.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
}

bool DesktopScript::answer(std::optional<RequestId> id, Outcome outcome, std::int64_t value) {
  const std::vector<RequestId>& open = fakes_.open_questions();
  if (open.empty()) return false;
  const RequestId target = id.value_or(open.back());
  if (!fakes_.answer_question(target, outcome, value)) return false;
  // Reached only when the fakes took the answer, so a refused one leaves the panel up.
  dialogs_.close(target);
  return true;
}

std::optional<std::optional<Fault>> DesktopScript::own_command(const std::vector<std::string>& words) {
  // The outer optional is empty for a command that is not ours; the inner one holds the fault, and
  // is empty when the screenshot was written.
  if (words.front() != "screenshot") return std::nullopt;
  if (words.size() != 2) return std::optional<Fault>(Fault{"screenshot takes one PATH"});
  const std::filesystem::path path = words[1];
  std::error_code ignored;
  // A folder that cannot be made shows up as the failed write below.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
  if (!canvas_.screenshot(path)) return std::optional<Fault>(Fault{"cannot write the screenshot " + path.string()});
  return std::optional<Fault>();
}

}  // namespace armcoach
