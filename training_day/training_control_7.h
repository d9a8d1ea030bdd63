// Closes a training day that completed the whole eight-level programme, and offers to share it.
#pragma once

#include "training_day/closing_screen.h"

namespace armcoach {

class TrainingControl7 : public ClosingScreen<TrainingControl7> {
 public:
  explicit TrainingControl7(App& app) : ClosingScreen(app, "training_control_7") {}

  static const Bands<TrainingControl7, 3> bands;

  void on_draw() override;
};

}  // namespace armcoach
