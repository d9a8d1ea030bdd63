#include "menus/setting_control.h"

#include <array>
#include <cstddef>
#include <utility>

#include "menus/reset_control.h"
#include "programme/progress_code.h"

namespace armcoach {

namespace {

// A code button's band reaches this far from its centre on either side.
struct Reach {
  int x;
  int y;
};

constexpr Reach reach_of(Digit digit) { return digit == Digit::Difficulty ? Reach{80, 30} : Reach{30, 30}; }

struct CodeButton {
  std::string_view image;
  Label label;
  // What a screen reader says: a level's button is more than its digit.
  Label spoken;
  Point centre;
  Digit digit;
  int value;

  [[nodiscard]] constexpr Area band() const {
    const Reach r = reach_of(digit);
    return {between(centre.x - r.x, centre.x + r.x), between(centre.y - r.y, centre.y + r.y)};
  }
};

// In drawing order, which is also the order their bands are tested in.
constexpr std::array<CodeButton, 11> code_buttons{{
    {"easy", "Easy", "Easy", {140, 430}, Digit::Difficulty, 1},
    {"normal", "Normal", "Normal", {320, 430}, Digit::Difficulty, 2},
    {"hard", "Hard", "Hard", {500, 430}, Digit::Difficulty, 3},
    {"1", "1", "Level 1", {90, 600}, Digit::Level, 1},
    {"2", "2", "Level 2", {157, 600}, Digit::Level, 2},
    {"3", "3", "Level 3", {224, 600}, Digit::Level, 3},
    {"4", "4", "Level 4", {291, 600}, Digit::Level, 4},
    {"5", "5", "Level 5", {358, 600}, Digit::Level, 5},
    {"6", "6", "Level 6", {424, 600}, Digit::Level, 6},
    {"7", "7", "Level 7", {490, 600}, Digit::Level, 7},
    {"8", "8", "Level 8", {556, 600}, Digit::Level, 8},
}};

constexpr bool holds(Area area, Point p) { return area.contains({p.x, p.y}); }

// Each band holds its own button's centre and no other's, so a press on a button's art sets that button.
constexpr bool bands_hold_their_centres() {
  for (std::size_t i = 0; i < code_buttons.size(); ++i) {
    for (std::size_t j = 0; j < code_buttons.size(); ++j) {
      if (holds(code_buttons.at(i).band(), code_buttons.at(j).centre) != (i == j)) return false;
    }
  }
  return true;
}
static_assert(bands_hold_their_centres());

constexpr int digit_of(ProgressCode code, Digit digit) {
  return digit == Digit::Level ? level_of(code) : difficulty_of(code);
}

// A number that is no code of the programme (from a damaged save file) marks no button.
constexpr Mark mark_of(double number, const CodeButton& b) {
  const auto code = code_in(number);
  return code && digit_of(*code, b.digit) == b.value ? Mark::Selected : Mark::Plain;
}

// The stage and the other digit stay as they are.
constexpr ProgressCode with_digit(ProgressCode code, Digit digit, int value) {
  return digit == Digit::Level ? code_of(value, stage_of(code), difficulty_of(code))
                               : code_of(level_of(code), stage_of(code), value);
}

}  // namespace

// No guard: the first press after the screen opens acts at once. Between the two ways out, one band per
// code button, over its art.
constexpr Bands<SettingControl, code_buttons.size() + 2> SettingControl::bands =
    []<std::size_t... I>(std::index_sequence<I...>) {
      return Bands<SettingControl, code_buttons.size() + 2>{{
          {"Main Menu", row(800, 900), Gate::Open, [](SettingControl& s) { s.go_to(Scene::Start); }, Role::Back},
          {code_buttons.at(I).label, code_buttons.at(I).band(), Gate::Open,
           [](SettingControl& s) { s.choose(code_buttons.at(I).digit, code_buttons.at(I).value); },
           [](const SettingControl& s) { return mark_of(s.globals().progress, code_buttons.at(I)); },
           code_buttons.at(I).spoken}...,
          {"Reset Everything", row(700, 800), Gate::Open, [](SettingControl& s) { s.open_reset(); }},
      }};
    }(std::make_index_sequence<code_buttons.size()>{});

void SettingControl::on_create() {
  const SaveAccess file = app().save_file().open();
  globals().progress = file.read(save::Progress);
}

void SettingControl::on_draw() {
  const auto code = code_in(globals().progress);
  app_title();
  image("main_menu", {320, 850});
  image("reset_everthing", {320, 750});
  text(Font::Heading, {230, 330}, tr("Adjust Difficulty"), Align::Left);
  text(Font::Heading, {230, 500}, tr("Adjust Level"), Align::Left);
  if (!code) return;
  for (const CodeButton& b : code_buttons) image(b.image, b.centre, mark_of(*code, b) == Mark::Selected ? 0 : 1);
}

void SettingControl::choose(Digit digit, int value) {
  // A code outside the programme (a damaged save file) is neither changed nor written.
  const auto code = code_in(globals().progress);
  if (!code) return;
  globals().progress = static_cast<double>(with_digit(*code, digit, value));
  // Written also when unchanged: a press on the marked button saves the code again.
  SaveAccess file = app().save_file().open();
  file.write(save::Progress, globals().progress);
}

void SettingControl::open_reset() {
  create<ResetControl>();
  destroy();
}

}  // namespace armcoach
