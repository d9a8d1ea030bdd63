/*
 * Turns keypad presses and typed text into the answer to one integer question. press() finds the
 * key under the point and hands over to type(), erase(), confirm() or cancel(), of which only the
 * last two can give an answer. Until the first edit the field holds the default, which `fresh_`
 * marks.
 */
#include "platform/sdl/number_panel.h"

#include <variant>

namespace armcoach {

const PanelKey* key_at(Point p) {
  for (const PanelKey& key : panel::keys) {
    if (key.box.contains(p)) return &key;
  }
  return nullptr;
}

NumberPanel::NumberPanel(RequestId id, std::string prompt, std::int64_t initial)
    : id_(id), prompt_(std::move(prompt)), field_(std::to_string(initial)) {}

void NumberPanel::type(std::string_view text) {
  for (const char c : text) {
    const bool digit = c >= '0' && c <= '9';
    // A key the field refuses is no typing, so it leaves the default in place.
    if (!digit && !(c == '-' && (fresh_ || field_.empty()))) continue;
    // With the default 50 in the field, typing 7 gives 7; if erase() has first made it 5, typing 7
    // gives 57.
    if (fresh_) {
      field_.clear();
      fresh_ = false;
    }
    if (field_.size() < most_characters) field_ += c;
  }
  problem_ = Problem::None;
}

void NumberPanel::erase() {
  fresh_ = false;
  if (!field_.empty()) field_.pop_back();
  problem_ = Problem::None;
}

std::optional<AsyncAnswer> NumberPanel::confirm() {
  const auto read = read_number(field_);
  if (const auto* problem = std::get_if<Problem>(&read)) {
    // The question stays open, and the problem stays until the next type() or erase().
    problem_ = *problem;
    return std::nullopt;
  }
  return AsyncAnswer{id_, Outcome::Ok, std::get<std::int64_t>(read)};
}

std::optional<AsyncAnswer> NumberPanel::press(Point p) {
  const PanelKey* key = key_at(p);
  if (key == nullptr) return std::nullopt;
  switch (key->role) {
    case KeyRole::Digit: type(std::string_view(&key->digit, 1)); break;
    case KeyRole::Minus: type("-"); break;
    case KeyRole::Erase: erase(); break;
    case KeyRole::Ok: return confirm();
    case KeyRole::Cancel: return cancel();
  }
  return std::nullopt;
}

}  // namespace armcoach
