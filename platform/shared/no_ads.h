// The ads port of a front end with no ad network (the desktop, the browser): nothing is shown and no
// interstitial is ever ready.
#pragma once

#include "runtime/ports/ads.h"

namespace armcoach {

class NoAds final : public Ads {
 public:
  void init(std::string_view /*first*/, std::string_view /*second*/) override {}
  void add_banner() override {}
  void load_interstitial() override {}
  bool interstitial_ready() override { return false; }
  [[nodiscard]] bool offers_interstitials() const override { return false; }
  void show_interstitial() override {}
};

}  // namespace armcoach
