#include "training_day/training_control_3.h"

#include "programme/workout_table.h"
#include "training_day/training_control_2.h"

namespace armcoach {

const Bands<TrainingControl3, 1> TrainingControl3::bands{{
    {"Continue", row(800, 900), Gate::Guarded, [](TrainingControl3& s) { s.next_set(); }},
}};

void TrainingControl3::on_create() {
  const auto row = workout_row(globals().progress);
  timer_ = row ? row->rest_seconds : fallback_rest_seconds;
  set_alarm(Alarm::First, ticks_per_second);
  close_guard();
}

void TrainingControl3::on_alarm(Alarm /*alarm*/) {
  --timer_;
  if (timer_ == 0) next_set();
  set_alarm(Alarm::First, ticks_per_second);
}

void TrainingControl3::on_draw() {
  text(Font::Heading, {320, 385}, tr("Now Rest For"));
  text(Font::Number, {320, 480}, std::to_string(timer_));
  text(Font::Heading, {320, 630}, tr_count("Seconds", "Seconds", static_cast<std::uint64_t>(timer_)));
  image("continue", {320, 850});
}

void TrainingControl3::next_set() {
  destroy();
  create<TrainingControl2>();
}

}  // namespace armcoach
