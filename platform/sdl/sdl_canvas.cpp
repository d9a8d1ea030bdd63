/*
 * Draws the app's frame and overlay into an off-screen texture the size of the letterboxed canvas,
 * then copies that to the window. show() first calls fit(), which drops fonts and textures when
 * the size has changed, then redraws what differs from the frame it remembers. Measuring and
 * drawing share the same texture caches, so area_of() tells where render() will put a picture or a
 * text. Canvas units become pixels in px(), py() and scaled().
 */
#include "platform/sdl/sdl_canvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <system_error>
#include <utility>

#include "language/languages.h"
#include "runtime/controller.h"

namespace armcoach {

namespace {

constexpr Rgba margin_colour{32, 32, 32, 255};

SDL_Color sdl_colour(Rgba c) { return {c.r, c.g, c.b, c.a}; }

// Rounds towards minus infinity, where C++'s division rounds towards 0.
int floor_div(long long n, long long d) {
  // For -7 / 2, q is -3 and -3 * 2 = -6 lies above -7, so the result is -4; 7 / 2 stays 3. This
  // holds for a positive d only.
  const long long q = n / d;
  return static_cast<int>(q * d > n ? q - 1 : q);
}

// The picture at w x h pixels: itself when it has that size, else smoothly scaled; null when it cannot be.
SDL_Surface* at_size(SDL_Surface* picture, int w, int h) {
  // The caller keeps `picture` and owns the surface returned, which is a copy even when the size
  // already fits. Converting first also gives both sides of the stretch the same 32-bit format,
  // which SDL_SoftStretchLinear demands.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb == nullptr || (argb->w == w && argb->h == h)) return argb;
  SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (fitted != nullptr && SDL_SoftStretchLinear(argb, nullptr, fitted, nullptr) != 0) {
    SDL_FreeSurface(fitted);
    fitted = nullptr;
  }
  SDL_FreeSurface(argb);
  return fitted;
}

// Theme and language are not in the key, so set_appearance() has to empty the cache when they
// change.
std::string image_key(const std::string& name, int frame) { return name + '/' + std::to_string(frame); }

// Every property that changes the rasterised text.
std::string text_key(Font font, Align align, Rgba c, int wrap, const std::string& text) {
  // Font, alignment and colour take a fixed number of characters and the wrap width ends at the
  // line break, so the free text at the end cannot make two different settings share a key.
  std::string key;
  key += static_cast<char>('0' + static_cast<int>(font));
  key += align == Align::Center ? 'c' : 'l';
  for (const std::uint8_t byte : {c.r, c.g, c.b, c.a}) key += static_cast<char>(byte);
  key += std::to_string(wrap);
  key += '\n';
  key += text;
  return key;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, std::filesystem::path assets, Log& log)
    : renderer_(renderer), assets_(std::move(assets)), log_(log) {
  // SDL's software renderer draws straight into the window's own pixels, which stay between presents; what
  // a graphics driver presents is undefined after each present.
  SDL_RendererInfo info;
  // `info` is not initialised, so its name may be read only after the call has succeeded.
  keeps_window_pixels_ = SDL_GetRendererInfo(renderer_, &info) == 0 && std::string_view(info.name) == "software";
  fit();
}

// The renderer must still exist here, because the textures belong to it.
SdlCanvas::~SdlCanvas() { release(); }

// Leaves the maps empty and the pointers null, so it can run again at the next change of size. A
// null target_ also makes the next show() draw the whole canvas.
void SdlCanvas::release() {
  for (auto& [key, t] : images_) SDL_DestroyTexture(t.texture);
  for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
  images_.clear();
  texts_.clear();
  for (TTF_Font*& f : fonts_) {
    if (f != nullptr) TTF_CloseFont(f);
    f = nullptr;
  }
  if (target_ != nullptr) SDL_DestroyTexture(target_);
  target_ = nullptr;
}

void SdlCanvas::fit() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const Rect shown = letterbox(width, height);
  // With an unchanged size this costs next to nothing, so show() and text_height() can call it
  // each time. Otherwise everything goes, since fonts and textures were made for the old scale.
  if (shown == shown_) return;
  release();
  // Must come before load_fonts(), whose sizes go through scaled() and so depend on shown_.h.
  shown_ = shown;
  load_fonts();
}

void SdlCanvas::load_fonts() {
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    const FontStyle& style = font_styles.at(i);
    const std::string path = (assets_ / "fonts" / (std::string(style.file) + ".ttf")).string();
    // A very small window could round a size down to 0, hence the 1. A font that does not open
    // stays null, and text_texture() then gives nothing for its texts.
    fonts_.at(i) = TTF_OpenFont(path.c_str(), std::max(1, scaled(style.size)));
    if (fonts_.at(i) == nullptr) log_.line("armcoach: cannot open font " + path + ": " + TTF_GetError());
  }
}

int SdlCanvas::text_height(Font font, const std::string& text, Rgba colour, int wrap_width) {
  fit();
  // Rasterises the text to measure it; drawing it centred with the same font, colour and wrap
  // width then finds it in the cache.
  const Texture* t = text_texture(font, text, Align::Center, colour, wrap_width);
  if (t == nullptr || shown_.h <= 0) return 0;
  // Back from pixels to canvas units: with shown_.h at twice canvas_height, a text 60 pixels high
  // counts as 30.
  return static_cast<int>(std::lround(static_cast<double>(t->h) * canvas_height / shown_.h));
}

int SdlCanvas::px(int x) const { return floor_div(static_cast<long long>(x) * shown_.w, canvas_width); }

int SdlCanvas::py(int y) const { return floor_div(static_cast<long long>(y) * shown_.h, canvas_height); }

Rect SdlCanvas::pixels(Rect box) const {
  // The width is the distance between two converted edges, so boxes that touch on the canvas touch
  // in pixels. At half scale, boxes at x 1 and x 4, each 3 wide, become 0 to 2 and 2 to 3;
  // converting the width alone would give 1 for both and leave a gap.
  return {px(box.x), py(box.y), px(box.x + box.w) - px(box.x), py(box.y + box.h) - py(box.y)};
}

int SdlCanvas::scaled(int length) const {
  return static_cast<int>(std::lround(static_cast<double>(length) * shown_.h / canvas_height));
}

bool SdlCanvas::show(const Frame& frame, const Overlay& overlay, Redraw redraw) {
  fit();
  const bool fresh = target_ == nullptr;
  const bool whole_asked = redraw == Redraw::Whole;
  // A resize gets past this test, because fit() has then cleared target_.
  if (!whole_asked && !fresh && frame == shown_frame_ && overlay == shown_overlay_) {
    last_redrawn_ = {};
    return false;
  }
  // A window without area can hold no texture. The remembered frame stays as it was, so the next
  // call still compares with what was last presented.
  if (shown_.w <= 0 || shown_.h <= 0) return false;
  if (fresh) {
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, shown_.w, shown_.h);
    if (target_ == nullptr) {
      log_.line(std::string("armcoach: cannot make the canvas texture: ") + SDL_GetError());
      return false;
    }
  }
  // Counted before drawing, so the texts drawn below are marked as used in this frame.
  ++frames_shown_;
  // changed_area() compares the frames' calls only, so a changed overlay has the whole canvas
  // drawn again.
  const Rect whole{0, 0, shown_.w, shown_.h};
  // Only the part that changed is drawn again: on the main menu that is the moving icon, not the canvas.
  last_redrawn_ = whole_asked || fresh || overlay != shown_overlay_ ? whole : changed_area(frame);
  if (last_redrawn_.w > 0 && last_redrawn_.h > 0) {
    const SDL_Rect clip{last_redrawn_.x, last_redrawn_.y, last_redrawn_.w, last_redrawn_.h};
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderSetClipRect(renderer_, &clip);
    // render() of a Fill leaves the renderer blending, so the mode is set back here: the page
    // colour has to replace the old pixels.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const Rgba page = theme_ == Theme::Dark ? night : white;
    SDL_SetRenderDrawColor(renderer_, page.r, page.g, page.b, page.a);
    SDL_RenderFillRect(renderer_, &clip);
    // All calls run again in their order, not just the changed ones, since an unchanged picture
    // may reach into the cleared part. The clip keeps the rest of the texture as it was.
    for (const DrawCall& call : frame.calls) std::visit([this](const auto& c) { render(c); }, call);
    for (const auto& call : overlay.calls) std::visit([this](const auto& c) { render(c); }, call);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
  }

  if (keeps_window_pixels_ && last_redrawn_ != whole) {
    // The window still holds the last frame, pixel for pixel as the texture held it: the part drawn
    // again is all that needs copying.
    const SDL_Rect from{last_redrawn_.x, last_redrawn_.y, last_redrawn_.w, last_redrawn_.h};
    // The texture starts at the canvas corner, the window at its margin: with shown_.x at 100, a
    // part at x 20 lands at x 120.
    const SDL_Rect to{shown_.x + from.x, shown_.y + from.y, from.w, from.h};
    SDL_RenderCopy(renderer_, target_, &from, &to);
  } else {
    const SDL_Rect to{shown_.x, shown_.y, shown_.w, shown_.h};
    SDL_SetRenderDrawColor(renderer_, margin_colour.r, margin_colour.g, margin_colour.b, margin_colour.a);
    // Clearing paints the whole window, which gives the margins their colour before the canvas
    // covers the middle.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, target_, nullptr, &to);
  }
  SDL_RenderPresent(renderer_);

  // Kept only now, because changed_area() needed the previous frame until here.
  shown_frame_ = frame;
  shown_overlay_ = overlay;
  forget_stale_texts();
  return true;
}

Rect SdlCanvas::changed_area(const Frame& frame) {
  std::optional<Rect> area;
  // Areas come from the textures themselves, so this can already load a picture or rasterise a
  // text. If nothing has an area, the empty Rect makes show() skip the drawing.
  for (const DrawCall& call : changes(shown_frame_, frame)) area = united(area, area_of(call));
  return area ? overlap(*area, {0, 0, shown_.w, shown_.h}) : Rect{};
}

std::optional<Rect> SdlCanvas::area_of(const DrawCall& call) {
  if (const auto* image = std::get_if<ImageCall>(&call)) return area_of(*image);
  const auto& text = std::get<TextCall>(call);
  return area_of(text.font, text.at, text.text, text.align, text.colour == Colour::White ? white : black, 0);
}

std::optional<Rect> SdlCanvas::area_of(const ImageCall& call) {
  const Texture* t = image_texture(call.name, call.frame);
  if (t == nullptr) return std::nullopt;
  // A picture is centred on its point both ways: one 41 pixels wide at pixel 100 starts at 80. The
  // size is the texture's own, so copy() does not scale.
  return Rect{px(call.at.x) - t->w / 2, py(call.at.y) - t->h / 2, t->w, t->h};
}

std::optional<Rect> SdlCanvas::area_of(Font font, Point at, const std::string& text, Align align, Rgba colour,
                                      int wrap_width) {
  const Texture* t = text_texture(font, text, align, colour, wrap_width);
  if (t == nullptr) return std::nullopt;
  // Centring works across only; the point's y is the top of the text.
  return Rect{align == Align::Center ? px(at.x) - t->w / 2 : px(at.x), py(at.y), t->w, t->h};
}

void SdlCanvas::copy(const Texture* t, std::optional<Rect> at) {
  if (t == nullptr || !at) return;
  const SDL_Rect r{at->x, at->y, at->w, at->h};
  SDL_RenderCopy(renderer_, t->texture, nullptr, &r);
}

void SdlCanvas::render(const ImageCall& call) { copy(image_texture(call.name, call.frame), area_of(call)); }

void SdlCanvas::render(const TextCall& call) {
  render_text(call.font, call.at, call.text, call.align, call.colour == Colour::White ? white : black, 0);
}

void SdlCanvas::render(const Fill& call) {
  const Rect box = pixels(call.box);
  const SDL_Rect r{box.x, box.y, box.w, box.h};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, call.colour.r, call.colour.g, call.colour.b, call.colour.a);
  SDL_RenderFillRect(renderer_, &r);
}

void SdlCanvas::render(const OverlayText& call) {
  render_text(call.font, call.at, call.text, call.align, call.colour, call.wrap_width);
}

void SdlCanvas::render_text(Font font, Point at, const std::string& text, Align align, Rgba colour, int wrap_width) {
  // area_of() looks up the same texture again and finds it in the cache, so the text is rasterised
  // once.
  copy(text_texture(font, text, align, colour, wrap_width), area_of(font, at, text, align, colour, wrap_width));
}

void SdlCanvas::set_appearance(Theme theme, std::string_view language) {
  theme_ = theme;
  // English is kept as an empty string, because its pictures are in the folders without a language
  // suffix. Nothing is redrawn here: an unchanged frame takes on the new look only through a
  // show() with Redraw::Whole.
  language_ = language == english_code ? "" : std::string(language);
  for (auto& [key, t] : images_) SDL_DestroyTexture(t.texture);
  images_.clear();
}

SdlCanvas::Texture* SdlCanvas::image_texture(const std::string& name, int frame) {
  const std::string key = image_key(name, frame);
  if (const auto it = images_.find(key); it != images_.end()) {
    // An entry with a null texture is a picture already found missing.
    return it->second.texture != nullptr ? &it->second : nullptr;
  }
  // The pictures drawn for the density nearest above the window's, brought to its scale once.
  const int density = density_for(shown_);
  const std::string folder = density == 1 ? "images" : "images@2x";
  std::vector<std::string> variants;
  if (theme_ == Theme::Dark && !language_.empty()) variants.push_back(".dark." + language_);
  if (theme_ == Theme::Dark) variants.emplace_back(".dark");
  if (theme_ == Theme::Light && !language_.empty()) variants.push_back("." + language_);
  variants.emplace_back("");
  std::string path;
  for (const std::string& variant : variants) {
    path = (assets_ / (folder + variant) / name / (std::to_string(frame) + ".png")).string();
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored)) break;
  }
  Texture t;
  SDL_Surface* picture = IMG_Load(path.c_str());
  if (picture != nullptr) {
    // A picture 200 pixels wide at density 2 stands for 100 canvas units; with shown_.w at one and
    // a half times canvas_width it becomes 150 pixels wide.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<double>(picture->w) / density * shown_.w /
                                                            canvas_width)));
    const int h = std::max(1, scaled(picture->h / density));
    SDL_Surface* fitted = at_size(picture, w, h);
    SDL_FreeSurface(picture);
    if (fitted != nullptr) {
      t.texture = SDL_CreateTextureFromSurface(renderer_, fitted);
      t.w = fitted->w;
      t.h = fitted->h;
      SDL_FreeSurface(fitted);
    }
  }
  if (t.texture == nullptr) {
    // Remembered as missing, so it is reported once and not looked for again every frame.
    log_.line("armcoach: no picture " + path + ": " + IMG_GetError());
  }
  Texture& kept = images_[key] = t;
  return kept.texture != nullptr ? &kept : nullptr;
}

SdlCanvas::Texture* SdlCanvas::text_texture(Font font, const std::string& text, Align align, Rgba colour,
                                             int wrap_width) {
  const std::string key = text_key(font, align, colour, wrap_width, text);
  if (const auto it = texts_.find(key); it != texts_.end()) {
    // Measuring counts as use just as drawing does.
    it->second.last_used = frames_shown_;
    return &it->second;
  }
  TTF_Font* face = fonts_.at(static_cast<std::size_t>(font));
  // An empty line has nothing to rasterise.
  if (face == nullptr || text.find_first_not_of('\n') == std::string::npos) return nullptr;
  // SDL_ttf keeps the alignment in the font, not in the call below, so it is set before each
  // rasterising.
  TTF_SetFontWrappedAlign(face, align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
  // Lines break at '\n' (and at the wrap width, if one is given), one line skip of the font apart.
  const int wrap = wrap_width > 0 ? std::max(1, px(wrap_width)) : 0;
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), sdl_colour(colour), static_cast<Uint32>(wrap));
  if (surface == nullptr) return nullptr;
  ++rasterised_;
  Texture t;
  t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  t.w = surface->w;
  t.h = surface->h;
  t.last_used = frames_shown_;
  SDL_FreeSurface(surface);
  // Unlike a missing picture, a text that fails is not remembered, so the next draw tries again.
  if (t.texture == nullptr) return nullptr;
  return &(texts_[key] = t);
}

void SdlCanvas::forget_stale_texts() {
  // A frame is shown at most once a tick: this looks about once a second.
  if (frames_shown_ % ticks_per_second != 0) return;
  // show() calls this after drawing, when it no longer holds a pointer into texts_. Because of the
  // test above, a text past its lifetime may stay for nearly ticks_per_second more shown frames.
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frames_shown_ - it->second.last_used > text_lifetime) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

bool SdlCanvas::screenshot(const std::filesystem::path& path) {
  // There is nothing to save before the first show(), nor after a change of size until the next
  // one.
  if (target_ == nullptr) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, shown_.w, shown_.h, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return false;
  // Reading from target_ instead of the window leaves out the margins. The window becomes the
  // target again even if the read fails, or later drawing would go astray.
  SDL_SetRenderTarget(renderer_, target_);
  const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch);
  SDL_SetRenderTarget(renderer_, nullptr);
  const bool saved = read == 0 && IMG_SavePNG(surface, path.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace armcoach
