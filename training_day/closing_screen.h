// What the three screens that close a training day share: the guard, the full-version link, the way on to the
// record pages, and beside the canvas, the reminder just set for the user's calendar.
#pragma once

#include "app/screen.h"

namespace armcoach {

template <class Self>
class ClosingScreen : public Screen<Self> {
 public:
  using Screen<Self>::Screen;

  void on_create() override { this->close_guard(); }

 protected:
  void open_full_version() const { this->ports().browser.open_url(this->app().settings().full_version_link); }
  void continue_to_record() const { this->go_to(Scene::Record); }
  void offer_calendar() const { this->app().offer(PageAction::AddToCalendar); }
};

}  // namespace armcoach
