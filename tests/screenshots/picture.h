// The tour's screenshots and the art's pictures as pixels the checks read, each file read once, and how
// the canvas blends a colour over another.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/sdl_canvas.h"

namespace armcoach::testing {

// A PNG as straight RGBA pixels.
class Picture {
 public:
  explicit Picture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return;
    w_ = rgba->w;
    h_ = rgba->h;
    pixels_.reserve(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_));
    for (int y = 0; y < h_; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
      for (int x = 0; x < w_; ++x) {
        const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * 4;
        pixels_.push_back({p[0], p[1], p[2], p[3]});
      }
    }
    SDL_FreeSurface(rgba);
  }

  [[nodiscard]] bool loaded() const { return !pixels_.empty(); }
  [[nodiscard]] int width() const { return w_; }
  [[nodiscard]] int height() const { return h_; }
  [[nodiscard]] Rgba at(int x, int y) const {
    return pixels_.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x));
  }

 private:
  int w_ = 0;
  int h_ = 0;
  std::vector<Rgba> pixels_;
};

// `top` laid over `under` by its alpha, as the canvas blends.
inline Rgba over(Rgba top, Rgba under) {
  const auto mix = [&](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((a * top.a + b * (255 - top.a) + 127) / 255);
  };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 255};
}

inline bool near(Rgba a, Rgba b, int tolerance = 8) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string describe(Rgba c) {
  std::ostringstream s;
  s << '(' << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ')';
  return s.str();
}

// Each file is read once, however many checks look at it.
inline const Picture& picture_at(const std::string& path) {
  static std::map<std::string, Picture> read;
  auto it = read.find(path);
  if (it == read.end()) it = read.emplace(path, Picture(path)).first;
  return it->second;
}

inline const Picture& shot(const std::string& name) { return picture_at(std::string(SHOTS_DIR) + "/" + name + ".png"); }

inline const Picture& asset(const std::string& name, int frame) {
  return picture_at(std::string(ARMCOACH_ASSETS_DIR) + "/images/" + name + "/" + std::to_string(frame) + ".png");
}

}  // namespace armcoach::testing
