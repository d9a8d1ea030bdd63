// The rest screen: counts the rest between two exercises down, second by second, and can be skipped. Its last
// seconds tick and its end sounds and buzzes, as the user's preferences allow; the platform hears of those cues
// ahead, so that it can keep their time when its own timers are held back.
#pragma once

#include <optional>
#include <string_view>

#include "app/screen.h"

namespace armcoach {

class TrainingControl3 : public Screen<TrainingControl3> {
 public:
  // What the runtime and a kept day know the screen by.
  static constexpr std::string_view controller_name{"training_control_3"};

  explicit TrainingControl3(App& app) : Screen(app, controller_name) {}
  // A rest taken up again with the seconds it had left.
  TrainingControl3(App& app, std::int64_t seconds_left) : Screen(app, controller_name), resumed_(seconds_left) {}

  static const Bands<TrainingControl3, 1> bands;
  static constexpr Label title{"Rest"};
  // Its one band goes on, not back.
  static constexpr Label way_out{"There is no going back during a rest: it ends by itself, or press Continue."};

  void on_create() override;
  void on_alarm(Alarm alarm) override;
  void on_tick() override;
  void on_draw() override;
  void on_destroy() override;

  [[nodiscard]] std::int64_t seconds_left() const { return timer_; }

 private:
  void next_set();
  void start_second();
  void give_cue() const;
  // Tells the platform the cues still to come, or withdraws them when the sound is off.
  void plan_cues();

  std::optional<std::int64_t> resumed_;
  std::int64_t timer_ = 0;
  // The tick in which the count next falls.
  Tick falls_at_ = 0;
  // The sound switch as the platform last heard of the cues, and whether it holds a plan of them.
  Switch planned_for_ = Switch::Off;
  bool plan_out_ = false;
  bool waited_out_ = false;
};

// A stored code the workout table does not know rests as long as the programme's first stage.
inline constexpr int fallback_rest_seconds = 60;

}  // namespace armcoach
