#include "app/scenes.h"

#include "app/app.h"
#include "training_day/training_control.h"

namespace armcoach {

void open_scene(App& app, Scene scene, Opening /*opening*/) {
  Runtime& runtime = app.runtime();
  switch (scene) {
    case Scene::Start:
      break;
    case Scene::Training:
      runtime.create<TrainingControl>(app);
      break;
    case Scene::Record:
      break;
    case Scene::Setting:
      break;
  }
}

}  // namespace armcoach
