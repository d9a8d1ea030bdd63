// The scene table: which controllers open each scene.
#pragma once

#include "runtime/runtime.h"
#include "runtime/scene.h"

namespace armcoach {

class App;

void open_scene(App& app, Scene scene, Opening opening);

}  // namespace armcoach
