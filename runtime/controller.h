// A screen controller: the events the runtime sends it, its alarms and its input guard.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/band.h"
#include "runtime/ports/dialogs.h"

namespace armcoach {

class Runtime;

using Tick = std::int64_t;

// The rate every platform runs the app at: alarms, guards and animations are counted in these ticks.
inline constexpr int ticks_per_second = 30;

// When the click sounds for a press: every controller that takes presses clicks once per press.
enum class Click { Never, BeforeBands, AfterBands };

// A controller's own alarms; the input guard has one more that only it uses.
enum class Alarm { First, Second };

// Ticks from a controller's creation (or a page change) until its guarded bands act: half a second.
inline constexpr int guard_ticks = ticks_per_second / 2;

// When a controller's tick and draw events next change what is seen or heard outside it: in any tick, or
// (quiet) only in the tick one of its alarms fires or its guard opens, or after something comes to the app (a
// press, an answer, a setting the platform turned); its looping pictures' frames aside. A front end that runs
// loops itself may let the ticks of an app whose every controller is quiet wait until the first of those, and
// run them together, in order, before anything comes to the app.
enum class Ticking { Changes, Quiet };

class Controller {
 public:
  Controller(std::string_view name, Click click);
  virtual ~Controller() = default;
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;
  Controller(Controller&&) = delete;
  Controller& operator=(Controller&&) = delete;

  [[nodiscard]] std::string_view name() const { return name_; }
  [[nodiscard]] Click click() const { return click_; }
  [[nodiscard]] bool alive() const { return alive_; }

  // The events, in the order a screen is described: created, alarm, press, tick, draw;
  // then its end and the late answers of dialogs and SDKs.
  virtual void on_create() {}
  virtual void on_alarm(Alarm /*alarm*/) {}
  virtual void on_press(Point /*press*/) {}
  virtual void on_tick() {}
  virtual void on_draw() {}
  virtual void on_destroy() {}
  virtual void on_answer(const AsyncAnswer& /*answer*/) {}

  // The bands a press on this controller may hit, as they stand now; none for a controller that takes no
  // presses.
  [[nodiscard]] virtual std::vector<LabelledBand> labelled_bands() const { return {}; }
  // What a window's title or a screen reader calls the screen this controller shows; empty for one that
  // shows none of its own.
  [[nodiscard]] virtual std::string_view screen_title() const { return {}; }
  // What a platform's Back says on a screen that has no band to go back by: the line naming its way out.
  // Empty on a screen that has one, and on the app's first screen, which Back leaves.
  [[nodiscard]] virtual std::string_view way_out_line() const { return {}; }
  [[nodiscard]] virtual Ticking ticking() const { return Ticking::Changes; }
  // Counts the controllers the runtime has created, so a new screen differs from an old one of its kind.
  [[nodiscard]] std::uint64_t serial() const { return serial_; }

  // Fires `ticks` ticks from now: set in tick t, it fires in tick t + ticks.
  void set_alarm(Alarm alarm, int ticks);
  // Closes the guarded bands until `guard_ticks` ticks have passed.
  void close_guard();
  [[nodiscard]] bool guard_open() const { return guard_open_; }
  // The tick in which its next alarm fires or its guard opens, if one is set.
  [[nodiscard]] std::optional<Tick> next_due() const;

  // Ends this controller; a handler of it that is running still finishes.
  void destroy();

 protected:
  [[nodiscard]] Runtime& runtime() const { return *runtime_; }

 private:
  friend class Runtime;
  void fire_due_alarms(Tick now);

  std::string name_;
  Click click_;
  Runtime* runtime_ = nullptr;
  std::uint64_t serial_ = 0;
  bool alive_ = true;
  std::array<std::optional<Tick>, 2> alarms_{};
  std::optional<Tick> guard_due_;
  bool guard_open_ = true;
};

}  // namespace armcoach
