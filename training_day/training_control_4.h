// The feedback screen: logs the finished day, schedules the reminder, and takes the user's rating.
#pragma once

#include <string>
#include <string_view>

#include "app/screen.h"
#include "programme/feedback_table.h"

namespace armcoach {

// Whether the screen is reached from the day's last set, or taken up again after the app started anew
// (the day was logged and the reminder set then).
enum class Arrival { FromLastSet, Resumed };

class TrainingControl4 : public Screen<TrainingControl4> {
 public:
  // What the runtime and a kept day know the screen by.
  static constexpr std::string_view controller_name{"training_control_4"};

  explicit TrainingControl4(App& app, Arrival arrival = Arrival::FromLastSet)
      : Screen(app, controller_name), arrival_(arrival) {}

  static const Bands<TrainingControl4, 3> bands;
  static constexpr Label title{"Rate Today's Workout"};
  // The day is logged by now; only a rating goes on.
  static constexpr Label way_out{"There is no going back now: rate today's workout to go on."};

  void on_create() override;
  void on_draw() override;

 private:
  void log_day();
  void schedule_reminder() const;
  void rate(Answer answer);

  Arrival arrival_;
  std::string date_;
};

}  // namespace armcoach
