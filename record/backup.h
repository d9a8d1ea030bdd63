// Backing up the record: the save file's bytes exactly as they are, offered under a dated name.
#pragma once

#include <string>
#include <variant>

#include "record/refusal.h"
#include "runtime/ports/clock.h"
#include "runtime/ports/storage.h"

namespace armcoach {

// armcoach-record-YYYY-MM-DD.ini
std::string backup_name(CalendarDate date);

struct Backup {
  std::string name;
  std::string bytes;
};

std::variant<Backup, Refusal> back_up(Storage& data, CalendarDate today);

}  // namespace armcoach
