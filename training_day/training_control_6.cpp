#include "training_day/training_control_6.h"

namespace armcoach {

const Bands<TrainingControl6, 3> TrainingControl6::bands{{
    {row(600, 700), Gate::Guarded, [](TrainingControl6& s) { s.open_full_version(); }},
    {row(700, 800), Gate::Guarded, [](TrainingControl6& s) { s.share(); }},
    {row(800, 900), Gate::Guarded, [](TrainingControl6& s) { s.continue_ending_shares(); }},
}};

void TrainingControl6::on_draw() {
  app_title();
  text(Font::Body, {320, 350},
       "Congratulations! \n"
       "You've already completed Level " +
           std::to_string(globals().level) +
           " !\n"
           "To SPEED UP your progress, download our FULL version.");
  image("fullversion", {320, 650});
  image("fb", {320, 750});
  image("continue", {320, 850});
}

}  // namespace armcoach
