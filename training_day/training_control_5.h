// Closes a training day that finished no level: done for today.
#pragma once

#include "training_day/closing_screen.h"

namespace armcoach {

class TrainingControl5 : public ClosingScreen<TrainingControl5> {
 public:
  explicit TrainingControl5(App& app) : ClosingScreen(app, "training_control_5") {}

  static const Bands<TrainingControl5, 2> bands;
  static constexpr Label title{"Done for Today"};

  void on_draw() override;
};

}  // namespace armcoach
