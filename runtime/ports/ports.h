// Every way the core reaches the outside world but drawing, handed to the App by the platform that runs it;
// what the screens draw is the App's Frame, which the platform reads after each tick.
#pragma once

#include "runtime/ports/ads.h"
#include "runtime/ports/audio.h"
#include "runtime/ports/browser.h"
#include "runtime/ports/clock.h"
#include "runtime/ports/device.h"
#include "runtime/ports/dialogs.h"
#include "runtime/ports/facebook.h"
#include "runtime/ports/log.h"
#include "runtime/ports/notifications.h"
#include "runtime/ports/random.h"
#include "runtime/ports/storage.h"

namespace armcoach {

struct Ports {
  Audio& audio;
  Storage& storage;
  Clock& clock;
  Dialogs& dialogs;
  Random& random;
  Browser& browser;
  Device& device;
  Notifications& notifications;
  Facebook& facebook;
  Ads& ads;
  Log& log;
};

}  // namespace armcoach
