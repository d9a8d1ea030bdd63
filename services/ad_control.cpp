/*
 * Sets up the ads when created, then polls on its ticks until an interstitial is ready, shows it
 * and sets the shared `inter` to 1, which ends the polling.
 */
#include "services/ad_control.h"

namespace armcoach {

void AdControl::on_create() {
  const Settings& s = app().settings();
  const AdUnits& units = ports().device.os() == Os::Ios ? s.ads_ios : s.ads_other;
  Ads& ads = ports().ads;
  ads.init(units.first, units.second);
  ads.add_banner();
  ads.load_interstitial();
  globals().inter = 0;
}

void AdControl::on_tick() {
  if (globals().inter != 0 || !ports().ads.interstitial_ready()) return;
  ports().ads.show_interstitial();
  globals().inter = 1;
}

// Quiet once nothing is left to poll for, so this controller no longer forces a wake on the next
// tick.
Ticking AdControl::ticking() const {
  return globals().inter != 0 || !ports().ads.offers_interstitials() ? Ticking::Quiet : Ticking::Changes;
}

}  // namespace armcoach
