#include "menus/setting_control.h"

#include <array>

#include "menus/reset_control.h"

namespace armcoach {

namespace {

struct CodeButton {
  std::string_view image;
  Point centre;
  Digit digit;
  int value;
};

constexpr std::array<CodeButton, 11> code_buttons{{
    {"easy", {140, 430}, Digit::Difficulty, 1},
    {"normal", {320, 430}, Digit::Difficulty, 2},
    {"hard", {500, 430}, Digit::Difficulty, 3},
    {"1", {90, 600}, Digit::Level, 1},
    {"2", {157, 600}, Digit::Level, 2},
    {"3", {224, 600}, Digit::Level, 3},
    {"4", {291, 600}, Digit::Level, 4},
    {"5", {358, 600}, Digit::Level, 5},
    {"6", {424, 600}, Digit::Level, 6},
    {"7", {490, 600}, Digit::Level, 7},
    {"8", {556, 600}, Digit::Level, 8},
}};

constexpr int digit_of(ProgressCode code, Digit digit) {
  return digit == Digit::Level ? level_of(code) : difficulty_of(code);
}

// The stage and the other digit stay as they are.
constexpr ProgressCode with_digit(ProgressCode code, Digit digit, int value) {
  return digit == Digit::Level ? code_of(value, stage_of(code), difficulty_of(code))
                               : code_of(level_of(code), stage_of(code), value);
}

constexpr Area difficulty_band(int low_x, int high_x) { return {between(low_x, high_x), between(400, 460)}; }
constexpr Area level_band(int low_x, int high_x) { return {between(low_x, high_x), between(570, 630)}; }

}  // namespace

// No guard: the first press after the screen opens acts at once.
const Bands<SettingControl, 13> SettingControl::bands{{
    {row(800, 900), Gate::Open, [](SettingControl& s) { s.go_to(Scene::Start); }},
    {difficulty_band(60, 220), Gate::Open, [](SettingControl& s) { s.choose(Digit::Difficulty, 1); }},
    {difficulty_band(240, 400), Gate::Open, [](SettingControl& s) { s.choose(Digit::Difficulty, 2); }},
    {difficulty_band(420, 580), Gate::Open, [](SettingControl& s) { s.choose(Digit::Difficulty, 3); }},
    {level_band(60, 120), Gate::Open, [](SettingControl& s) { s.choose(Digit::Level, 1); }},
    {level_band(127, 187), Gate::Open, [](SettingControl& s) { s.choose(Digit::Level, 2); }},
    {level_band(194, 254), Gate::Open, [](SettingControl& s) { s.choose(Digit::Level, 3); }},
    {level_band(261, 321), Gate::Open, [](SettingControl& s) { s.choose(Digit::Level, 4); }},
    {level_band(328, 388), Gate::Open, [](SettingControl& s) { s.choose(Digit::Level, 5); }},
    {level_band(394, 454), Gate::Open, [](SettingControl& s) { s.choose(Digit::Level, 6); }},
    {level_band(460, 520), Gate::Open, [](SettingControl& s) { s.choose(Digit::Level, 7); }},
    {level_band(526, 586), Gate::Open, [](SettingControl& s) { s.choose(Digit::Level, 8); }},
    {row(700, 800), Gate::Open, [](SettingControl& s) { s.open_reset(); }},
}};

void SettingControl::on_create() {
  const SaveAccess file = app().save_file().open();
  globals().progress = file.read(save::Progress);
}

void SettingControl::on_draw() {
  const ProgressCode code = globals().progress;
  app_title();
  image("main_menu", {320, 850});
  image("reset_everthing", {320, 750});
  text(Font::Heading, {230, 330}, "Adjust Difficulty", Align::Left);
  text(Font::Heading, {230, 500}, "Adjust Level", Align::Left);
  if (!is_valid(code)) return;
  for (const CodeButton& b : code_buttons) image(b.image, b.centre, digit_of(code, b.digit) == b.value ? 0 : 1);
}

void SettingControl::choose(Digit digit, int value) {
  // A code outside the programme (a damaged save file) is neither changed nor written.
  ProgressCode& progress = globals().progress;
  if (!is_valid(progress)) return;
  progress = with_digit(progress, digit, value);
  // Written also when unchanged: a press on the marked button saves the code again.
  SaveAccess file = app().save_file().open();
  file.write(save::Progress, progress);
}

void SettingControl::open_reset() {
  create<ResetControl>();
  destroy();
}

}  // namespace armcoach
