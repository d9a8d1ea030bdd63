/*
 * Turns draw calls and labelled bands into JSON objects whose keys keep the order written here,
 * and writes such JSON out as text.
 */
#include "platform/shared/frame_json.h"

#include <cstddef>
#include <string>

namespace armcoach {

namespace {

struct CallJson {
  nlohmann::ordered_json operator()(const ImageCall& c) const {
    return {{"kind", "image"}, {"name", c.name}, {"frame", c.frame}, {"x", c.at.x}, {"y", c.at.y}};
  }
  nlohmann::ordered_json operator()(const TextCall& c) const {
    // The font's enum value is the index into font_styles, so the two must keep the same order;
    // at() throws for a value past the table's end.
    return {{"kind", "text"},
            {"font", font_styles.at(static_cast<std::size_t>(c.font)).name},
            {"x", c.at.x},
            {"y", c.at.y},
            {"align", c.align == Align::Center ? "center" : "left"},
            {"colour", c.colour == Colour::Black ? "black" : "white"},
            {"text", c.text}};
  }
};

}  // namespace

nlohmann::ordered_json call_json(const DrawCall& call) { return std::visit(CallJson{}, call); }

nlohmann::ordered_json band_json(const LabelledBand& band) {
  return {{"label", band.label},
          {"x", band.rect.x},
          {"y", band.rect.y},
          {"width", band.rect.w},
          {"height", band.rect.h},
          {"pass", band.pass == Pass::Through ? "through" : "held"}};
}

std::string json_text(const nlohmann::ordered_json& json) {
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace armcoach
