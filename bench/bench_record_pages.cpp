// The record pages read their rows from the save file on every frame, 30 times a second: what one frame's
// reads cost, and what a whole tick of a page costs, as the log grows to 10,000 days.
#include <benchmark/benchmark.h>

#include "bench/logged_days.h"
#include "menus/record_page.h"
#include "platform/headless/session.h"

namespace armcoach {
namespace {

HeadlessOptions options_for(const LoggedDays& dir) {
  HeadlessOptions o;
  o.data_dir = dir.folder();
  return o;
}

// One frame's reads of page 2: ten rows, twenty reads, in one access.
void BM_ReadTenLogRows(benchmark::State& state) {
  const LoggedDays dir(static_cast<int>(state.range(0)));
  HeadlessSession session(options_for(dir));
  session.go_to(Scene::Record);
  for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(read_log(session.app(), {10, 6, 360}));
}
BENCHMARK(BM_ReadTenLogRows)->Arg(0)->Arg(35)->Arg(1000)->Arg(10000);

// A whole tick of page 1 on the headless platform, drawing included.
void BM_RecordPageTick(benchmark::State& state) {
  const LoggedDays dir(static_cast<int>(state.range(0)));
  HeadlessSession session(options_for(dir));
  session.go_to(Scene::Record);
  for ([[maybe_unused]] auto _ : state) session.tick();
}
BENCHMARK(BM_RecordPageTick)->Arg(35)->Arg(10000);

}  // namespace
}  // namespace armcoach
