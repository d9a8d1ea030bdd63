// The reset confirmation: erases the whole saved history, or leaves it, and either way starts the app anew.
#pragma once

#include "app/screen.h"

namespace armcoach {

class ResetControl : public Screen<ResetControl> {
 public:
  explicit ResetControl(App& app) : Screen(app, "reset_control") {}

  static const Bands<ResetControl, 2> bands;
  static constexpr Label title{"Reset Everything"};

  void on_create() override;
  void on_draw() override;

 private:
  void reset_everything();
};

}  // namespace armcoach
