// The desktop app: the App on SDL's window, sound and the system's services, run by a fixed-step loop at
// 30 ticks a second that sleeps between ticks and shows a frame only when it changed.
#pragma once

#include <filesystem>

#include "platform/sdl/sdl_window.h"

namespace armcoach {

struct DesktopPaths {
  std::filesystem::path assets;
  std::filesystem::path data;
};

// Runs until the window is closed; the exit status.
int run_desktop(SdlWindow& window, const DesktopPaths& paths);

}  // namespace armcoach
