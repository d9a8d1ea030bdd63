// The app's settings as the platforms with files find them: assets/settings.ini, read once at start.
#pragma once

#include <filesystem>

#include "app/settings.h"

namespace armcoach {

// The settings in `assets`/settings.ini; what is missing or damaged keeps its built-in value, said on `log`.
Settings read_settings(const std::filesystem::path& assets, Log& log);

}  // namespace armcoach
