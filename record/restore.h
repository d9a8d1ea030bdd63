// Restoring the record from a file a user chose: only a save file of this app that reads whole is taken,
// it replaces the current one atomically, and the current one is kept beside it first. Anything else is
// refused with one sentence, and nothing changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "record/refusal.h"
#include "runtime/ports/clock.h"
#include "runtime/ports/storage.h"

namespace armcoach {

// Far more than any record holds (10,000 days take about 250 kB), and little enough to read into memory.
inline constexpr std::uint64_t restore_size_limit = 10'000'000;

// Whether a chosen file may be read at all, judged by its size before any of it is read.
std::optional<Refusal> check_restore_size(std::uint64_t size);

// Whether a chosen file's text may replace the save file.
std::optional<Refusal> check_restore(std::string_view text);

struct Restored {
  // The name the replaced save file is kept under; empty when there was none.
  std::optional<std::string> kept_as;
};

// Checks the text again, keeps the current save file as savedata.ini.before-restore-YYYY-MM-DD (with -2, -3 …
// when that name is taken), then replaces the save file with the text.
std::variant<Restored, Refusal> restore(Storage& data, std::string_view text, CalendarDate today);

}  // namespace armcoach
