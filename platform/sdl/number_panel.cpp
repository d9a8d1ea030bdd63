#include "platform/sdl/number_panel.h"

#include <charconv>

namespace armcoach {

const PanelKey* key_at(Point p) {
  for (const PanelKey& key : panel::keys) {
    if (key.box.contains(p)) return &key;
  }
  return nullptr;
}

std::string_view problem_text(Problem problem) {
  switch (problem) {
    case Problem::None: return "";
    case Problem::Empty: return "Please type a number.";
    case Problem::NotANumber: return "Please type a whole number.";
    case Problem::TooLarge: return "That number is too large.";
    case Problem::TooSmall: return "That number is too small.";
  }
  return "";
}

NumberPanel::NumberPanel(RequestId id, std::string prompt, std::int64_t initial)
    : id_(id), prompt_(std::move(prompt)), field_(std::to_string(initial)) {}

void NumberPanel::type(std::string_view text) {
  for (const char c : text) {
    const bool digit = c >= '0' && c <= '9';
    // A key the field refuses is no typing, so it leaves the default in place.
    if (!digit && !(c == '-' && (fresh_ || field_.empty()))) continue;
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
  if (field_.empty()) {
    problem_ = Problem::Empty;
    return std::nullopt;
  }
  std::int64_t value = 0;
  const char* end = field_.data() + field_.size();
  const auto [stop, error] = std::from_chars(field_.data(), end, value);
  if (error == std::errc::result_out_of_range) {
    problem_ = field_.front() == '-' ? Problem::TooSmall : Problem::TooLarge;
    return std::nullopt;
  }
  if (error != std::errc{} || stop != end) {
    problem_ = Problem::NotANumber;
    return std::nullopt;
  }
  return AsyncAnswer{id_, Outcome::Ok, value};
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
