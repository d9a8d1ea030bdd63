/*
 * Pages through one exercise's guide and returns to the set screen, after the last page or at once
 * by Done. The global set is left alone, so the same exercise comes up again.
 */
#include "training_day/tutorial_control.h"

#include "training_day/training_control_2.h"

namespace armcoach {

namespace {
constexpr int pages = 3;
}

// Exercise counts from 1 and guides from 0; at() throws for a number outside 1 to 3.
TutorialControl::TutorialControl(App& app, int exercise)
    : Screen(app, guides.at(static_cast<std::size_t>(exercise - 1)).controller),
      guide_(guides.at(static_cast<std::size_t>(exercise - 1))) {}

const Bands<TutorialControl, 2> TutorialControl::bands{{
    {"Continue", row(700, 800), Gate::Guarded, [](TutorialControl& s) { s.turn_page(); }},
    {"Done", row(800, 900), Gate::Open, [](TutorialControl& s) { s.back_to_set(); }, Role::Back},
}};

void TutorialControl::on_create() {
  page_ = 1;
  close_guard();
}

void TutorialControl::on_draw() {
  const auto page = static_cast<std::size_t>(page_ - 1);
  text(Font::Title, {320, 230}, tr(guide_.heading));
  text(Font::Body, {320, 330}, tr(guide_captions.at(page)));
  image(guide_.pictures.at(page), {320, 530});
  image("continue", {320, 750});
  image("done", {320, 850});
}

void TutorialControl::turn_page() {
  // Closes the guard again for each new page, as on_create does for the first.
  close_guard();
  ++page_;
  if (page_ > pages) {
    destroy();
    create<TrainingControl2>();
  }
}

void TutorialControl::back_to_set() {
  create<TrainingControl2>();
  destroy();
}

}  // namespace armcoach
