#include "app/app.h"

#include <utility>

#include "app/scenes.h"

namespace armcoach {

App::App(const Ports& ports, Settings settings)
    : ports_(ports),
      settings_(std::move(settings)),
      save_file_(ports.storage, ports.log),
      runtime_(ports.audio, [this](Scene scene, Opening opening) { open_scene(*this, scene, opening); }) {}

void App::tick() {
  runtime_.tick([this] { frame_.calls.clear(); });
}

}  // namespace armcoach
