// The advertising SDK: a banner and one full-screen interstitial, loaded on the SDK's own.
#pragma once

#include <string_view>

namespace armcoach {

class Ads {
 public:
  virtual ~Ads() = default;
  virtual void init(std::string_view first, std::string_view second) = 0;
  virtual void add_banner() = 0;
  virtual void load_interstitial() = 0;
  virtual bool interstitial_ready() = 0;
  // Whether an interstitial may ever be ready: false where there is no ad network, so none need be asked for.
  [[nodiscard]] virtual bool offers_interstitials() const { return true; }
  virtual void show_interstitial() = 0;
};

}  // namespace armcoach
