#include "app/settings.h"

#include <SimpleIni.h>

#include <array>
#include <utility>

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

}  // namespace

Settings load_settings(const std::optional<std::string>& text, Log& log) {
  Settings settings;
  if (!text) {
    log.line("settings.ini not found; using the built-in settings");
    return settings;
  }
  CSimpleIniA ini(true);
  if (ini.LoadData(text->data(), text->size()) < 0) {
    log.line("settings.ini is damaged; using the built-in settings");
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
