// The canvas on an SDL renderer. It shows the app's Frame with the desktop's own overlay (the dialogs) over
// it, drawn into a texture of exactly the pixels the window shows the canvas in, and only where either
// differs from what is on screen. Pictures and texts become textures once, at the window's own scale, so
// every draw is a plain copy; a text not drawn for a while is let go so a changing number cannot grow the
// cache, and a new window size makes them all again.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/sdl/viewport.h"
#include "runtime/ports/frame.h"
#include "runtime/ports/log.h"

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
// The page of the dark theme: the art's ink, darkened so that white text stands out from it by far more than
// 4.5:1, and the dark pictures' faces from it.
inline constexpr Rgba night{18, 24, 27, 255};

// A box filled with a colour that may be see-through.
struct Fill {
  Rect box;
  Rgba colour;
  friend bool operator==(const Fill&, const Fill&) = default;
};

// A text in any colour; `wrap_width` > 0 breaks it into lines no wider than that.
struct OverlayText {
  Font font = Font::Body;
  Point at;
  std::string text;
  Align align = Align::Center;
  Rgba colour;
  int wrap_width = 0;
  friend bool operator==(const OverlayText&, const OverlayText&) = default;
};

// What the desktop draws over the app's frame, in drawing order.
struct Overlay {
  std::vector<std::variant<Fill, OverlayText>> calls;

  void fill(Rect box, Rgba colour) { calls.emplace_back(Fill{box, colour}); }
  void text(Font font, Point at, std::string text, Align align, Rgba colour, int wrap_width = 0) {
    calls.emplace_back(OverlayText{font, at, std::move(text), align, colour, wrap_width});
  }
  friend bool operator==(const Overlay&, const Overlay&) = default;
};

// What a show draws: where the picture changed since the last one, or all of it, as after a resize.
enum class Redraw { Changes, Whole };

class SdlCanvas {
 public:
  SdlCanvas(SDL_Renderer* renderer, std::filesystem::path assets, Log& log);
  ~SdlCanvas();
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;
  SdlCanvas(SdlCanvas&&) = delete;
  SdlCanvas& operator=(SdlCanvas&&) = delete;

  // Puts the frame with the overlay over it in the window, letterboxed: what differs from what was shown last,
  // or all of it (the window was resized or uncovered). True when it drew.
  bool show(const Frame& frame, const Overlay& overlay, Redraw redraw);
  // How tall, in canvas units, an overlay text is drawn; 0 when it draws nothing. The text is rasterised
  // once for both.
  int text_height(Font font, const std::string& text, Rgba colour, int wrap_width = 0);
  // The palette the canvas is drawn in and the language of the pictures' words: the page's colour, and each
  // picture from the most fitting of its renderings (assets/images.dark.de, images.dark, images.de, images).
  void set_appearance(Theme theme, std::string_view language);
  // The canvas as last shown, as a PNG at the window's scale.
  bool screenshot(const std::filesystem::path& path);

  // The part of the canvas's pixels that the last show drew again; nothing when it drew nothing.
  [[nodiscard]] Rect last_redrawn() const { return last_redrawn_; }
  // Where the canvas is shown in the window, in the window's pixels.
  [[nodiscard]] Rect shown() const { return shown_; }
  [[nodiscard]] std::size_t cached_texts() const { return texts_.size(); }
  [[nodiscard]] std::int64_t rasterised_texts() const { return rasterised_; }

  // Frames a text may go undrawn before its texture is let go.
  static constexpr std::int64_t text_lifetime = 90;

 private:
  struct Texture {
    SDL_Texture* texture = nullptr;
    int w = 0;  // the canvas's pixels
    int h = 0;
    std::int64_t last_used = 0;
  };

  // Follows the window's size: a new one lets every texture go, to be made again at the new scale.
  void fit();
  // What differs between the frame on screen and `frame`, where the calls changed and where they are now.
  Rect changed_area(const Frame& frame);
  // Where a call draws, in the canvas's pixels; nothing when it draws nothing.
  std::optional<Rect> area_of(const DrawCall& call);
  std::optional<Rect> area_of(const ImageCall& call);
  std::optional<Rect> area_of(Font font, Point at, const std::string& text, Align align, Rgba colour, int wrap_width);
  void render(const ImageCall& call);
  void render(const TextCall& call);
  void render(const Fill& call);
  void render(const OverlayText& call);
  void render_text(Font font, Point at, const std::string& text, Align align, Rgba colour, int wrap_width);
  void copy(const Texture* t, std::optional<Rect> at);
  Texture* image_texture(const std::string& name, int frame);
  Texture* text_texture(Font font, const std::string& text, Align align, Rgba colour, int wrap_width);
  void forget_stale_texts();
  void release();
  void load_fonts();
  // A canvas point or box in the canvas's pixels: the same unit always lands on the same pixel.
  [[nodiscard]] int px(int x) const;
  [[nodiscard]] int py(int y) const;
  [[nodiscard]] Rect pixels(Rect box) const;
  // A canvas length in the canvas's pixels, for sizes that do not depend on where they are drawn.
  [[nodiscard]] int scaled(int length) const;

  SDL_Renderer* renderer_;
  std::filesystem::path assets_;
  Theme theme_ = Theme::Light;
  std::string language_;
  Log& log_;
  // Where the canvas is shown in the window; the texture and every picture and text are made for it.
  Rect shown_;
  SDL_Texture* target_ = nullptr;
  std::array<TTF_Font*, 4> fonts_{};
  std::unordered_map<std::string, Texture> images_;
  std::unordered_map<std::string, Texture> texts_;
  Frame shown_frame_;
  Overlay shown_overlay_;
  Rect last_redrawn_;
  bool keeps_window_pixels_ = false;
  std::int64_t frames_shown_ = 0;
  std::int64_t rasterised_ = 0;
};

}  // namespace armcoach
