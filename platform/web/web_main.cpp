// armcoach in the browser: the functions app.js calls. The page first hands over every stored file,
// then starts the app, then calls armcoach_frame from each animation frame.
#include <emscripten/emscripten.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/web/web_app.h"

namespace {

// NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): the page has one app; these are it
armcoach::WebStorage storage{armcoach::persist};
std::unique_ptr<armcoach::WebApp> app;
std::string answer_problem;
// NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

}  // namespace

armcoach::WebApp& armcoach::running_app() { return *app; }

extern "C" {

EMSCRIPTEN_KEEPALIVE void armcoach_load_file(const char* name, const char* bytes, int size, double version) {
  storage.load(name, std::string(bytes, static_cast<std::size_t>(size)), static_cast<std::uint64_t>(version));
}

// `settings` is null when the page could not fetch settings.ini.
EMSCRIPTEN_KEEPALIVE void armcoach_start(const char* settings, double now_ms) {
  app = std::make_unique<armcoach::WebApp>(
      storage, settings != nullptr ? std::optional<std::string>(settings) : std::nullopt, now_ms);
}

// How long until the next tick falls due, in milliseconds.
EMSCRIPTEN_KEEPALIVE double armcoach_frame(double now_ms) { return app->frame(now_ms); }

EMSCRIPTEN_KEEPALIVE void armcoach_hidden() { app->hidden(); }

EMSCRIPTEN_KEEPALIVE void armcoach_press(int x, int y) { app->press({x, y}); }

// Empty when the answer was taken; otherwise why not.
EMSCRIPTEN_KEEPALIVE const char* armcoach_answer(double id, const char* field) {
  answer_problem = app->answer(static_cast<armcoach::RequestId>(id), field);
  return answer_problem.c_str();
}

EMSCRIPTEN_KEEPALIVE void armcoach_cancel(double id) { app->cancel(static_cast<armcoach::RequestId>(id)); }

EMSCRIPTEN_KEEPALIVE void armcoach_shared(double id, int completed) {
  app->shared(static_cast<armcoach::RequestId>(id), completed != 0);
}

}  // extern "C"
