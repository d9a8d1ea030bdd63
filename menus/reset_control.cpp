#include "menus/reset_control.h"

namespace armcoach {

// The confirming band lies where the settings screen's reset band was: the guard keeps the press that
// opened this screen from erasing everything at once.
const Bands<ResetControl, 2> ResetControl::bands{{
    {"Reset Everything", row(700, 800), Gate::Guarded, [](ResetControl& s) { s.reset_everything(); },
     Role::Destructive},
    {"Main Menu", row(800, 900), Gate::Guarded, [](ResetControl& s) { s.app().runtime().restart(); }, Role::Back},
}};

void ResetControl::on_create() { close_guard(); }

void ResetControl::on_draw() {
  app_title();
  image("main_menu", {320, 850});
  image("reset_everthing", {320, 750});
  text(Font::Heading, {320, 380}, tr("Are You Sure \nYou Want To Reset Everything?"));
}

void ResetControl::reset_everything() {
  // Only the save file goes: reminders already handed to the system stay scheduled.
  app().save_file().remove();
  globals().nextworkout = ports().clock.now();
  app().runtime().restart();
}

}  // namespace armcoach
