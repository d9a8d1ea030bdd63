/*
 * Draws the closing text of an ordinary day and offers the full version or the way on.
 */
#include "training_day/training_control_5.h"

namespace armcoach {

// Both handlers are inherited from ClosingScreen; only Continue also has the back role.
const Bands<TrainingControl5, 2> TrainingControl5::bands{{
    {"Full Version", row(700, 800), Gate::Guarded, [](TrainingControl5& s) { s.open_full_version(); }},
    {"Continue", row(800, 900), Gate::Guarded, [](TrainingControl5& s) { s.continue_to_record(); }, Role::Back},
}};

void TrainingControl5::on_draw() {
  offer_calendar();
  app_title();
  text(Font::Body, {320, 350},
       tr("You're done for today!\n"
          "Your feedback has been stored to adapt the program\n"
          "to your preferences. Remember to take a day of rest\n"
          "before your next training day.\n"
          "\n"
          "To SPEED UP your progress, download our FULL version."));
  image("fullversion", {320, 750});
  image("continue", {320, 850});
}

}  // namespace armcoach
