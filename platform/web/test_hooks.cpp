// What a test build of the page adds: the driver's `draw` and `state` JSON of the running app, so a
// browser test can check what is on the canvas and in the globals.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <string>

#include "platform/script/script.h"
#include "platform/web/web_app.h"

namespace {

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the last answer, read by the page
std::string printed;

const char* print(const nlohmann::ordered_json& j) {
  printed = j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return printed.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* armcoach_draw_json() { return print(armcoach::draw_json(armcoach::running_app().app())); }

EMSCRIPTEN_KEEPALIVE const char* armcoach_state_json() { return print(armcoach::state_json(armcoach::running_app().app())); }

}  // extern "C"
