#include "training_day/training_control_7.h"

namespace armcoach {

const Bands<TrainingControl7, 3> TrainingControl7::bands{{
    {row(600, 700), Gate::Guarded, [](TrainingControl7& s) { s.open_full_version(); }},
    {row(700, 800), Gate::Guarded, [](TrainingControl7& s) { s.share(); }},
    {row(800, 900), Gate::Guarded, [](TrainingControl7& s) { s.continue_ending_shares(); }},
}};

void TrainingControl7::on_draw() {
  app_title();
  text(Font::Body, {320, 350},
       "Congratulations! \n"
       "You have justed completed our 8 level program.\n"
       "To continue training, download our FULL version.");
  image("fullversion", {320, 650});
  image("fb", {320, 750});
  image("continue", {320, 850});
}

}  // namespace armcoach
