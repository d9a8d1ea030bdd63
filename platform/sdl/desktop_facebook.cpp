#include "platform/sdl/desktop_facebook.h"

namespace armcoach {

void DesktopFacebook::login(const std::vector<std::string>& /*permissions*/) {
  dialogs_.show_message(sharing_unavailable);
}

void DesktopFacebook::send(RequestId id, const GraphRequest& /*request*/) {
  // The app's queue takes it in its next tick, like an SDK's callback.
  if (sink_) sink_({id, Outcome::Failed, 0});
}

}  // namespace armcoach
