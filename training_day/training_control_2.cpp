#include "training_day/training_control_2.h"

#include <array>

#include "training_day/training_control_3.h"
#include "training_day/training_control_4.h"
#include "training_day/tutorial_control.h"

namespace armcoach {

namespace {
constexpr std::array<std::string_view, 3> pictures{"1_200", "2_200", "3_200"};
}

const Bands<TrainingControl2, 2> TrainingControl2::bands{{
    {row(800, 900), Gate::Guarded, [](TrainingControl2& s) { s.finish_exercise(); }},
    {row(700, 800), Gate::Guarded, [](TrainingControl2& s) { s.open_guide(); }},
}};

void TrainingControl2::on_create() {
  close_guard();
  moved_on_ = false;
  Globals& g = globals();
  g.dailytotal = g.set1 + g.set2 + g.set3;
}

void TrainingControl2::on_draw() {
  const Globals& g = globals();
  text(Font::Heading, {320, 285}, "Please Complete");
  text(Font::Number, {320, 400}, std::to_string(g.display));
  if (g.set >= 1 && g.set <= 3) image(pictures.at(static_cast<std::size_t>(g.set - 1)), {320, 580});
  image("tutorial", {320, 750});
  image("done", {320, 850});
}

void TrainingControl2::finish_exercise() {
  Globals& g = globals();
  // The next screen comes first: after the last exercise its own save-file access runs before ours.
  if (!moved_on_ && g.set == 1) {
    g.display = g.set2;
    g.set = 2;
    moved_on_ = true;
    create<TrainingControl3>();
    add_to_total(g.set1);
  }
  if (!moved_on_ && g.set == 2) {
    g.display = g.set3;
    g.set = 3;
    moved_on_ = true;
    create<TrainingControl3>();
    add_to_total(g.set2);
  }
  if (!moved_on_ && g.set == 3) {
    create<TrainingControl4>();
    add_to_total(g.set3);
  }
  destroy();
}

void TrainingControl2::add_to_total(std::int64_t repetitions) const {
  Globals& g = globals();
  SaveAccess file = app().save_file().open();
  g.total = file.read(save::Total);
  file.write(save::Total, g.total + repetitions);
}

void TrainingControl2::open_guide() {
  const std::int64_t exercise = globals().set;
  if (exercise >= 1 && exercise <= 3) create<TutorialControl>(static_cast<int>(exercise));
  destroy();
}

}  // namespace armcoach
