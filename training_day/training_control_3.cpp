/*
 * Counts a rest down with a one-second alarm and goes on to the set screen at zero or when
 * Continue is pressed. Each fall of the count gives its own cue, while those still ahead go to the
 * audio port as a plan. That plan is made on creation, remade when the sound switch turns, and
 * withdrawn if the rest ends early.
 */
#include "training_day/training_control_3.h"

#include <utility>

#include "programme/workout_table.h"
#include "training_day/rest_cues.h"
#include "training_day/training_control_2.h"

namespace armcoach {

const Bands<TrainingControl3, 1> TrainingControl3::bands{{
    {"Continue", row(800, 900), Gate::Guarded, [](TrainingControl3& s) { s.next_set(); }},
}};

void TrainingControl3::on_create() {
  const auto row = workout_row(globals().progress);
  // A resumed rest's seconds win over the table's. Both this count and falls_at_ must be set
  // before plan_cues reads them.
  timer_ = resumed_.value_or(row ? row->rest_seconds : fallback_rest_seconds);
  start_second();
  close_guard();
  plan_cues();
}

void TrainingControl3::on_alarm(Alarm /*alarm*/) {
  --timer_;
  give_cue();
  if (timer_ == 0) {
    // Set before next_set destroys the screen, so that on_destroy leaves the plan alone.
    waited_out_ = true;
    next_set();
  }
  start_second();
}

void TrainingControl3::on_tick() {
  // A switch turned while the rest runs takes effect at once, in the cues the platform keeps ahead too.
  if (app().preferences().sound != planned_for_) plan_cues();
}

Ticking TrainingControl3::ticking() const {
  return app().preferences().sound != planned_for_ ? Ticking::Changes : Ticking::Quiet;
}

void TrainingControl3::on_draw() {
  app().read_texts_when_read();
  text(Font::Heading, {320, 385}, tr("Now Rest For"));
  text(Font::Number, {320, 480}, std::to_string(timer_));
  text(Font::Heading, {320, 630}, tr_count("Seconds", "Seconds", static_cast<std::uint64_t>(timer_)));
  image("continue", {320, 850});
}

void TrainingControl3::on_destroy() {
  // A rest that ends before its count (skipped, or left for another scene) has no cues left to come.
  if (plan_out_ && !waited_out_) ports().audio.plan({});
}

void TrainingControl3::next_set() {
  destroy();
  create<TrainingControl2>();
}

void TrainingControl3::start_second() {
  set_alarm(Alarm::First, ticks_per_second);
  falls_at_ = app().runtime().now() + ticks_per_second;
}

void TrainingControl3::give_cue() const {
  // At 3 the cue is a tick alone; at 0 it sounds, buzzes and speaks. Neither switch silences the
  // spoken part here.
  const RestCue* cue = rest_cue_at(timer_);
  if (cue == nullptr) return;
  const Preferences& chosen = app().preferences();
  if (!cue->sound.empty() && chosen.sound == Switch::On) ports().audio.play(cue->sound);
  if (cue->vibration_ms > 0 && chosen.vibration == Switch::On) ports().audio.vibrate(cue->vibration_ms);
  if (!cue->spoken.empty()) app().announce(tr(cue->spoken));
}

void TrainingControl3::plan_cues() {
  planned_for_ = app().preferences().sound;
  if (planned_for_ == Switch::On) {
    // Sound turned on mid-second passes only the ticks left of that second, keeping the plan in
    // step with the count.
    ports().audio.plan(rest_plan(timer_, static_cast<int>(falls_at_ - app().runtime().now())));
    plan_out_ = true;
  } else if (std::exchange(plan_out_, false)) {
    ports().audio.plan({});
  }
}

}  // namespace armcoach
