#include "app/settings.h"

#include <SimpleIni.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace armcoach {

namespace {

struct Field {
  const char* section;
  const char* key;
  std::string Settings::*value;
};

const std::array<Field, 9> text_fields{{
    {"links", "full_version_link", &Settings::full_version_link},
    {"links", "community_link", &Settings::community_link},
    {"links", "more_apps_link_ios", &Settings::more_apps_link_ios},
    {"links", "more_apps_link_other", &Settings::more_apps_link_other},
    {"post", "picture", &Settings::post_picture},
    {"post", "link", &Settings::post_link},
    {"post", "name", &Settings::post_name},
    {"post", "caption", &Settings::post_caption},
    {"post", "description", &Settings::post_description},
}};

struct AdField {
  const char* section;
  const char* key;
  AdUnits Settings::*units;
  std::string AdUnits::*value;
};

const std::array<AdField, 4> ad_fields{{
    {"ads_ios", "first", &Settings::ads_ios, &AdUnits::first},
    {"ads_ios", "second", &Settings::ads_ios, &AdUnits::second},
    {"ads_other", "first", &Settings::ads_other, &AdUnits::first},
    {"ads_other", "second", &Settings::ads_other, &AdUnits::second},
}};

std::string_view trimmed(std::string_view line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// A line the INI library would read as meant: blank, a comment, a section or an entry. Bytes that are not
// text (a NUL) make a line unreadable, since the library would stop reading at them.
bool readable(std::string_view line) {
  if (line.find('\0') != std::string_view::npos) return false;
  line = trimmed(line);
  if (line.empty() || line.front() == ';' || line.front() == '#') return true;
  if (line.front() == '[') return line.size() > 2 && line.back() == ']';
  const auto equals = line.find('=');
  return equals != std::string_view::npos && !trimmed(line.substr(0, equals)).empty();
}

// The INI library reads anything without complaint: a NUL ends its reading, and a damaged section header
// files the entries below it under the section before. The text without its damaged lines, each one named
// on `log`; the entries under a damaged header go too, so that a key is either read where it belongs or
// keeps its built-in value.
std::string without_damage(std::string_view text, Log& log) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark, which the library skips
  std::string kept;
  bool section_lost = false;
  int number = 1;
  for (std::size_t start = 0; start <= text.size(); ++number) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    const bool read = readable(line);
    if (!read) log.line("settings.ini is damaged at line " + std::to_string(number) + "; that line is skipped");
    if (trimmed(line).starts_with('[')) section_lost = !read;
    if (read && !section_lost) kept.append(line).push_back('\n');
  }
  return kept;
}

}  // namespace

Settings load_settings(const std::optional<std::string>& text, Log& log) {
  Settings settings;
  if (!text) {
    log.line("settings.ini not found; using the built-in settings");
    return settings;
  }
  const std::string readable_text = without_damage(*text, log);
  CSimpleIniA ini(true);
  if (ini.LoadData(readable_text.data(), readable_text.size()) < 0) {
    log.line("settings.ini could not be read; using the built-in settings");
    return settings;
  }
  auto take = [&](const char* section, const char* key, std::string& value) {
    const char* found = ini.GetValue(section, key, nullptr);
    if (found == nullptr || *found == '\0') {
      log.line(std::string("settings.ini has no ") + section + "/" + key + "; using the built-in value");
      return;
    }
    value = found;
  };
  for (const Field& f : text_fields) take(f.section, f.key, settings.*f.value);
  for (const AdField& f : ad_fields) take(f.section, f.key, settings.*f.units.*f.value);
  return settings;
}

}  // namespace armcoach
