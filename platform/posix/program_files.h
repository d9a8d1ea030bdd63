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

// The compiled message catalogues of a program in `folder`: the prefix's share/armcoach/locale when it is
// there, else those the build made.
std::filesystem::path locale_for(const std::optional<std::filesystem::path>& folder);
std::filesystem::path built_locale();

}  // namespace armcoach
