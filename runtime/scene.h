// The app's scenes: each opens with one controller, and a change ends every controller of the last.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace armcoach {

enum class Scene { Start, Training, Record, Setting };

inline constexpr std::array<std::string_view, 4> scene_names{"start", "training", "record", "setting"};

constexpr std::string_view scene_name(Scene s) { return scene_names.at(static_cast<std::size_t>(s)); }

constexpr std::optional<Scene> scene_named(std::string_view name) {
  for (std::size_t i = 0; i < scene_names.size(); ++i) {
    if (scene_names.at(i) == name) return static_cast<Scene>(i);
  }
  return std::nullopt;
}

}  // namespace armcoach
