#include "app/screen.h"

#include <utility>

#include "app/identity.h"

namespace armcoach {

void AppController::image(std::string_view name, Point at, int frame) const {
  app_.draw(ImageCall{std::string(name), frame, at});
}

void AppController::text(Font font, Point at, std::string text, Align align, Colour colour) const {
  app_.draw(TextCall{font, at, align, colour, std::move(text)});
}

void AppController::app_title() const { text(Font::Title, {320, 230}, std::string(title_prefix) + globals().title); }

}  // namespace armcoach
