// Fakes of the ports that the desktop units talk to, where the panel's keys are, and readable printing of
// their values in failures.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/number_panel.h"
#include "platform/sdl/viewport.h"
#include "runtime/ports/clock.h"
#include "runtime/ports/dialogs.h"

#include "runtime/ports/storage.h"
#include "tests/recorded_log.h"

namespace armcoach {

inline void PrintTo(Point p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(Rect b, std::ostream* out) {
  *out << "{" << b.x << ", " << b.y << ", " << b.w << " x " << b.h << "}";
}
inline void PrintTo(const AsyncAnswer& a, std::ostream* out) {
  *out << "{id " << a.id << ", outcome " << static_cast<int>(a.outcome) << ", value " << a.value << "}";
}

inline void PrintTo(CalendarDate d, std::ostream* out) { *out << d.day << "/" << d.month << "/" << d.year; }

namespace testing {

inline Point centre(Rect b) { return {b.x + b.w / 2, b.y + b.h / 2}; }

// The box of the panel's key with this label; a failure of the test when there is none.
inline Rect key_box(std::string_view label) {
  for (const PanelKey& key : panel::keys) {
    if (key.label == label) return key.box;
  }
  ADD_FAILURE() << "no key " << label;
  return {};
}

inline Point key_centre(std::string_view label) { return centre(key_box(label)); }

// Files in memory; `refuse_writes` makes every replace fail, as a full disk would.
class MemoryStorage final : public Storage {
 public:
  FileProbe probe(std::string_view name) override {
    return {files.contains(std::string(name)) ? FileState::Present : FileState::Missing, {}};
  }
  std::optional<std::string> read(std::string_view name) override {
    const auto it = files.find(std::string(name));
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  FileNow replace(std::string_view name, std::string_view contents) override {
    if (refuse_writes) return FileNow::Unchanged;
    files[std::string(name)] = contents;
    ++writes;
    return FileNow::AsAsked;
  }
  FileNow create(std::string_view name, std::string_view contents) override {
    if (refuse_writes) return FileNow::Unchanged;
    return files.emplace(std::string(name), contents).second ? FileNow::AsAsked : FileNow::Unchanged;
  }
  FileNow remove(std::string_view name) override {
    files.erase(std::string(name));
    return FileNow::AsAsked;
  }

  std::map<std::string, std::string> files;
  bool refuse_writes = false;
  int writes = 0;
};

class RecordedDialogs final : public Dialogs {
 public:
  struct Question {
    RequestId id;
    std::string prompt;
    std::int64_t initial;
  };
  void ask_integer(RequestId id, std::string_view prompt, std::int64_t initial) override {
    questions.push_back({id, std::string(prompt), initial});
  }
  void show_message(std::string_view text) override { messages.emplace_back(text); }

  std::vector<Question> questions;
  std::vector<std::string> messages;
};

// Sets the process's time zone (a TZ value) for one test and puts the old one back.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;
  TimeZone(TimeZone&&) = delete;
  TimeZone& operator=(TimeZone&&) = delete;

 private:
  std::optional<std::string> old_;
};

}  // namespace testing
}  // namespace armcoach
