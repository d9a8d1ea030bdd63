/*
 * Looks for the shipped files relative to the program's own folder first, then falls back to paths
 * fixed at compile time. An empty folder, as running_program_folder gives on failure, goes
 * straight to the fallback, which is returned without a check that it exists.
 */
#include "platform/posix/program_files.h"

#include <system_error>

namespace armcoach {

namespace {

// A folder is the assets when it holds their settings file.
bool holds_assets(const std::filesystem::path& folder) {
  // Given an error code, the test returns false instead of throwing, so a folder that can't be
  // searched is passed over.
  std::error_code ignored;
  return std::filesystem::is_regular_file(folder / "settings.ini", ignored);
}

}  // namespace

std::optional<std::filesystem::path> running_program_folder() {
  std::error_code error;
  // The kernel's link names the executable itself, however it was started: through PATH, a
  // relative path or a symbolic link.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return program.parent_path();
}

std::filesystem::path assets_for(const std::optional<std::filesystem::path>& folder) {
  if (folder) {
    for (const std::filesystem::path& candidate : {*folder / "assets", *folder / ARMCOACH_INSTALLED_ASSETS}) {
      // Only the text of the path is tidied: /opt/bin/../share becomes /opt/share.
      if (holds_assets(candidate)) return candidate.lexically_normal();
    }
  }
  return built_assets();
}

std::filesystem::path built_assets() { return ARMCOACH_ASSETS_DIR; }

std::filesystem::path locale_for(const std::optional<std::filesystem::path>& folder) {
  if (folder) {
    const std::filesystem::path installed = *folder / ARMCOACH_INSTALLED_LOCALE;
    std::error_code ignored;
    // Unlike the assets, the folder's presence is enough here; an empty one is still chosen.
    if (std::filesystem::is_directory(installed, ignored)) return installed.lexically_normal();
  }
  return built_locale();
}

std::filesystem::path built_locale() { return ARMCOACH_LOCALE_DIR; }

}  // namespace armcoach
