/*
 * Builds the app on the headless platform and steps it. Its calls pass through the recorder, which
 * also observes the runtime, so what happens from launch on can be reported.
 */
#include "platform/headless/session.h"

#include "core/armcoach.h"
#include "platform/posix/catalogue_file.h"
#include "platform/posix/settings_file.h"

namespace armcoach {

HeadlessSession::HeadlessSession(const HeadlessOptions& options, FileSystemCalls& calls)
    : platform_(options, calls), recorder_(platform_.ports()) {
  const Appearance& look = options.appearance;
  // Read before the app is made, because the app refers to these words; without a catalogue it
  // speaks the built-in English.
  catalogue_ = read_catalogue(look.locale, look.language, recorder_);
  app_ = make_app(recorder_.ports(), read_settings(options.assets, recorder_),
                  catalogue_ ? static_cast<const Messages&>(*catalogue_) : App::english());
  app_->set_theme(look.theme);
  app_->set_preferences(PreferencesFile(platform_.storage(), recorder_, platform_).choose(options.switches));
  platform_.attach(*app_);
  app_->runtime().set_observer(&recorder_);
  app_->launch();
  // Resuming needs a launched app, so the keeper comes last.
  if (options.keep_day == DayKeeping::On) {
    keeper_.emplace(*app_);
    keeper_->resume();
  }
}

void HeadlessSession::tick(int count) {
  for (int i = 0; i < count; ++i) {
    platform_.tick(*app_);
    // Follows after every single tick, so a step of many ticks skips no change in between.
    if (keeper_) keeper_->follow();
  }
}

}  // namespace armcoach
