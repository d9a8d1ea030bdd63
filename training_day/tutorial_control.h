// The three-page guide of an exercise; one design for the three exercises, which differ in heading
// and pictures. Each keeps its own controller name ("1_tutorial_control" and so on).
#pragma once

#include <array>
#include <string_view>

#include "app/screen.h"

namespace armcoach {

struct Guide {
  std::string_view controller;
  std::string_view heading;
  std::array<std::string_view, 3> pictures;
};

inline constexpr std::array<Guide, 3> guides{{
    {"1_tutorial_control", "Tricep Workout", {"1_startingposition", "1_musclecontraction", "1_muscleinvolved"}},
    {"2_tutorial_control", "Bicep Workout", {"2_startingposition", "2_musclecontraction", "2_muscleinvolved"}},
    {"3_tutorial_control", "Forearm Workout", {"3_startingposition", "3_musclecontraction", "3_muscleinvolved"}},
}};

inline constexpr std::array<std::string_view, 3> guide_captions{"Starting Position:", "Muscle Contraction:",
                                                                "Muscle Involved:"};

class TutorialControl : public Screen<TutorialControl> {
 public:
  // `exercise` is 1, 2 or 3.
  TutorialControl(App& app, int exercise);

  static const Bands<TutorialControl, 2> bands;
  static constexpr Label title{"Exercise Guide"};

  void on_create() override;
  void on_draw() override;

 private:
  void turn_page();
  void back_to_set();

  const Guide& guide_;
  int page_ = 1;
};

}  // namespace armcoach
