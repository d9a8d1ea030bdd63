// Closes a training day that completed a level, and offers to share it.
#pragma once

#include "training_day/closing_screen.h"

namespace armcoach {

class TrainingControl6 : public ClosingScreen<TrainingControl6> {
 public:
  explicit TrainingControl6(App& app) : ClosingScreen(app, "training_control_6") {}

  static const Bands<TrainingControl6, 3> bands;

  void on_draw() override;
};

}  // namespace armcoach
