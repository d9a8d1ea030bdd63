// The copy a careful reader keeps of a file that did not read whole, beside it in the app's folder, before the
// app first replaces it: NAME.damaged-YYYYMMDD-HHMMSS in local time, the user's to look at and never deleted.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/ports/clock.h"
#include "runtime/ports/storage.h"

namespace armcoach {

// Writes `bytes` under a new name of that form; copies made within the same second get a number after the
// time. The copy's name, or nothing when no copy could be written.
std::optional<std::string> keep_damaged_copy(Storage& storage, Clock& clock, std::string_view file,
                                             std::string_view bytes);

}  // namespace armcoach
