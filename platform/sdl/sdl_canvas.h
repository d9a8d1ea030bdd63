// The canvas on an SDL renderer. A frame's calls are kept as a list and drawn into a canvas-sized texture
// only when the list differs from the one on screen; pictures and texts become textures once and are
// reused, and a text not drawn for a while is let go so a changing number cannot grow the cache.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/viewport.h"
#include "runtime/ports/canvas.h"
#include "runtime/ports/services.h"

namespace armcoach {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
  friend constexpr bool operator==(Rgba, Rgba) = default;
};

inline constexpr Rgba black{0, 0, 0, 255};
inline constexpr Rgba white{255, 255, 255, 255};

// The file and size of each of the four fonts, in canvas units.
struct FontStyle {
  const char* file;
  int size;
};
inline constexpr std::array<FontStyle, 4> font_styles{{
    {"OpenSans-Bold.ttf", 80},      // number: 80 keeps the set screen's count clear of the picture below
    {"OpenSans-Bold.ttf", 46},      // title
    {"OpenSans-Semibold.ttf", 32},  // heading
    {"OpenSans-Regular.ttf", 21},   // body
}};

class SdlCanvas final : public Canvas {
 public:
  SdlCanvas(SDL_Renderer* renderer, std::filesystem::path assets, Log& log);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;
  SdlCanvas(SdlCanvas&&) = delete;
  SdlCanvas& operator=(SdlCanvas&&) = delete;

  void begin_frame() override;
  void image(const ImageCall& call) override;
  void text(const TextCall& call) override;

  // What the dialogs draw over the app's frame, in colours of their own. `wrap_width` > 0 breaks the
  // text into lines no wider than that.
  void fill(Box box, Rgba colour);
  void overlay_text(Font font, Point at, std::string text, Align align, Rgba colour, int wrap_width = 0);
  // How tall, in canvas units, overlay_text draws this centred text; 0 when it draws nothing. The text
  // is rasterised once for both.
  int text_height(Font font, const std::string& text, Rgba colour, int wrap_width = 0);

  // Puts the frame in the window, letterboxed, when it changed since the last one shown or `force` is
  // set (the window was resized or uncovered). True when it drew.
  bool show(bool force);
  // The canvas as last shown, as a PNG at the current density.
  bool screenshot(const std::filesystem::path& path);

  // Textures follow the density of the window's pixels; a change reloads them.
  void set_density(int density);
  [[nodiscard]] int density() const { return density_; }

  [[nodiscard]] std::size_t cached_texts() const { return texts_.size(); }
  [[nodiscard]] std::int64_t rasterised_texts() const { return rasterised_; }

  // Frames a text may go undrawn before its texture is let go.
  static constexpr std::int64_t text_lifetime = 90;

 private:
  enum class Kind { Image, Text, Fill };
  // One drawing call of a frame, compared with the last frame's to skip unchanged ones.
  struct Item {
    Kind kind = Kind::Image;
    std::string name;  // the image's name, or the text
    int frame = 0;
    Point at;
    Font font = Font::Body;
    Align align = Align::Center;
    Rgba colour;
    int wrap = 0;
    Box box;
    friend bool operator==(const Item&, const Item&) = default;
  };
  struct Texture {
    SDL_Texture* texture = nullptr;
    int w = 0;  // canvas units
    int h = 0;
    std::int64_t last_used = 0;
  };

  static Item text_item(Font font, Point at, std::string text, Align align, Rgba colour, int wrap);
  void render(const Item& item);
  void render_image(const Item& item);
  void render_text(const Item& item);
  Texture* image_texture(const std::string& name, int frame);
  Texture* text_texture(const Item& item);
  void forget_stale_texts();
  void release();
  void load_fonts();
  [[nodiscard]] SDL_Rect pixels(Box box) const;

  SDL_Renderer* renderer_;
  std::filesystem::path assets_;
  Log& log_;
  int density_ = 1;
  SDL_Texture* target_ = nullptr;
  std::array<TTF_Font*, 4> fonts_{};
  std::unordered_map<std::string, Texture> images_;
  std::unordered_map<std::string, Texture> texts_;
  std::vector<Item> frame_;
  std::vector<Item> shown_;
  std::int64_t frames_shown_ = 0;
  std::int64_t rasterised_ = 0;
};

}  // namespace armcoach
