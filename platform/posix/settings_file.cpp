/*
 * Hands load_settings the file's text, or nothing when it can't be read.
 */
#include "platform/posix/settings_file.h"

#include "platform/posix/directory_storage.h"

namespace armcoach {

Settings read_settings(const std::filesystem::path& assets, Log& log) {
  return load_settings(file_contents(assets / "settings.ini"), log);
}

}  // namespace armcoach
