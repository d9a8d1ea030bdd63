#include "platform/headless/session.h"

#include "platform/posix/settings_file.h"

namespace armcoach {

HeadlessSession::HeadlessSession(const HeadlessOptions& options) : platform_(options) {
  app_ = std::make_unique<App>(platform_.ports(), read_settings(options.assets, platform_));
  platform_.attach(*app_);
  app_->launch();
}

void HeadlessSession::tick(int count) {
  for (int i = 0; i < count; ++i) platform_.tick(*app_);
}

}  // namespace armcoach
