// What a test build of the page adds: the driver's `draw`, `bands` and `state` JSON of the running app, so a
// browser test can check what is on the canvas and in the globals. Each answers in the reply, as web_main.cpp's
// functions do.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>

#include "platform/script/script.h"
#include "platform/shared/frame_json.h"
#include "platform/web/web_app.h"

namespace {

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the last hook's answer, read by the page
std::string hook_reply;

const char* replied(const nlohmann::ordered_json& json) {
  hook_reply = armcoach::json_text(json);
  return hook_reply.c_str();
}

}  // namespace

// NOLINTBEGIN(readability-identifier-naming): the names the page calls, as C has them
extern "C" {

EMSCRIPTEN_KEEPALIVE std::size_t core_hook_reply_size() { return hook_reply.size(); }

EMSCRIPTEN_KEEPALIVE const char* core_draw_json() { return replied(armcoach::draw_json(armcoach::running_app().app())); }

EMSCRIPTEN_KEEPALIVE const char* core_bands_json() {
  return replied(armcoach::bands_json(armcoach::running_app().app()));
}

EMSCRIPTEN_KEEPALIVE const char* core_state_json() {
  return replied(armcoach::state_json(armcoach::running_app().app()));
}

}  // extern "C"
// NOLINTEND(readability-identifier-naming)
