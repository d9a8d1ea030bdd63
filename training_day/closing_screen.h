// What the three screens that close a training day share: the guard, the full-version link, the way on
// to the record pages and, on the two completion screens, the post of the achievement.
#pragma once

#include "app/screen.h"
#include "services/facebook_init.h"

namespace armcoach {

template <class Self>
class ClosingScreen : public Screen<Self> {
 public:
  using Screen<Self>::Screen;

  void on_create() override { this->close_guard(); }

 protected:
  void open_full_version() const { this->ports().browser.open_url(this->app().settings().full_version_link); }
  void continue_to_record() const { this->go_to(Scene::Record); }
  void share() const { this->template create<FacebookInit>(); }
  // A post that has not gone out by now never will.
  void continue_ending_shares() const {
    continue_to_record();
    this->app().runtime().destroy_all(FacebookInit::controller_name);
  }
};

}  // namespace armcoach
