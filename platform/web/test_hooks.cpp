// What a test build of the page adds: the driver's `draw` and `state` JSON of the running app, so a
// browser test can check what is on the canvas and in the globals.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <string>

#include "platform/headless/script.h"
#include "platform/web/web_app.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* font_names[] = {"number", "title", "heading", "body"};  // NOLINT(modernize-avoid-c-arrays)

Json call_json(const armcoach::DrawCall& call) {
  if (const auto* image = std::get_if<armcoach::DrawnImage>(&call)) {
    return {{"kind", "image"}, {"name", image->name}, {"frame", image->frame}, {"x", image->at.x}, {"y", image->at.y}};
  }
  const auto& text = std::get<armcoach::TextCall>(call);
  return {{"kind", "text"},
          {"font", font_names[static_cast<int>(text.font)]},  // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index)
          {"x", text.at.x},
          {"y", text.at.y},
          {"align", text.align == armcoach::Align::Center ? "center" : "left"},
          {"colour", text.colour == armcoach::Colour::Black ? "black" : "white"},
          {"text", text.text}};
}

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the last answer, read by the page
std::string printed;

const char* print(const Json& j) {
  printed = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  return printed.c_str();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* armcoach_draw_json() {
  armcoach::WebApp& web = armcoach::running_app();
  Json calls = Json::array();
  for (const armcoach::DrawCall& call : web.canvas().frame()) calls.push_back(call_json(call));
  return print({{"tick", web.app().runtime().now()}, {"calls", calls}});
}

EMSCRIPTEN_KEEPALIVE const char* armcoach_state_json() { return print(armcoach::state_json(armcoach::running_app().app())); }

}  // extern "C"
