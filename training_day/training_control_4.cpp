/*
 * Ends the day in two steps. On arrival from the last set it logs the day and schedules a
 * reminder; the rating then looks up the next progress code, stores it and picks which closing
 * screen follows.
 */
#include "training_day/training_control_4.h"

#include "training_day/sayings.h"
#include "training_day/training_control_5.h"
#include "training_day/training_control_6.h"
#include "training_day/training_control_7.h"

namespace armcoach {

const Bands<TrainingControl4, 3> TrainingControl4::bands{{
    {"Too Hard", {any(), between(600, 700)}, Gate::Guarded, [](TrainingControl4& s) { s.rate(Answer::TooHard); }},
    {"Just Right", {any(), from(700, 800)}, Gate::Guarded, [](TrainingControl4& s) { s.rate(Answer::JustRight); }},
    {"Too Easy", {any(), from(800, 900)}, Gate::Guarded, [](TrainingControl4& s) { s.rate(Answer::TooEasy); }},
}};

void TrainingControl4::on_create() {
  close_guard();
  // Logging again would advance the day count twice for one workout.
  if (arrival_ == Arrival::Resumed) return;
  log_day();
  schedule_reminder();
}

void TrainingControl4::log_day() {
  Globals& g = globals();
  Clock& clock = ports().clock;
  SaveAccess file = app().save_file().open();
  // The stored value is the index of the day being logged: with 3 stored, date and total go in at
  // 3 and the file moves on to 4.
  const DayIndex d = file.read(save::Day);
  g.daysfollowed = d;
  g.nextworkout = clock.add_days(clock.now(), 1);
  file.write(save::Day, d + 1);
  file.write(save::Nextworkout, g.nextworkout);
  date_ = date_text(clock.date_of(clock.now()));
  file.log_date(d, date_);
  // TrainingControl2 summed dailytotal from the three set counts when it was created.
  file.log_total(d, static_cast<double>(g.dailytotal));
}

void TrainingControl4::schedule_reminder() const {
  Clock& clock = ports().clock;
  const std::string_view saying = sayings.at(ports().random.pick(sayings.size()));
  // The reminder falls two days from now, a day after the stored nextworkout.
  ports().notifications.schedule(
      {clock.add_days(clock.now(), 2), tr("Time to Workout!"), tr(saying), "daily_reward"});
}

void TrainingControl4::rate(Answer answer) {
  // A code the table does not know (a damaged save file) is kept as it is stored, and the day simply ends.
  const auto cell = next_step(globals().progress, answer);
  if (cell) {
    SaveAccess file = app().save_file().open();
    // Only the file gets the new code; TrainingControl reads it into the global when it is next
    // created.
    file.write(save::Progress, cell->next);
  }
  switch (cell ? cell->closing : Closing::DoneForToday) {
    case Closing::DoneForToday:
      create<TrainingControl5>();
      break;
    case Closing::LevelCompleted:
      create<TrainingControl6>();
      break;
    case Closing::ProgrammeCompleted:
      create<TrainingControl7>();
      break;
  }
  destroy();
}

void TrainingControl4::on_draw() {
  app_title();
  text(Font::Body, {320, 350},
       tr("Just like a real personal trainer,\n"
          "the app adjusts the exercise regimen based on \n"
          "how taxing you think the workout was, \n"
          "which you just completed"));
  image("too_hard", {320, 650});
  image("just_right", {320, 750});
  image("too_easy", {320, 850});
}

}  // namespace armcoach
