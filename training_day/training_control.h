// The training overview: today's level, stage progress and counts, and the fitness test until answered.
#pragma once

#include <optional>

#include "app/screen.h"

namespace armcoach {

class TrainingControl : public Screen<TrainingControl> {
 public:
  explicit TrainingControl(App& app) : Screen(app, "training_control") {}

  static const Bands<TrainingControl, 2> bands;
  static constexpr Label title{"Training"};

  void on_create() override;
  void on_tick() override;
  void on_draw() override;
  void on_answer(const AsyncAnswer& answer) override;

 private:
  void start_day();
  void store_starting_code(std::int64_t dips);

  // The fitness question, when this visit asked it.
  std::optional<RequestId> fitness_question_;
};

inline constexpr std::string_view fitness_prompt =
    "To determine how fit you are , please tell us how many bench dip you can do nonstop: ";
inline constexpr std::int64_t fitness_default = 10;

}  // namespace armcoach
