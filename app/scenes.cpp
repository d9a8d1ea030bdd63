#include "app/scenes.h"

#include "app/app.h"
#include "menus/record_control.h"
#include "menus/setting_control.h"
#include "menus/start_control.h"
#include "services/ad_control.h"
#include "training_day/training_control.h"

namespace armcoach {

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

}  // namespace armcoach
