// The set screen: how many repetitions of the exercise under way, with its guide and done buttons.
#pragma once

#include <string_view>

#include "app/screen.h"

namespace armcoach {

class TrainingControl2 : public Screen<TrainingControl2> {
 public:
  // What the runtime and a kept day know the screen by.
  static constexpr std::string_view controller_name{"training_control_2"};

  explicit TrainingControl2(App& app) : Screen(app, controller_name) {}

  static const Bands<TrainingControl2, 2> bands;
  static constexpr Label title{"Exercise"};
  // No band goes back: a day is left by finishing it.
  static constexpr Label way_out{"There is no going back during a set: press Done once you have finished it."};

  void on_create() override;
  void on_draw() override;

 private:
  void finish_exercise();
  void open_guide();
  void add_to_total(std::int64_t repetitions) const;
};

}  // namespace armcoach
