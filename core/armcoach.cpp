#include "core/armcoach.h"

#include <utility>

#include "menus/record_control.h"
#include "menus/setting_control.h"
#include "menus/start_control.h"
#include "services/ad_control.h"
#include "training_day/training_control.h"

namespace armcoach {

namespace {

// The scene table: which controllers open each scene.
void open_scene(App& app, Scene scene, Opening opening) {
  Runtime& runtime = app.runtime();
  switch (scene) {
    case Scene::Start:
      runtime.create<StartControl>(app);
      // Once a run: a return to the menu brings no second interstitial. After the menu's own
      // controller, so the scene's screen stays first.
      if (opening != Opening::Change) runtime.create<AdControl>(app);
      break;
    case Scene::Training:
      runtime.create<TrainingControl>(app);
      break;
    case Scene::Record:
      runtime.create<RecordControl>(app);
      break;
    case Scene::Setting:
      runtime.create<SettingControl>(app);
      break;
  }
}

}  // namespace

std::unique_ptr<App> make_app(const Ports& ports, Settings settings, const Messages& messages) {
  return std::make_unique<App>(ports, std::move(settings), open_scene, messages);
}

}  // namespace armcoach
