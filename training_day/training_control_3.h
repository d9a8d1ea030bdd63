// The rest screen: counts the rest between two exercises down, second by second, and can be skipped.
#pragma once

#include "app/screen.h"

namespace armcoach {

class TrainingControl3 : public Screen<TrainingControl3> {
 public:
  explicit TrainingControl3(App& app) : Screen(app, "training_control_3") {}

  static const Bands<TrainingControl3, 1> bands;
  static constexpr Label title{"Rest"};

  void on_create() override;
  void on_alarm(Alarm alarm) override;
  void on_draw() override;

 private:
  void next_set();

  std::int64_t timer_ = 0;
};

// A stored code the workout table does not know rests as long as the programme's first stage.
inline constexpr int fallback_rest_seconds = 60;

}  // namespace armcoach
