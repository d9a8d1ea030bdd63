// Fakes of the ports that the desktop units talk to, and readable printing of their values in failures.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/viewport.h"
#include "runtime/ports/dialogs.h"
#include "runtime/ports/services.h"
#include "runtime/ports/storage.h"

namespace armcoach {

inline void PrintTo(Point p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(Box b, std::ostream* out) { *out << "{" << b.x << ", " << b.y << ", " << b.w << " x " << b.h << "}"; }
inline void PrintTo(const AsyncAnswer& a, std::ostream* out) {
  *out << "{id " << a.id << ", outcome " << static_cast<int>(a.outcome) << ", value " << a.value << "}";
}

namespace testing {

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
  bool replace(std::string_view name, std::string_view contents) override {
    if (refuse_writes) return false;
    files[std::string(name)] = contents;
    ++writes;
    return true;
  }
  bool remove(std::string_view name) override {
    files.erase(std::string(name));
    return true;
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

class RecordedLog final : public Log {
 public:
  void line(std::string_view text) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};

}  // namespace testing
}  // namespace armcoach
