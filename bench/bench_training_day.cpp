// One whole training day on the headless platform, rests waited out: how many ticks a second the
// core runs, drawing included.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/session.h"

namespace armcoach {
namespace {

void TrainingDay(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / ("armcoach-bench-day-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::int64_t ticks = 0;
  for ([[maybe_unused]] auto _ : state) {
    state.PauseTiming();
    std::ofstream(folder / "savedata.ini") << "[save1]\nFirsttime = 0\nProgress = 231\n";
    HeadlessOptions options;
    options.data_dir = folder;
    HeadlessSession session(options);
    session.go_to(Scene::Training);
    const Tick first = session.app().runtime().now();
    state.ResumeTiming();

    session.press(320, 750);
    for (int exercise = 1; exercise <= 2; ++exercise) {
      session.tick(15);
      session.press(320, 850);
      session.tick(120 * 30);  // the rest, waited out
    }
    ticks += session.app().runtime().now() - first;
    benchmark::DoNotOptimize(session.draw());
  }
  state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
  std::filesystem::remove_all(folder);
}
BENCHMARK(TrainingDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace armcoach
