// Closes a training day that completed a level, and offers to share it.
#pragma once

#include "training_day/completion_screen.h"

namespace armcoach {

class TrainingControl6 : public CompletionScreen {
 public:
  explicit TrainingControl6(App& app) : CompletionScreen(app, "training_control_6", "Level Completed") {}

 protected:
  [[nodiscard]] std::string congratulation() const override;
};

}  // namespace armcoach
