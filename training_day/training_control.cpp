/*
 * Shows the day's workout and starts it. The save file gives the progress code, and each tick
 * looks that code up in the workout table and puts its counts and level into the globals, which
 * the drawing and the later screens read. While the first-time flag is 1, a fitness question is
 * asked, and its answer chooses the starting code.
 */
#include "training_day/training_control.h"

#include "programme/workout_table.h"
#include "training_day/training_control_2.h"

namespace armcoach {

const Bands<TrainingControl, 2> TrainingControl::bands{{
    {"Start Today's Workout", row(700, 800), Gate::Open, [](TrainingControl& s) { s.start_day(); }},
    {"Main Menu", row(800, 900), Gate::Open, [](TrainingControl& s) { s.go_to(Scene::Start); }, Role::Back},
}};

void TrainingControl::on_create() {
  Globals& g = globals();
  {
    const SaveAccess file = app().save_file().open();
    g.firsttime = file.read(save::Firsttime);
    g.progress = file.read(save::Progress);
  }
  // These stand until the first tick finds a row, and stay if the table does not know the code.
  g.set1 = 4;
  g.set2 = 3;
  g.set3 = 3;
  g.level = 1;
  if (g.firsttime == 1) {
    fitness_question_ = app().new_request();
    ports().dialogs.ask_integer(*fitness_question_, tr(fitness_prompt), fitness_default);
  }
}

// Looking the row up on each tick lets a code stored by the fitness answer show without entering
// the screen again.
void TrainingControl::on_tick() {
  Globals& g = globals();
  if (const auto row = workout_row(g.progress)) {
    g.set1 = row->set1;
    g.set2 = row->set2;
    g.set3 = row->set3;
    g.level = row->level;
  }
}

void TrainingControl::on_draw() {
  const Globals& g = globals();
  app_title();
  text(Font::Heading, {320, 350}, filled(tr("Progress of Level {level}"), {{"level", std::to_string(g.level)}}));
  if (const auto row = workout_row(g.progress)) {
    image(row->bar_image, {320, 450});
    text(Font::Heading, {320, 430}, std::string(row->percent_text), Align::Center, Colour::White);
  }
  text(Font::Heading, {320, 550}, tr("Workout For Today"));
  text(Font::Heading, {120, 600}, std::to_string(g.set1) + "x");
  text(Font::Heading, {280, 600}, std::to_string(g.set2) + "x");
  text(Font::Heading, {420, 600}, std::to_string(g.set3) + "x");
  image("1_100", {185, 620});
  image("2_100", {345, 620});
  image("3_100", {495, 620});
  image("start_today", {320, 750});
  image("main_menu", {320, 850});
}

void TrainingControl::on_answer(const AsyncAnswer& answer) {
  // A dialog that ends in any other outcome stores nothing, so the flag stays 1 and the next visit
  // asks again.
  if (!fitness_question_ || answer.id != *fitness_question_ || answer.outcome != Outcome::Ok) return;
  store_starting_code(answer.value);
}

void TrainingControl::store_starting_code(std::int64_t dips) {
  Globals& g = globals();
  g.beginningset = dips;
  SaveAccess file = app().save_file().open();
  file.write(save::Firsttime, 0);
  // Ten or fewer dips start easy, up to twenty normal, more than twenty hard.
  if (dips <= 10) g.progress = 111;
  if (dips > 10 && dips < 20) g.progress = 112;
  if (dips == 20) g.progress = 112;
  if (dips > 20) g.progress = 113;
  // The global changes along with the file, as on_tick reads only the global.
  file.write(save::Progress, g.progress);
}

void TrainingControl::start_day() {
  Globals& g = globals();
  // The set screen draws display and finds its exercise by set, counted from 1, so both are filled
  // in before it is created.
  g.display = g.set1;
  g.set = 1;
  destroy();
  create<TrainingControl2>();
}

}  // namespace armcoach
