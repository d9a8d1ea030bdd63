// Where an armcoach program finds the files it ships with, whether it runs from its build tree or from
// an installed prefix (which may have been moved whole).
#pragma once

#include <filesystem>
#include <optional>

namespace armcoach {

// The folder of the running program; nothing when the system does not say.
std::optional<std::filesystem::path> running_program_folder();

// The assets of a program in `folder`: an `assets` folder beside it, else the prefix's
// share/armcoach/assets, else those of the source tree it was built from.
std::filesystem::path assets_for(const std::optional<std::filesystem::path>& folder);

// The assets of the source tree the program was built from.
std::filesystem::path built_assets();

}  // namespace armcoach
