/*
 * Draws the closing screen of a completion and answers its three bands: the full-version page, a
 * share run by a ShareController, and the way on to the record.
 */
#include "training_day/completion_screen.h"

#include "services/share_controller.h"

namespace armcoach {

const Bands<CompletionScreen, 3> CompletionScreen::bands{{
    {"Full Version", row(600, 700), Gate::Guarded, [](CompletionScreen& s) { s.open_full_version(); }},
    {"Share", row(700, 800), Gate::Guarded, [](CompletionScreen& s) { s.share(); }},
    {"Continue", row(800, 900), Gate::Guarded, [](CompletionScreen& s) { s.continue_ending_shares(); },
     Role::Back},
}};

void CompletionScreen::on_draw() {
  offer_calendar();
  app_title();
  text(Font::Body, {320, 350}, congratulation());
  // Each button's y is the middle of its band, 650 for 600 to 700, so the two must move together.
  image("fullversion", {320, 650});
  image("fb", {320, 750});
  image("continue", {320, 850});
}

void CompletionScreen::share() const { create<ShareController>(facebook_init); }

void CompletionScreen::continue_ending_shares() const {
  continue_to_record();
  app().runtime().destroy_all(facebook_init.controller);
}

}  // namespace armcoach
