// Values the app is shipped with and never changes: outgoing links, the post's fixed fields, ad units.
#pragma once

#include <optional>
#include <string>

#include "app/identity.h"
#include "runtime/ports/log.h"

namespace armcoach {

struct AdUnits {
  std::string first;
  std::string second;
  friend bool operator==(const AdUnits&, const AdUnits&) = default;
};

struct Settings {
  std::string full_version_link = "https://www.korvel.example/roz-ivereru/full-version";
  std::string community_link = "https://www.korvel.example/community";
  std::string more_apps_link_ios = "https://www.korvel.example/apps/ios";
  std::string more_apps_link_other = "https://www.korvel.example/apps/android";

  // The fixed fields of a post of the user's record.
  std::string post_picture = "https://www.korvel.example/roz-ivereru/icon.png";
  std::string post_link = "https://www.korvel.example/roz-ivereru";
  std::string post_name{app_name};
  std::string post_caption{maker_name};
  std::string post_description = "A daily arm workout that adapts to you.";

  AdUnits ads_ios{"korvel-roz-ivereru-ios-banner", "korvel-roz-ivereru-ios-interstitial"};
  AdUnits ads_other{"korvel-roz-ivereru-android-banner", "korvel-roz-ivereru-android-interstitial"};

  friend bool operator==(const Settings&, const Settings&) = default;
};

// Reads settings.ini; whatever is missing or unreadable keeps its built-in value, and says so on `log`.
// `text` is empty when the file could not be read at all.
Settings load_settings(const std::optional<std::string>& text, Log& log);

}  // namespace armcoach
