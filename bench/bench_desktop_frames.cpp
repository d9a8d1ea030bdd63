// What one frame costs the desktop app on SDL's software renderer: the tick, the draw calls and putting
// the frame in the window, as the script runner does them, for the main menu (its icon moves) and for a
// record page with 10,000 logged days. The plain runs skip a frame that did not change, as the app does;
// "redrawn" then draws and presents every frame once more, as after a resize, so a frame can cost no
// more. Needs a display (xvfb-run works).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/logged_days.h"
#include "platform/sdl/desktop_script.h"

namespace armcoach {
namespace {

// One window for every run, at the canvas's own size; none without a display.
SdlWindow* window() {
  static const std::unique_ptr<SdlWindow> shared = [] {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The work of a frame, not the wait for the display's next refresh.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    auto opened = SdlWindow::open(WindowSize{canvas_width, canvas_height});
    auto* w = std::get_if<std::unique_ptr<SdlWindow>>(&opened);
    return w != nullptr ? std::move(*w) : std::unique_ptr<SdlWindow>();
  }();
  return shared.get();
}

enum class Frames { AsTheAppShowsThem, EveryOneRedrawn };

void frames(benchmark::State& state, Scene scene, int days, Frames frames) {
  if (window() == nullptr) {
    state.SkipWithError("no display to open a window on");
    return;
  }
  const LoggedDays dir(days);
  {
    HeadlessOptions options;
    options.data_dir = dir.folder();
    DesktopScript script(*window(), options, ARMCOACH_ASSETS_DIR);
    script.app().runtime().change_scene(scene);
    script.step(60);  // past the guards, every texture made once

    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for ([[maybe_unused]] auto _ : state) {
      const auto begin = std::chrono::steady_clock::now();
      script.step(1);
      if (frames == Frames::EveryOneRedrawn) script.desktop().show(Redraw::Whole);
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["worst_us"] = micros.back();
  }
}

BENCHMARK_CAPTURE(frames, main_menu, Scene::Start, 0, Frames::AsTheAppShowsThem)->Iterations(3000);
BENCHMARK_CAPTURE(frames, main_menu_redrawn, Scene::Start, 0, Frames::EveryOneRedrawn)->Iterations(3000);
BENCHMARK_CAPTURE(frames, record_10000_days, Scene::Record, 10000, Frames::AsTheAppShowsThem)->Iterations(3000);
BENCHMARK_CAPTURE(frames, record_10000_days_redrawn, Scene::Record, 10000, Frames::EveryOneRedrawn)
    ->Iterations(3000);

}  // namespace
}  // namespace armcoach
