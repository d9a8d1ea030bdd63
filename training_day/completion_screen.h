// The two closing screens that celebrate a completion, a level or the whole programme: one layout and one
// band table, with the post of the achievement; each screen says its own congratulation.
#pragma once

#include <string>
#include <string_view>

#include "training_day/closing_screen.h"

namespace armcoach {

class CompletionScreen : public ClosingScreen<CompletionScreen> {
 public:
  CompletionScreen(App& app, std::string_view name, Label title) : ClosingScreen(app, name), title(title) {}

  static const Bands<CompletionScreen, 3> bands;
  // Each completion names its own screen.
  const Label title;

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
