#include "platform/sdl/sdl_window.h"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "app/identity.h"
#include "platform/sdl/held_stderr.h"

namespace armcoach {

namespace {

// Fits the portrait canvas into the display with room for the window's frame and the desktop's panels.
WindowSize default_size() {
  SDL_Rect usable{0, 0, canvas_width, canvas_height};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int height = std::clamp(usable.h - 80, 480, canvas_height);
  return {height * canvas_width / canvas_height, height};
}

// Why there is no screen to show a window on, when that is plain before SDL looks for one. A Linux
// desktop session names its display; without one SDL would probe X11 and Wayland in vain (the Wayland
// client library complaining on standard error) and settle on its offscreen driver. A console user can
// still ask for a driver by name with SDL_VIDEODRIVER.
std::optional<std::string> no_session_display() {
#if defined(__linux__) && !defined(__ANDROID__)
  const auto set = [](const char* name) {
    const char* value = SDL_getenv(name);
    return value != nullptr && *value != '\0';
  };
  if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
#endif
  return std::nullopt;
}

// SDL's drivers that show nothing; they serve only when asked for by name.
bool shows_nothing(const char* driver) {
  const std::string name = driver == nullptr ? "" : driver;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return (name == "offscreen" || name == "dummy") && (asked == nullptr || name != asked);
}

}  // namespace

std::variant<std::unique_ptr<SdlWindow>, std::string> SdlWindow::open(std::optional<WindowSize> size) {
  if (auto why = no_session_display()) return *why;
  // A touch is a touch: no extra mouse press made from it, and no touch made from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  {
    // A display SDL cannot reach has its client libraries complain before SDL gives up on it.
    HeldStderr held;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      held.drop();
      return std::string(SDL_GetError());
    }
    if (shows_nothing(SDL_GetCurrentVideoDriver())) {
      held.drop();
      std::string why = std::string("SDL found only its ") + SDL_GetCurrentVideoDriver() + " driver";
      SDL_Quit();
      return why;
    }
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow);
  w->ttf_ = TTF_Init() == 0;
  if (!w->ttf_) return std::string(TTF_GetError());
  w->img_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  if (!w->img_) return std::string(IMG_GetError());
  Mix_Init(0);

  const WindowSize s = size.value_or(default_size());
  const std::string title(app_name);
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (w->window_ == nullptr) return std::string(SDL_GetError());
  SDL_SetWindowMinimumSize(w->window_, canvas_width / 4, canvas_height / 4);
  // SDL's software renderer unless the user names another with SDL_RENDER_DRIVER: a 640 x 960 canvas that
  // redraws only what changed needs no graphics driver, and loading one (a GL without hardware brings a
  // whole compiler) would cost more memory and start-up time than the drawing it saves.
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (w->renderer_ == nullptr) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_TARGETTEXTURE);
  if (w->renderer_ == nullptr) return std::string(SDL_GetError());
  return w;
}

SdlWindow::~SdlWindow() {
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  Mix_Quit();
  if (img_) IMG_Quit();
  if (ttf_) TTF_Quit();
  SDL_Quit();
}

Rect SdlWindow::shown_in_window() const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return letterbox(w, h);
}

std::optional<Point> SdlWindow::from_window(int x, int y) const { return to_canvas(x, y, shown_in_window()); }

std::optional<Point> SdlWindow::from_finger(float x, float y) const {
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return to_canvas(static_cast<double>(x) * w, static_cast<double>(y) * h, letterbox(w, h));
}

void SdlWindow::set_title(const std::string& title) const { SDL_SetWindowTitle(window_, title.c_str()); }

std::string SdlWindow::title() const { return SDL_GetWindowTitle(window_); }

}  // namespace armcoach
