// A frame as JSON, its enums by name: a draw call as the driver's `draw` prints it, a band as `bands` prints it;
// the browser's test build hands the page the same. (The page's own frames are written by platform/web's
// JsonWriter, in the same form.)
#pragma once

#include <nlohmann/json.hpp>

#include "runtime/band.h"
#include "runtime/ports/draw_call.h"

namespace armcoach {

nlohmann::ordered_json call_json(const DrawCall& call);
nlohmann::ordered_json band_json(const LabelledBand& band);

// What a JSON text of the app's own is written as: a byte that is no UTF-8 is replaced, never thrown over.
std::string json_text(const nlohmann::ordered_json& json);

}  // namespace armcoach
