// The two closing screens that celebrate a completion, a level or the whole programme: one layout and one
// band table, with the post of the achievement; each screen says its own congratulation.
#pragma once

#include <string>

#include "training_day/closing_screen.h"

namespace armcoach {

class CompletionScreen : public ClosingScreen<CompletionScreen> {
 public:
  using ClosingScreen::ClosingScreen;

  static const Bands<CompletionScreen, 3> bands;

  void on_draw() final;

 protected:
  // The body text under the title.
  [[nodiscard]] virtual std::string congratulation() const = 0;

 private:
  void share() const;
  // A post that has not gone out by now never will.
  void continue_ending_shares() const;
};

}  // namespace armcoach
