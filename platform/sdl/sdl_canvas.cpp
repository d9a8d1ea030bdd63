#include "platform/sdl/sdl_canvas.h"

#include <SDL_image.h>

#include <utility>

#include "runtime/controller.h"

namespace armcoach {

namespace {

constexpr Rgba margin_colour{32, 32, 32, 255};

SDL_Color sdl_colour(Rgba c) { return {c.r, c.g, c.b, c.a}; }

std::string image_key(const std::string& name, int frame) { return name + '/' + std::to_string(frame); }

// Every property that changes the rasterised text.
std::string text_key(Font font, Align align, Rgba c, int wrap, const std::string& text) {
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
  load_fonts();
}

SdlCanvas::~SdlCanvas() { release(); }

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

void SdlCanvas::load_fonts() {
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    const FontStyle& style = font_styles.at(i);
    const std::string path = (assets_ / "fonts" / style.file).string();
    fonts_.at(i) = TTF_OpenFont(path.c_str(), style.size * density_);
    if (fonts_.at(i) == nullptr) log_.line("armcoach: cannot open font " + path + ": " + TTF_GetError());
  }
}

void SdlCanvas::set_density(int density) {
  if (density == density_) return;
  release();
  density_ = density;
  load_fonts();
}

int SdlCanvas::text_height(Font font, const std::string& text, Rgba colour, int wrap_width) {
  const Texture* t = text_texture(font, text, Align::Center, colour, wrap_width);
  return t == nullptr ? 0 : t->h;
}

SDL_Rect SdlCanvas::pixels(Box box) const {
  return {box.x * density_, box.y * density_, box.w * density_, box.h * density_};
}

bool SdlCanvas::show(const Frame& frame, const Overlay& overlay, bool force) {
  if (!force && target_ != nullptr && frame == shown_frame_ && overlay == shown_overlay_) return false;
  if (target_ == nullptr) {
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                canvas_width * density_, canvas_height * density_);
    if (target_ == nullptr) {
      log_.line(std::string("armcoach: cannot make the canvas texture: ") + SDL_GetError());
      return false;
    }
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
  }
  ++frames_shown_;
  SDL_SetRenderTarget(renderer_, target_);
  SDL_SetRenderDrawColor(renderer_, white.r, white.g, white.b, white.a);
  SDL_RenderClear(renderer_);
  for (const DrawCall& call : frame.calls) std::visit([this](const auto& c) { render(c); }, call);
  for (const auto& call : overlay.calls) std::visit([this](const auto& c) { render(c); }, call);
  SDL_SetRenderTarget(renderer_, nullptr);

  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const Box shown = letterbox(width, height);
  const SDL_Rect to{shown.x, shown.y, shown.w, shown.h};
  SDL_SetRenderDrawColor(renderer_, margin_colour.r, margin_colour.g, margin_colour.b, margin_colour.a);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, target_, nullptr, &to);
  SDL_RenderPresent(renderer_);

  shown_frame_ = frame;
  shown_overlay_ = overlay;
  forget_stale_texts();
  return true;
}

void SdlCanvas::render(const ImageCall& call) {
  const Texture* t = image_texture(call.name, call.frame);
  if (t == nullptr) return;
  const SDL_Rect r = pixels({call.at.x - t->w / 2, call.at.y - t->h / 2, t->w, t->h});
  SDL_RenderCopy(renderer_, t->texture, nullptr, &r);
}

void SdlCanvas::render(const TextCall& call) {
  render_text(call.font, call.at, call.text, call.align, call.colour == Colour::White ? white : black, 0);
}

void SdlCanvas::render(const Fill& call) {
  const SDL_Rect r = pixels(call.box);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, call.colour.r, call.colour.g, call.colour.b, call.colour.a);
  SDL_RenderFillRect(renderer_, &r);
}

void SdlCanvas::render(const OverlayText& call) {
  render_text(call.font, call.at, call.text, call.align, call.colour, call.wrap_width);
}

void SdlCanvas::render_text(Font font, Point at, const std::string& text, Align align, Rgba colour, int wrap_width) {
  const Texture* t = text_texture(font, text, align, colour, wrap_width);
  if (t == nullptr) return;
  const int left = align == Align::Center ? at.x - t->w / 2 : at.x;
  const SDL_Rect r = pixels({left, at.y, t->w, t->h});
  SDL_RenderCopy(renderer_, t->texture, nullptr, &r);
}

SdlCanvas::Texture* SdlCanvas::image_texture(const std::string& name, int frame) {
  const std::string key = image_key(name, frame);
  if (const auto it = images_.find(key); it != images_.end()) {
    return it->second.texture != nullptr ? &it->second : nullptr;
  }
  const char* folder = density_ == 1 ? "images" : "images@2x";
  const std::string path = (assets_ / folder / name / (std::to_string(frame) + ".png")).string();
  Texture t;
  t.texture = IMG_LoadTexture(renderer_, path.c_str());
  if (t.texture == nullptr) {
    // Remembered as missing, so it is reported once and not looked for again every frame.
    log_.line("armcoach: no picture " + path + ": " + IMG_GetError());
  } else {
    SDL_QueryTexture(t.texture, nullptr, nullptr, &t.w, &t.h);
    t.w /= density_;
    t.h /= density_;
  }
  Texture& kept = images_[key] = t;
  return kept.texture != nullptr ? &kept : nullptr;
}

SdlCanvas::Texture* SdlCanvas::text_texture(Font font, const std::string& text, Align align, Rgba colour,
                                             int wrap_width) {
  const std::string key = text_key(font, align, colour, wrap_width, text);
  if (const auto it = texts_.find(key); it != texts_.end()) {
    it->second.last_used = frames_shown_;
    return &it->second;
  }
  TTF_Font* face = fonts_.at(static_cast<std::size_t>(font));
  // An empty line has nothing to rasterise.
  if (face == nullptr || text.find_first_not_of('\n') == std::string::npos) return nullptr;
  TTF_SetFontWrappedAlign(face, align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
  // Lines break at '\n' (and at the wrap width, if one is given), one line skip of the font apart.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), sdl_colour(colour),
                                                        static_cast<Uint32>(wrap_width * density_));
  if (surface == nullptr) return nullptr;
  ++rasterised_;
  Texture t;
  t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  t.w = surface->w / density_;
  t.h = surface->h / density_;
  t.last_used = frames_shown_;
  SDL_FreeSurface(surface);
  if (t.texture == nullptr) return nullptr;
  return &(texts_[key] = t);
}

void SdlCanvas::forget_stale_texts() {
  // A frame is shown at most once a tick: this looks about once a second.
  if (frames_shown_ % ticks_per_second != 0) return;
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
  if (target_ == nullptr) return false;
  const int w = canvas_width * density_;
  const int h = canvas_height * density_;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return false;
  SDL_SetRenderTarget(renderer_, target_);
  const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch);
  SDL_SetRenderTarget(renderer_, nullptr);
  const bool saved = read == 0 && IMG_SavePNG(surface, path.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace armcoach
