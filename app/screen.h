// What every controller of this app shares: the app it belongs to, and the drawing helpers of its screens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/app.h"
#include "runtime/band.h"
#include "runtime/controller.h"

namespace armcoach {

class AppController : public Controller {
 public:
  AppController(App& app, std::string_view name, Click click) : Controller(name, click), app_(app) {}

  // The app's controllers change what they show only in their events: their tick and draw events read the
  // app's state, which events change, and the platform's settings, which the platform says when it turns. One
  // that asks after something else on its ticks (a readiness, a file another program may write) says when.
  [[nodiscard]] Ticking ticking() const override { return Ticking::Quiet; }

 protected:
  [[nodiscard]] App& app() const { return app_; }
  [[nodiscard]] Globals& globals() const { return app_.globals(); }
  [[nodiscard]] const Ports& ports() const { return app_.ports(); }

  template <class T, class... Args>
  T& create(Args&&... args) const {
    return app_.runtime().create<T>(app_, std::forward<Args>(args)...);
  }
  void go_to(Scene scene) const { app_.runtime().change_scene(scene); }

  // A text of the screen in the user's language; `tr_count` picks the form for a count of n.
  [[nodiscard]] std::string tr(std::string_view english) const { return std::string(app_.messages().text(english)); }
  [[nodiscard]] std::string tr_count(std::string_view one, std::string_view other, std::uint64_t n) const {
    return std::string(app_.messages().count(one, other, n));
  }

  // A date as the user's language writes it for a person; English writes it as the save file does.
  [[nodiscard]] std::string person_date(CalendarDate date) const;
  // A date the save file logged, in the user's form; a text that is no date the app wrote is shown as it is.
  [[nodiscard]] std::string person_date(std::string_view logged) const;

  void image(std::string_view name, Point at, int frame = 0, Loop loop = {}) const;
  void text(Font font, Point at, std::string text, Align align = Align::Center, Colour colour = Colour::Black) const;
  // The title prefix and the app's title, at the top of most screens.
  void app_title() const;

 private:
  App& app_;
};

// A controller that takes presses: its bands, `Self::bands` (a table of the class, or of the page an
// instance shows), act on every press it gets, and `Self::title` names the screen. A screen that no band
// leaves by going back names its way out in `Self::way_out`.
template <class Self>
class Screen : public AppController {
 public:
  Screen(App& app, std::string_view name, Click click = Click::AfterBands) : AppController(app, name, click) {}

  void on_press(Point press) final {
    Self& self = static_cast<Self&>(*this);
    act_on(self, self.bands, press);
  }
  [[nodiscard]] std::vector<LabelledBand> labelled_bands() const final {
    const Self& self = static_cast<const Self&>(*this);
    return labelled(self, self.bands, app().messages());
  }
  // `Self::title`, a label of the class or of the page an instance shows.
  [[nodiscard]] std::string_view screen_title() const final {
    return static_cast<const Self&>(*this).title.text();
  }
  // `Self::way_out`, declared by a screen whose table names no back band.
  [[nodiscard]] std::string_view way_out_line() const final {
    if constexpr (requires { Self::way_out; }) {
      return Self::way_out.text();
    } else {
      return {};
    }
  }
};

}  // namespace armcoach
