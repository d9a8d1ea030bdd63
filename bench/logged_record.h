// A save file of logged days in a folder of its own, and the ports a benchmark reads it through: the folder's
// storage, a log that keeps nothing (a benchmark times the reading, not what it says) and a clock that stands
// still.
#pragma once

#include <cstdint>
#include <string_view>

#include "bench/logged_days.h"
#include "platform/posix/directory_storage.h"
#include "platform/script/still_clock.h"
#include "runtime/ports/log.h"

namespace armcoach {

class QuietLog final : public Log {
 public:
  void line(std::string_view /*text*/) override {}
};

struct LoggedRecord {
  explicit LoggedRecord(std::int64_t days) : data(days), storage(data.folder()) {}
  LoggedDays data;
  DirectoryStorage storage;
  QuietLog log;
  StillClock clock;
};

}  // namespace armcoach
