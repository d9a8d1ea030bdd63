// What the fuzz targets share: the data folder in memory, a log that goes nowhere, the tests' clock that stands
// still, and a check that stops the run where it fails.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/script/still_clock.h"
#include "runtime/ports/log.h"
#include "runtime/ports/storage.h"

namespace armcoach::fuzzing {

class MemoryStorage final : public Storage {
 public:
  FileProbe probe(std::string_view name) override {
    const auto it = files.find(std::string(name));
    if (it == files.end()) return {};
    return {FileState::Present, {0, ++version, it->second.size(), 0}};
  }
  std::optional<std::string> read(std::string_view name) override {
    const auto it = files.find(std::string(name));
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  FileNow replace(std::string_view name, std::string_view contents) override {
    files[std::string(name)] = contents;
    return FileNow::AsAsked;
  }
  FileNow create(std::string_view name, std::string_view contents) override {
    return files.emplace(std::string(name), contents).second ? FileNow::AsAsked : FileNow::Unchanged;
  }
  FileNow remove(std::string_view name) override { return files.erase(std::string(name)), FileNow::AsAsked; }

  std::map<std::string, std::string> files;
  std::uint64_t version = 0;
};

class Quiet final : public Log {
 public:
  void line(std::string_view /*text*/) override {}
};

inline void require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace armcoach::fuzzing
