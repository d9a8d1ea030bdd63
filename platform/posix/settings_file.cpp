#include "platform/posix/settings_file.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace armcoach {

Settings read_settings(const std::filesystem::path& assets, Log& log) {
  std::ifstream in(assets / "settings.ini", std::ios::binary);
  std::optional<std::string> text;
  if (in) {
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
  }
  return load_settings(text, log);
}

}  // namespace armcoach
