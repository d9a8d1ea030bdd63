#include "platform/web/web_app.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>
#include <variant>

#include "core/armcoach.h"
#include "platform/shared/number_entry.h"

namespace armcoach {

WebApp::WebApp(WebStorage& storage, const std::optional<std::string>& settings, Os os, const Messages& words,
               double now_ms)
    : words_(words),
      browser_(log_),
      device_(os),
      facebook_(has_share_sheet() ? OpenShareSheet(open_share_sheet) : OpenShareSheet(), dialogs_, words),
      app_(make_app(Ports{audio_, storage, clock_, dialogs_, random_, browser_, device_, notifications_, facebook_,
                          ads_, log_},
                    load_settings(settings, log_), words)),
      keeper_(*app_),
      // The first call runs the first tick at once, so the first screen shows without a wait.
      pacer_(now_ms - 1000.0 / ticks_per_second) {
  facebook_.set_answer_sink([this](const AsyncAnswer& a) { app_->answer(a); });
  app_->set_preferences(PreferencesFile(storage, log_, clock_).load());
  app_->launch();
  // A page reloaded or discarded by the phone in the middle of a day takes it up where it was.
  keeper_.resume();
}

double WebApp::run_due_ticks(double now_ms) {
  const int ticks = pacer_.due(now_ms);
  // Ticks run at once after a hidden spell each say what they say; the frame handed over says the last of it.
  std::string said;
  for (int i = 0; i < ticks; ++i) {
    app_->tick();
    keeper_.follow();
    if (!app_->frame().announcement.empty()) said = app_->frame().announcement;
  }
  // The page runs a looping picture's frames itself: a frame that only moved a loop is shown already.
  if (ticks > 0 && (!said.empty() || (app_->frame() != shown_ && !only_loops_moved(shown_, app_->frame())))) {
    present(app_->frame(), changes(shown_, app_->frame()), said);
    shown_ = app_->frame();
  }
  if (ticks > 0) theme_changed_ = false;
  // Ticks in which nothing can change wait, and run together when the page next calls.
  const Tick quiet = theme_changed_ ? 1
      : std::min(app_->runtime().ticks_to_next_change().value_or(most_waiting_ticks), most_waiting_ticks);
  if (quiet > 1) pacer_.let_wait();
  return pacer_.next_ms(quiet - 1) - now_ms;
}

void WebApp::catch_up() { run_due_ticks(emscripten_get_now()); }

std::optional<Point> WebApp::on_canvas(Point at) {
  if (at.x < 0 || at.y < 0 || at.x >= canvas_width || at.y >= canvas_height) return std::nullopt;
  return at;
}

void WebApp::pointer_up(PointerId id, Point at) {
  catch_up();
  if (const auto made = pointer_.up(id, on_canvas(at), shown_)) press(*made);
}

BackTaken WebApp::back() {
  catch_up();
  const BackAction action = back_of(shown_);
  if (const auto* band = std::get_if<PressBackBand>(&action)) {
    press(band->at);
    return BackTaken::InApp;
  }
  if (const auto* way = std::get_if<ShowWayOut>(&action)) {
    dialogs_.show_message(way->line);
    return BackTaken::InApp;
  }
  return BackTaken::LeavesApp;
}

std::string_view WebApp::answer(RequestId id, std::string_view field) {
  catch_up();
  const auto read = read_number(field);
  if (const auto* problem = std::get_if<Problem>(&read)) return words_.text(problem_text(*problem));
  app_->answer({id, Outcome::Ok, std::get<std::int64_t>(read)});
  return {};
}

}  // namespace armcoach
