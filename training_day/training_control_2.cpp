#include "training_day/training_control_2.h"

#include <array>
#include <cstddef>
#include <optional>

#include "training_day/training_control_3.h"
#include "training_day/training_control_4.h"
#include "training_day/tutorial_control.h"

namespace armcoach {

namespace {

// The day's exercises in order: each one's picture and its repetitions of the day. A rest follows every
// exercise but the last.
constexpr std::array<std::string_view, 3> pictures{"1_200", "2_200", "3_200"};
constexpr std::array<std::int64_t Globals::*, 3> counts{&Globals::set1, &Globals::set2, &Globals::set3};
static_assert(pictures.size() == counts.size());

// Where `set` stands in the sequence, if it names an exercise at all.
std::optional<std::size_t> step_of(std::int64_t set) {
  if (set < 1 || set > static_cast<std::int64_t>(counts.size())) return std::nullopt;
  return static_cast<std::size_t>(set - 1);
}

}  // namespace

const Bands<TrainingControl2, 2> TrainingControl2::bands{{
    {"Done", row(800, 900), Gate::Guarded, [](TrainingControl2& s) { s.finish_exercise(); }},
    {"Exercise Guide", row(700, 800), Gate::Guarded, [](TrainingControl2& s) { s.open_guide(); }},
}};

void TrainingControl2::on_create() {
  close_guard();
  Globals& g = globals();
  g.dailytotal = g.set1 + g.set2 + g.set3;
}

void TrainingControl2::on_draw() {
  const Globals& g = globals();
  text(Font::Heading, {320, 285}, tr("Please Complete"));
  text(Font::Number, {320, 400}, std::to_string(g.display));
  if (const auto step = step_of(g.set)) image(pictures.at(*step), {320, 580});
  image("tutorial", {320, 750});
  image("done", {320, 850});
}

void TrainingControl2::finish_exercise() {
  Globals& g = globals();
  if (const auto step = step_of(g.set)) {
    // The next screen comes first: after the last exercise its own save-file access runs before ours.
    if (*step + 1 < counts.size()) {
      g.display = g.*counts.at(*step + 1);
      ++g.set;
      create<TrainingControl3>();
    } else {
      create<TrainingControl4>();
    }
    add_to_total(g.*counts.at(*step));
  }
  destroy();
}

void TrainingControl2::add_to_total(std::int64_t repetitions) const {
  Globals& g = globals();
  SaveAccess file = app().save_file().open();
  g.total = file.read(save::Total);
  file.write(save::Total, g.total + static_cast<double>(repetitions));
}

void TrainingControl2::open_guide() {
  if (const auto step = step_of(globals().set)) create<TutorialControl>(static_cast<int>(*step) + 1);
  destroy();
}

}  // namespace armcoach
