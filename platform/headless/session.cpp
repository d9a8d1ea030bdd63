#include "platform/headless/session.h"

#include "platform/posix/settings_file.h"

namespace armcoach {

Settings shipped_settings(Log& log) { return read_settings(ARMCOACH_ASSETS_DIR, log); }

HeadlessSession::HeadlessSession(const HeadlessOptions& options) : platform_(options) {
  app_ = std::make_unique<App>(platform_.ports(), shipped_settings(platform_));
  platform_.set_answer_sink([this](const AsyncAnswer& a) { app_->answer(a); });
  app_->runtime().set_observer(&platform_);
  app_->launch();
}

void HeadlessSession::tick(int count) {
  for (int i = 0; i < count; ++i) {
    platform_.advance_tick();
    platform_.deliver_due_answers();
    app_->tick();
    frame_tick_ = app_->runtime().now();
  }
}

void HeadlessSession::press(int x, int y) {
  app_->press({x, y});
  tick();
}

void HeadlessSession::go_to(Scene scene) {
  app_->runtime().change_scene(scene);
  tick();
}

nlohmann::ordered_json HeadlessSession::draw() const { return {{"tick", frame_tick_}, {"calls", platform_.frame()}}; }

nlohmann::ordered_json HeadlessSession::state() const { return state_of(*app_); }

}  // namespace armcoach
