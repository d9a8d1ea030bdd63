// A frame as JSON, its enums by name: a draw call as the driver's `draw` prints it and the page draws it, a band
// as `bands` prints it and the page offers it, and the layout (canvas, fonts, line box) the page and its tests
// draw with.
#pragma once

#include <nlohmann/json.hpp>

#include "runtime/band.h"
#include "runtime/ports/draw_call.h"

namespace armcoach {

nlohmann::ordered_json call_json(const DrawCall& call);
nlohmann::ordered_json band_json(const LabelledBand& band);
nlohmann::ordered_json layout_json();

// What a JSON text of the app's own is written as: a byte that is no UTF-8 is replaced, never thrown over.
std::string json_text(const nlohmann::ordered_json& json);

}  // namespace armcoach
