#include "platform/headless/session.h"

#include "platform/posix/settings_file.h"

namespace armcoach {

HeadlessSession::HeadlessSession(const HeadlessOptions& options) : platform_(options) {
  app_ = std::make_unique<App>(platform_.ports(), read_settings(ARMCOACH_ASSETS_DIR, platform_));
  platform_.set_answer_sink([this](const AsyncAnswer& a) { app_->answer(a); });
  app_->runtime().set_observer(&platform_);
  app_->launch();
}

void HeadlessSession::tick(int count) {
  for (int i = 0; i < count; ++i) {
    platform_.advance_tick();
    platform_.deliver_due_answers();
    app_->tick();
  }
}

}  // namespace armcoach
