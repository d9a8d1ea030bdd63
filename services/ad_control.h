// The advertising controller: adds the banner and shows one interstitial as soon as it has loaded.
// It draws nothing and takes no presses.
#pragma once

#include "app/screen.h"

namespace armcoach {

class AdControl : public AppController {
 public:
  explicit AdControl(App& app) : AppController(app, "ad_control", Click::Never) {}

  void on_create() override;
  void on_tick() override;
  // Its ticks ask for the interstitial until it has shown it, where one may ever be ready.
  [[nodiscard]] Ticking ticking() const override;
};

}  // namespace armcoach
