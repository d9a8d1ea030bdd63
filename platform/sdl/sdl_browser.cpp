/*
 * Hands a link to SDL as a terminated string and logs SDL's error when that fails.
 */
#include "platform/sdl/sdl_browser.h"

#include <SDL.h>

#include <string>

namespace armcoach {

void SdlBrowser::open_url(std::string_view url) {
  const std::string address(url);
  if (SDL_OpenURL(address.c_str()) != 0) log_.line("armcoach: cannot open " + address + ": " + SDL_GetError());
}

}  // namespace armcoach
