/*
 * Writes dates in the form the user's language asks for, and turns the screens' pictures and texts
 * into draw calls. Nothing is painted here: App::draw adds each call to its frame in the order
 * they come.
 */
#include "app/screen.h"

#include <optional>
#include <utility>

#include "app/identity.h"
#include "programme/save_file.h"

namespace armcoach {

namespace {

// Pads 0 to 9 only: 7 gives "07", 12 stays "12", and a negative number keeps its plain form.
std::string two_digits(int n) {
  std::string digits = std::to_string(n);
  if (n >= 0 && n < 10) digits.insert(digits.begin(), '0');
  return digits;
}

}  // namespace

std::string AppController::person_date(CalendarDate date) const {
  // English uses three of these five; the padded two let a translation write {dd}.{mm}.{year}, as
  // in 05.03.2024.
  const std::string day = std::to_string(date.day);
  const std::string month = std::to_string(date.month);
  const std::string dd = two_digits(date.day);
  const std::string mm = two_digits(date.month);
  const std::string year = std::to_string(date.year);
  // {dd} and {mm} are the day and month with a leading zero.
  return filled(tr("{day}/{month}/{year}"),
                {{"day", day}, {"month", month}, {"dd", dd}, {"mm", mm}, {"year", year}});
}

std::string AppController::person_date(std::string_view logged) const {
  const std::optional<CalendarDate> date = logged_date_in(logged);
  return date ? person_date(*date) : std::string(logged);
}

void AppController::image(std::string_view name, Point at, int frame, Loop loop) const {
  app_.draw(ImageCall{std::string(name), frame, at, loop});
}

void AppController::text(Font font, Point at, std::string text, Align align, Colour colour) const {
  app_.draw(TextCall{font, at, align, colour, std::move(text)});
}

void AppController::app_title() const { text(Font::Title, {320, 230}, std::string(title_prefix) + globals().title); }

}  // namespace armcoach
