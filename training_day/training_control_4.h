// The feedback screen: logs the finished day, schedules the reminder, and takes the user's rating.
#pragma once

#include <string>

#include "app/screen.h"
#include "programme/feedback_table.h"

namespace armcoach {

class TrainingControl4 : public Screen<TrainingControl4> {
 public:
  explicit TrainingControl4(App& app) : Screen(app, "training_control_4") {}

  static const Bands<TrainingControl4, 3> bands;
  static constexpr Label title{"Rate Today's Workout"};

  void on_create() override;
  void on_draw() override;

 private:
  void log_day();
  void schedule_reminder() const;
  void rate(Answer answer);

  std::string date_;
};

}  // namespace armcoach
