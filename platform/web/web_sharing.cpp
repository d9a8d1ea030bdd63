#include "platform/web/web_sharing.h"

namespace armcoach {

namespace {

std::string field(const GraphRequest& request, const std::string& key) {
  const auto it = request.params.find(key);
  return it == request.params.end() ? std::string() : it->second;
}

}  // namespace

void WebFacebook::login(const std::vector<std::string>& /*permissions*/) {
  if (!open_) dialogs_.show_message(words_.text(sharing_not_available));
}

void WebFacebook::send(RequestId id, const GraphRequest& request) {
  if (!open_) {
    // The app's queue takes it in its next tick, like an SDK's callback.
    if (sink_) sink_({id, Outcome::Failed, 0});
    return;
  }
  open_(id, {field(request, "message"), field(request, "name"), field(request, "link")});
}

void WebFacebook::shared(RequestId id, SheetClosed closed) {
  if (sink_) sink_({id, closed == SheetClosed::Shared ? Outcome::Ok : Outcome::Failed, 0});
}

}  // namespace armcoach
