#include "platform/sdl/sdl_canvas.h"

#include <SDL_image.h>

#include <utility>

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
  shown_.clear();
}

void SdlCanvas::begin_frame() { frame_.clear(); }

void SdlCanvas::image(const ImageCall& call) {
  Item item;
  item.kind = Kind::Image;
  item.name = std::string(call.name);
  item.frame = call.frame;
  item.at = call.at;
  frame_.push_back(std::move(item));
}

void SdlCanvas::text(const TextCall& call) {
  overlay_text(call.font, call.at, call.text, call.align, call.colour == Colour::White ? white : black);
}

void SdlCanvas::fill(Box box, Rgba colour) {
  Item item;
  item.kind = Kind::Fill;
  item.box = box;
  item.colour = colour;
  frame_.push_back(std::move(item));
}

SdlCanvas::Item SdlCanvas::text_item(Font font, Point at, std::string text, Align align, Rgba colour, int wrap) {
  Item item;
  item.kind = Kind::Text;
  item.name = std::move(text);
  item.at = at;
  item.font = font;
  item.align = align;
  item.colour = colour;
  item.wrap = wrap;
  return item;
}

void SdlCanvas::overlay_text(Font font, Point at, std::string text, Align align, Rgba colour, int wrap_width) {
  frame_.push_back(text_item(font, at, std::move(text), align, colour, wrap_width));
}

int SdlCanvas::text_height(Font font, const std::string& text, Rgba colour, int wrap_width) {
  const Texture* t = text_texture(text_item(font, {}, text, Align::Center, colour, wrap_width));
  return t == nullptr ? 0 : t->h;
}

SDL_Rect SdlCanvas::pixels(Box box) const {
  return {box.x * density_, box.y * density_, box.w * density_, box.h * density_};
}

bool SdlCanvas::show(bool force) {
  if (!force && target_ != nullptr && frame_ == shown_) return false;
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
  for (const Item& item : frame_) render(item);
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

  shown_ = frame_;
  forget_stale_texts();
  return true;
}

void SdlCanvas::render(const Item& item) {
  switch (item.kind) {
    case Kind::Image: render_image(item); break;
    case Kind::Text: render_text(item); break;
    case Kind::Fill: {
      const SDL_Rect r = pixels(item.box);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, item.colour.r, item.colour.g, item.colour.b, item.colour.a);
      SDL_RenderFillRect(renderer_, &r);
      break;
    }
  }
}

void SdlCanvas::render_image(const Item& item) {
  const Texture* t = image_texture(item.name, item.frame);
  if (t == nullptr) return;
  const SDL_Rect r = pixels({item.at.x - t->w / 2, item.at.y - t->h / 2, t->w, t->h});
  SDL_RenderCopy(renderer_, t->texture, nullptr, &r);
}

void SdlCanvas::render_text(const Item& item) {
  Texture* t = text_texture(item);
  if (t == nullptr) return;
  const int left = item.align == Align::Center ? item.at.x - t->w / 2 : item.at.x;
  const SDL_Rect r = pixels({left, item.at.y, t->w, t->h});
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

SdlCanvas::Texture* SdlCanvas::text_texture(const Item& item) {
  const std::string key = text_key(item.font, item.align, item.colour, item.wrap, item.name);
  if (const auto it = texts_.find(key); it != texts_.end()) {
    it->second.last_used = frames_shown_;
    return &it->second;
  }
  TTF_Font* font = fonts_.at(static_cast<std::size_t>(item.font));
  // An empty line has nothing to rasterise.
  if (font == nullptr || item.name.find_first_not_of('\n') == std::string::npos) return nullptr;
  TTF_SetFontWrappedAlign(font, item.align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
  // Lines break at '\n' (and at the wrap width, if one is given), one line skip of the font apart.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, item.name.c_str(), sdl_colour(item.colour),
                                                        static_cast<Uint32>(item.wrap * density_));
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
  if (frames_shown_ % 30 != 0) return;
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
