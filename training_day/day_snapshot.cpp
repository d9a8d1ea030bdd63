#include "training_day/day_snapshot.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string_view>
#include <system_error>

#include "programme/number_text.h"
#include "training_day/training_control_2.h"
#include "training_day/training_control_3.h"
#include "training_day/training_control_4.h"
#include "training_day/tutorial_control.h"

namespace armcoach {

namespace {

constexpr std::string_view header = "[training day]\n";
constexpr std::string_view screen_key = "screen";
constexpr std::string_view taken_key = "taken";
constexpr std::string_view rest_ends_key = "rest_ends";

// Every key a snapshot holds, once each.
constexpr auto every_key = [] {
  std::array<std::string_view, 3 + kept_numbers.size() + kept_counts.size()> keys{screen_key, taken_key, rest_ends_key};
  // The first three places are taken by the fixed keys, so the table keys start at index 3.
  std::size_t i = 3;
  for (const auto& kept : kept_numbers) keys.at(i++) = kept.first;
  for (const auto& kept : kept_counts) keys.at(i++) = kept.first;
  return keys;
}();
// A key listed twice would be written twice, and the reader refuses a repeated key, so no snapshot
// could be read back.
static_assert(std::all_of(every_key.begin(), every_key.end(),
                          [](std::string_view key) {
                            return std::count(every_key.begin(), every_key.end(), key) == 1;
                          }),
              "no key twice");

// The enum's value is the index into the names, so both must keep the same order; the lookup below
// relies on it in reverse.
std::string_view name_of(DayScreen screen) { return day_screen_names.at(static_cast<std::size_t>(screen)); }

std::optional<DayScreen> screen_named(std::string_view name) {
  const auto* const found = std::find(day_screen_names.begin(), day_screen_names.end(), name);
  if (found == day_screen_names.end()) return std::nullopt;
  return static_cast<DayScreen>(found - day_screen_names.begin());
}

// A whole number in plain decimal digits, with a minus sign where it is negative.
std::optional<std::int64_t> whole_number(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first character that is no digit, so "12x" is caught by the end check,
  // while a number too large for 64 bits is caught by the error.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The key and the value of a `key = value` line.
std::optional<std::pair<std::string_view, std::string_view>> key_line(std::string_view line) {
  const std::size_t eq = line.find(" = ");
  // The first separator splits the line, so a value may be empty or hold another one, but a key
  // may not be empty. For "rest_ends = 0" the separator is at 9 and the value starts at 12.
  if (eq == std::string_view::npos || eq == 0) return std::nullopt;
  return std::pair(line.substr(0, eq), line.substr(eq + 3));
}

// Every line as the snapshot's writer wrote it: the header, then each key once.
std::optional<std::map<std::string_view, std::string_view, std::less<>>> key_lines(std::string_view text) {
  // The closing newline is required here so that the search in the loop finds one for each line.
  // The map's views point into the caller's text, which must outlive them.
  if (!text.starts_with(header) || !text.ends_with('\n')) return std::nullopt;
  text.remove_prefix(header.size());
  std::map<std::string_view, std::string_view, std::less<>> values;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const auto line = key_line(text.substr(0, end));
    if (!line || std::find(every_key.begin(), every_key.end(), line->first) == every_key.end()) return std::nullopt;
    if (!values.emplace(line->first, line->second).second) return std::nullopt;
    text.remove_prefix(end + 1);
  }
  // The keys are known and distinct by now, so an equal count means that none is missing. Their
  // order is not checked.
  if (values.size() != every_key.size()) return std::nullopt;
  return values;
}

}  // namespace

std::optional<DaySnapshot> snapshot_of(const Controller& screen, const Globals& globals, DateTime now) {
  DaySnapshot day{DayScreen::Set, now, 0, globals};
  // Each kind of screen has a name of its own (the guide one for each exercise), which the runtime knows its
  // controllers by too: the web build, which has no run-time type information, tells them apart by it.
  const std::string_view name = screen.name();
  if (name == TrainingControl2::controller_name) return day;
  if (name == TrainingControl3::controller_name) {
    day.screen = DayScreen::Rest;
    day.rest_ends = now + static_cast<const TrainingControl3&>(screen).seconds_left();
    return day;
  }
  if (std::any_of(guides.begin(), guides.end(), [name](const Guide& guide) { return guide.controller == name; })) {
    day.screen = DayScreen::Guide;
    return day;
  }
  if (name == TrainingControl4::controller_name) {
    day.screen = DayScreen::Feedback;
    return day;
  }
  return std::nullopt;
}

std::string snapshot_text(const DaySnapshot& day) {
  std::string text(header);
  const auto line = [&text](std::string_view key, std::string_view value) {
    text.append(key).append(" = ").append(value).append("\n");
  };
  line(screen_key, name_of(day.screen));
  line(taken_key, std::to_string(day.taken));
  line(rest_ends_key, std::to_string(day.rest_ends));
  for (const auto& [key, field] : kept_numbers) line(key, number_text(day.globals.*field));
  for (const auto& [key, field] : kept_counts) line(key, std::to_string(day.globals.*field));
  return text;
}

std::optional<DaySnapshot> read_snapshot(std::string_view text) {
  // Checked here as well as before the file is read, so the limit also holds for text from another
  // caller.
  if (text.size() > day_snapshot_most_bytes) return std::nullopt;
  const auto values = key_lines(text);
  if (!values) return std::nullopt;
  // The value under a key as `read` takes it; key_lines has made sure that every key is there.
  const auto value_of = [&values](std::string_view key, auto read) { return read(values->find(key)->second); };
  DaySnapshot day;
  const auto screen = value_of(screen_key, screen_named);
  const auto taken = value_of(taken_key, whole_number);
  const auto rest_ends = value_of(rest_ends_key, whole_number);
  if (!screen || !taken || !rest_ends) return std::nullopt;
  day.screen = *screen;
  day.taken = *taken;
  day.rest_ends = *rest_ends;
  for (const auto& [key, field] : kept_numbers) {
    const auto number = value_of(key, parse_number);
    if (!number) return std::nullopt;
    day.globals.*field = *number;
  }
  for (const auto& [key, field] : kept_counts) {
    const auto count = value_of(key, whole_number);
    if (!count) return std::nullopt;
    day.globals.*field = *count;
  }
  // A day under way is at one of its three exercises; the guide and the set screen show that one.
  if (day.globals.set < 1 || day.globals.set > 3) return std::nullopt;
  return day;
}

void resume_day(App& app, const DaySnapshot& day, DateTime now) {
  Globals& g = app.globals();
  // Only the kept fields are copied; other globals stay as they are. They are set before the
  // screens are created, so those start from the restored values.
  for (const auto& [key, field] : kept_numbers) g.*field = day.globals.*field;
  for (const auto& [key, field] : kept_counts) g.*field = day.globals.*field;
  // The day and the time are captured by copy, so the function does not depend on the caller's
  // snapshot still being there when it runs.
  app.runtime().resume(Scene::Training, [&app, day, now] {
    Runtime& runtime = app.runtime();
    switch (day.screen) {
      case DayScreen::Set: runtime.create<TrainingControl2>(app); break;
      case DayScreen::Rest:
        // A rest that ends exactly now counts as over and leads to the set screen, so the rest
        // screen is given at least one second.
        if (day.rest_ends > now) {
          runtime.create<TrainingControl3>(app, day.rest_ends - now);
        } else {
          runtime.create<TrainingControl2>(app);
        }
        break;
      case DayScreen::Guide: runtime.create<TutorialControl>(app, static_cast<int>(day.globals.set)); break;
      case DayScreen::Feedback: runtime.create<TrainingControl4>(app, Arrival::Resumed); break;
    }
  });
}

void DayKeeper::resume() {
  Storage& storage = app_.ports().storage;
  const FileProbe probe = storage.probe(day_snapshot_file);
  if (probe.state == FileState::Missing) return;
  // Set before the text is judged, so that drop also removes a file that is too large or cannot be
  // read.
  kept_ = true;
  const auto text = probe.stamp.size <= day_snapshot_most_bytes ? storage.read(day_snapshot_file) : std::nullopt;
  const auto day = text ? read_snapshot(*text) : std::nullopt;
  const DateTime now = app_.ports().clock.now();
  // A snapshot from the future means the clock was set back, so its age cannot be told and it is
  // dropped. One exactly as old as the lifetime is still taken up.
  if (!day || now < day->taken || now - day->taken > day_snapshot_lifetime) {
    drop();
    return;
  }
  resume_day(app_, *day, now);
  // The screen taken up is no hand-over: the snapshot stays as it was, its rest's end and its age too.
  const Controller* screen = app_.runtime().live_screen();
  seen_ = screen == nullptr ? 0 : screen->serial();
}

void DayKeeper::follow() {
  const Runtime& runtime = app_.runtime();
  const Controller* screen = runtime.live_screen();
  const std::uint64_t serial = screen == nullptr ? 0 : screen->serial();
  if (serial == seen_) return;
  seen_ = serial;
  const auto day = runtime.scene() == Scene::Training && screen != nullptr
                       ? snapshot_of(*screen, app_.globals(), app_.ports().clock.now())
                       : std::nullopt;
  if (!day) {
    drop();
    return;
  }
  // A failed write leaves the last snapshot or none; the next hand-over tries again.
  static_cast<void>(app_.ports().storage.replace(day_snapshot_file, snapshot_text(*day)));
  kept_ = true;
}

void DayKeeper::drop() {
  if (kept_) kept_ = app_.ports().storage.remove(day_snapshot_file) != FileNow::AsAsked;
}

}  // namespace armcoach
