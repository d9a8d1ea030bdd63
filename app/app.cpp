#include "app/app.h"

#include <string>
#include <utility>
#include <variant>

namespace armcoach {

App::App(const Ports& ports, Settings settings, SceneTable scenes, const Messages& messages)
    : ports_(ports),
      settings_(std::move(settings)),
      messages_(messages),
      save_file_(ports.storage, ports.log, ports.clock),
      // One event's writes reach the disk together, so a crash never leaves a state between two of its accesses.
      runtime_(
          ports.audio, [this, scenes](Scene scene, Opening opening) { scenes(*this, scene, opening); },
          [this] { settle_save_file(); }) {}

void App::settle_save_file() {
  save_file_.flush();
  const SaveState state = save_file_.state();
  // One message each time saving starts to fail, not one for every handler while it keeps failing.
  if (state != told_) {
    if (state == SaveState::Pending) ports_.dialogs.show_message(messages_.text(unsaved_message));
    if (state == SaveState::Refused) ports_.dialogs.show_message(messages_.text(unreadable_message));
  }
  told_ = state;
}

const Messages& App::english() {
  static const English words;
  return words;
}

void App::draw(DrawCall call) {
  if (auto* text = std::get_if<TextCall>(&call); text != nullptr && theme_ == Theme::Dark) text->colour = Colour::White;
  frame_.calls.push_back(std::move(call));
}

void App::tick() {
  runtime_.tick([this] {
    frame_.calls.clear();
    frame_.reading = Reading::AsTheyChange;
    frame_.page_actions.clear();
  });
  frame_.announcement = std::exchange(announcement_, {});
  // What the screen offers and says, as it stands once the tick is over.
  const Controller* screen = runtime_.live_screen();
  frame_.screen = screen == nullptr ? 0 : screen->serial();
  frame_.title = screen == nullptr ? "" : std::string(messages_.text(screen->screen_title()));
  frame_.way_out = screen == nullptr ? "" : std::string(messages_.text(screen->way_out_line()));
  frame_.bands = runtime_.live_bands();
  sort_in_reading_order(frame_.bands);
}

}  // namespace armcoach
