// The rest screen: counts the rest between two exercises down, second by second, and can be skipped.
#pragma once

#include <optional>

#include "app/screen.h"

namespace armcoach {

class TrainingControl3 : public Screen<TrainingControl3> {
 public:
  explicit TrainingControl3(App& app) : Screen(app, "training_control_3") {}
  // A rest taken up again with the seconds it had left.
  TrainingControl3(App& app, std::int64_t seconds_left) : Screen(app, "training_control_3"), resumed_(seconds_left) {}

  static const Bands<TrainingControl3, 1> bands;
  static constexpr Label title{"Rest"};
  // Its one band goes on, not back.
  static constexpr Label way_out{"There is no going back during a rest: it ends by itself, or press Continue."};

  void on_create() override;
  void on_alarm(Alarm alarm) override;
  void on_draw() override;

  [[nodiscard]] std::int64_t seconds_left() const { return timer_; }

 private:
  void next_set();

  std::optional<std::int64_t> resumed_;
  std::int64_t timer_ = 0;
};

// A stored code the workout table does not know rests as long as the programme's first stage.
inline constexpr int fallback_rest_seconds = 60;

}  // namespace armcoach
