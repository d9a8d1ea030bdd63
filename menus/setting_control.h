// The settings screen: difficulty and level of the progress code set by hand, and the way to the reset.
#pragma once

#include "app/screen.h"

namespace armcoach {

// The digit of the progress code that a code button sets; the stage is never set here.
enum class Digit { Difficulty, Level };

class SettingControl : public Screen<SettingControl> {
 public:
  explicit SettingControl(App& app) : Screen(app, "setting_control") {}

  static const Bands<SettingControl, 13> bands;
  static constexpr Label title{"Settings"};

  void on_create() override;
  void on_draw() override;

 private:
  void choose(Digit digit, int value);
  void open_reset();
};

}  // namespace armcoach
