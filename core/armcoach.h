// The composition root: the App wired to the scene table, the one place that names every screen. Every front
// end builds its App here.
#pragma once

#include <memory>

#include "app/app.h"
#include "app/settings.h"
#include "runtime/ports/ports.h"

namespace armcoach {

// `messages` outlives the App: the words of the user's language, English when none is given.
[[nodiscard]] std::unique_ptr<App> make_app(const Ports& ports, Settings settings,
                                            const Messages& messages = App::english());

}  // namespace armcoach
