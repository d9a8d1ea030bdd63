// The desktop canvas draws again only the part of a frame that changed, and the window then shows exactly
// what drawing the whole frame again shows: in a window at the canvas's own size and in one that scales it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/posix/program_files.h"
#include "platform/sdl/script_session.h"

namespace armcoach {
namespace {

// What the window shows now, pixel by pixel.
std::vector<std::uint32_t> window_pixels(SDL_Renderer* renderer) {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) pixels.clear();
  return pixels;
}

std::size_t differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

TEST(WindowRedraw, TheMainMenusMovingIconIsDrawnAloneAndTheWindowShowsTheWholeFrame) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("armcoach-redraw-" + std::to_string(getpid()));
  for (const WindowSize size : {WindowSize{canvas_width, canvas_height}, WindowSize{629, 944}}) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    auto opened = SdlWindow::open(size);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<SdlWindow>>(opened)) << std::get<std::string>(opened);
    SdlWindow& window = *std::get<std::unique_ptr<SdlWindow>>(opened);
    HeadlessOptions options;
    options.data_dir = data;
    DesktopScript script(window, options, built_assets());
    script.step(1);
    ASSERT_EQ(script.canvas().last_redrawn(), whole_canvas);  // the first frame

    int icon_alone = 0;
    // Five turns of the icon, a frame every four ticks.
    for (int tick = 0; tick < 160; ++tick) {
      script.step(1);
      const Box redrawn = script.canvas().last_redrawn();
      if (redrawn.w > 0) {
        // The icon, centred at (320, 450), and nothing near the buttons below it.
        EXPECT_TRUE(redrawn.contains({320, 450}));
        EXPECT_LT(redrawn.y + redrawn.h, 640);
        ++icon_alone;
      }
      const std::vector<std::uint32_t> shown = window_pixels(window.renderer());
      ASSERT_FALSE(shown.empty()) << SDL_GetError();
      script.canvas().show(script.app().frame(), script.dialogs().overlay(script.canvas()), true);
      ASSERT_EQ(differing(shown, window_pixels(window.renderer())), 0U) << "after tick " << tick;
    }
    EXPECT_EQ(icon_alone, 40);
  }
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace armcoach
