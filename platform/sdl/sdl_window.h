// The SDL libraries, the window and its renderer for as long as the app runs, and where the canvas sits
// in the window: presses are mapped through the same letterbox that the frame is shown in.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/sdl/viewport.h"

namespace armcoach {

struct WindowSize {
  int width = 0;
  int height = 0;
};

class SdlWindow {
 public:
  // The window, or why there is none (most often: no display).
  static std::variant<std::unique_ptr<SdlWindow>, std::string> open(std::optional<WindowSize> size);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  SdlWindow(SdlWindow&&) = delete;
  SdlWindow& operator=(SdlWindow&&) = delete;

  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  // The canvas point under a mouse position (window coordinates) or a finger (0..1 of the window).
  [[nodiscard]] std::optional<Point> from_window(int x, int y) const;
  [[nodiscard]] std::optional<Point> from_finger(float x, float y) const;
  void set_title(const std::string& title) const;
  [[nodiscard]] std::string title() const;

 private:
  SdlWindow() = default;
  [[nodiscard]] Rect shown_in_window() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool ttf_ = false;
  bool img_ = false;
};

}  // namespace armcoach
