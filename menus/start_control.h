// The main menu: the first screen of every run, the way to the other scenes and to the outside links.
#pragma once

#include "app/screen.h"

namespace armcoach {

class StartControl : public Screen<StartControl> {
 public:
  explicit StartControl(App& app) : Screen(app, "start_control") {}

  static const Bands<StartControl, 6> bands;
  static constexpr Label title{"Main Menu"};

  void on_create() override;
  // Its ticks move only its icon's loop, so the menu stays quiet.
  void on_tick() override;
  void on_draw() override;

 private:
  void open_link(const std::string& url) const;
  void open_more_apps() const;

  // Ticks since creation; the icon's animation frame follows from it.
  Tick ticks_ = 0;
};

// The icon is a loop of this many frames, each shown for this many ticks.
inline constexpr int icon_frames = 8;
inline constexpr int ticks_per_icon_frame = 4;

}  // namespace armcoach
