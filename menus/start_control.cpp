/*
 * Shows the main menu and turns a press on a band into a scene change or an opened link. Creation
 * fills the shared globals with the title and the next workout's time, while ticks feed nothing
 * but the icon's frame, worked out when drawing.
 */
#include "menus/start_control.h"

#include "app/identity.h"

namespace armcoach {

// The last three bands share one row and differ in x: 320 is Settings, 500 Community, 140 More
// Apps, while 420 falls in a gap and chooses nothing.
const Bands<StartControl, 6> StartControl::bands{{
    {"Training", row(600, 675), Gate::Guarded, [](StartControl& s) { s.go_to(Scene::Training); }},
    {"Full Version", row(675, 745), Gate::Guarded,
     [](StartControl& s) { s.open_link(s.app().settings().full_version_link); }},
    {"Record", row(745, 815), Gate::Guarded, [](StartControl& s) { s.go_to(Scene::Record); }},
    {"Community", {above(430), between(815, 900)}, Gate::Guarded,
     [](StartControl& s) { s.open_link(s.app().settings().community_link); }},
    {"More Apps", {below(230), between(815, 900)}, Gate::Guarded, [](StartControl& s) { s.open_more_apps(); }},
    {"Settings", {between(235, 405), between(815, 900)}, Gate::Guarded,
     [](StartControl& s) { s.go_to(Scene::Setting); }},
}};

void StartControl::on_create() {
  close_guard();
  ports().device.keep_screen_on();
  Globals& g = globals();
  g.title = app_name;
  const SaveAccess file = app().save_file().open();
  // The present time is the fallback for a save file without this entry.
  g.nextworkout = date_time_in(file.read(save::Nextworkout, static_cast<double>(ports().clock.now())));
}

void StartControl::on_tick() { ++ticks_; }

void StartControl::on_draw() {
  app_title();
  // Its first frame stands still for a user who asked for less motion: a picture like any other then.
  if (ports().device.motion() == Motion::Reduced) {
    image("icon", {320, 450});
  } else {
    // At tick 37, 37 / 4 is 9 and 9 % 8 gives frame 1.
    image("icon", {320, 450}, static_cast<int>(ticks_ / ticks_per_icon_frame % icon_frames),
          Loop{icon_frames, ticks_per_icon_frame});
  }
  image("training", {320, 640});
  image("fullversion", {320, 710});
  image("record", {320, 780});
  image("setting", {320, 850});
  image("moreapps", {140, 850});
  image("fb_icon", {500, 850});
}

void StartControl::open_link(const std::string& url) const { ports().browser.open_url(url); }

void StartControl::open_more_apps() const {
  const Settings& s = app().settings();
  // Linux shares the link for other systems with Android.
  open_link(ports().device.os() == Os::Ios ? s.more_apps_link_ios : s.more_apps_link_other);
}

}  // namespace armcoach
