// What a test build of the page adds: the driver's `draw`, `bands` and `state` JSON of the running app, so a
// browser test can check what is on the canvas and in the globals.
#include <emscripten/bind.h>

#include <string>

#include "platform/script/script.h"
#include "platform/shared/frame_json.h"
#include "platform/web/web_app.h"

namespace {

std::string draw_json() { return armcoach::json_text(armcoach::draw_json(armcoach::running_app().app())); }

std::string bands_json() { return armcoach::json_text(armcoach::bands_json(armcoach::running_app().app())); }

std::string state_json() { return armcoach::json_text(armcoach::state_json(armcoach::running_app().app())); }

}  // namespace

EMSCRIPTEN_BINDINGS(armcoach_test_hooks) {
  emscripten::function("drawJson", &draw_json);
  emscripten::function("bandsJson", &bands_json);
  emscripten::function("stateJson", &state_json);
}
