// The record pages read their rows from the save file on every frame, 30 times a second: what one frame's
// reads cost, and what a whole tick of a page costs, as the log grows to 10,000 days.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "menus/record_page.h"
#include "platform/headless/session.h"

namespace armcoach {
namespace {

class DataDir {
 public:
  explicit DataDir(int days)
      : path_(std::filesystem::temp_directory_path() /
              ("armcoach-bench-" + std::to_string(::getpid()) + "-" + std::to_string(days))) {
    std::filesystem::create_directories(path_);
    std::ofstream out(path_ / "savedata.ini");
    out << "[save1]\nTotal = " << days * 30 << "\nDay = " << days << "\n[Date]\n";
    for (int i = 0; i < days; ++i) out << i << " = " << i % 28 + 1 << "/" << i / 28 % 12 + 1 << "/2026\n";
    out << "[Dailytotal]\n";
    for (int i = 0; i < days; ++i) out << i << " = " << 30 + i % 50 << "\n";
  }
  ~DataDir() { std::filesystem::remove_all(path_); }
  DataDir(const DataDir&) = delete;
  DataDir& operator=(const DataDir&) = delete;
  DataDir(DataDir&&) = delete;
  DataDir& operator=(DataDir&&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

HeadlessOptions options_for(const DataDir& dir) {
  HeadlessOptions o;
  o.data_dir = dir.path();
  return o;
}

// One frame's reads of page 2: ten rows, twenty reads, in one access.
void BM_ReadTenLogRows(benchmark::State& state) {
  const DataDir dir(static_cast<int>(state.range(0)));
  HeadlessSession session(options_for(dir));
  session.go_to(Scene::Record);
  for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(read_log(session.app(), {10, 6, 360}));
}
BENCHMARK(BM_ReadTenLogRows)->Arg(0)->Arg(35)->Arg(1000)->Arg(10000);

// A whole tick of page 1 on the headless platform, drawing included.
void BM_RecordPageTick(benchmark::State& state) {
  const DataDir dir(static_cast<int>(state.range(0)));
  HeadlessSession session(options_for(dir));
  session.go_to(Scene::Record);
  for ([[maybe_unused]] auto _ : state) session.tick();
}
BENCHMARK(BM_RecordPageTick)->Arg(35)->Arg(10000);

}  // namespace
}  // namespace armcoach
