/*
 * Turns SDL's platform name into the app's Os, where a null or unrecognised name counts as Linux,
 * and switches off the screen saver.
 */
#include "platform/sdl/sdl_device.h"

#include <SDL.h>

#include <string_view>

namespace armcoach {

Os os_named(const char* platform) {
  const std::string_view name = platform == nullptr ? "" : platform;
  if (name == "iOS") return Os::Ios;
  if (name == "Android") return Os::Android;
  return Os::Linux;
}

Os SdlDevice::os() const { return os_named(SDL_GetPlatform()); }

void SdlDevice::keep_screen_on() { SDL_DisableScreenSaver(); }

}  // namespace armcoach
