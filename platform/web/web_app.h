// The browser app: the App on the page's ports, stepped by the page's tick timer. The page's modules drive it
// through the functions that web_main.cpp binds.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/app.h"
#include "platform/shared/no_ads.h"
#include "platform/web/tick_pacer.h"
#include "platform/web/web_ports.h"
#include "runtime/pointer.h"
#include "training_day/day_snapshot.h"

namespace armcoach {

// What the browser's Back did: pressed the screen's back band or said the way out, or leaves the app.
enum class BackTaken { InApp, LeavesApp };

class WebApp {
 public:
  // `storage` already holds the database's files; `settings` is settings.ini's text, if the page had it;
  // `words` the page's language, which outlives the app.
  WebApp(WebStorage& storage, const std::optional<std::string>& settings, Os os, const Messages& words,
         double now_ms);

  // Runs the ticks that are due by now and has the page draw the frame when it differs from the one it shows;
  // how long until the page should call again: the next tick, or while the app changes nothing before a later
  // one (its controllers all quiet), that one, a second's ticks at most, so that the ticks that waited run
  // in a short while together.
  double run_due_ticks(double now_ms);
  void hidden() { pacer_.hidden(); }
  // Whatever comes to the app (a press, an answer) first has the ticks that waited run, so that it goes into
  // the tick after it came; the page then calls run_due_ticks again at once.
  // A key or a screen reader on a band: one press at once.
  void press(Point at) {
    catch_up();
    app_->press({at.x, at.y});
  }
  // A finger, a pen or the mouse on the page, in canvas units; a point off the canvas is on none of its bands.
  // A press is made when the pointer is lifted, on the frame the page shows.
  void pointer_down(PointerId id, Point at) {
    catch_up();
    pointer_.down(id, on_canvas(at), shown_);
  }
  void pointer_move(PointerId id, Point at) { pointer_.move(id, on_canvas(at)); }
  void pointer_up(PointerId id, Point at);
  void pointer_cancel(PointerId id) { pointer_.cancel(id); }
  // The browser's Back on the screen the page shows.
  BackTaken back();
  // The question's field confirmed: empty when it is answered, else why not, to show under the field.
  std::string_view answer(RequestId id, std::string_view field);
  void cancel(RequestId id) {
    catch_up();
    app_->answer({id, Outcome::Cancelled, 0});
  }
  void shared(RequestId id, SheetClosed closed) {
    catch_up();
    facebook_.shared(id, closed);
  }
  // A switch the user turned: the ticks that waited run with the switches as they were.
  void set_preferences(const Preferences& chosen) {
    catch_up();
    app_->set_preferences(chosen);
  }
  // The page shown in another theme: the ticks that waited run in the one they were drawn in, and the next
  // tick draws the frame in the new one, however quiet the screen is (its last frame's inks would stay on the
  // new page until it next changed otherwise).
  void set_theme(Theme theme) {
    catch_up();
    app_->set_theme(theme);
    theme_changed_ = true;
  }

  // The most ticks the page lets wait: a second's.
  static constexpr std::int64_t most_waiting_ticks = ticks_per_second;

  [[nodiscard]] App& app() { return *app_; }

 private:
  static std::optional<Point> on_canvas(Point at);
  // Runs the ticks due by now on the page's clock.
  void catch_up();

  const Messages& words_;
  WebLog log_;
  WebAudio audio_;
  WebClock clock_;
  WebDialogs dialogs_;
  WebRandom random_;
  WebBrowser browser_;
  WebDevice device_;
  WebNotifications notifications_;
  WebFacebook facebook_;
  NoAds ads_;
  std::unique_ptr<App> app_;
  DayKeeper keeper_;
  TickPacer pacer_;
  Frame shown_;
  PointerPress pointer_;
  bool theme_changed_ = false;  // since the last tick
};

// The page's one app, once armcoach_start has made it.
WebApp& running_app();

}  // namespace armcoach
