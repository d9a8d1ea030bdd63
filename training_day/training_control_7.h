// Closes a training day that completed the whole eight-level programme, and offers to share it.
#pragma once

#include "training_day/completion_screen.h"

namespace armcoach {

class TrainingControl7 : public CompletionScreen {
 public:
  explicit TrainingControl7(App& app) : CompletionScreen(app, "training_control_7", "Programme Completed") {}

 protected:
  [[nodiscard]] std::string congratulation() const override;
};

}  // namespace armcoach
