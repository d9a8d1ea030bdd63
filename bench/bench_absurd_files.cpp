// What a file far larger than any record costs before it is refused, against the largest file still read as
// one: the reader stays under half a second and 64 MB for both. Peak memory is the process's, in MB.
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <string>

#include "bench/logged_record.h"
#include "programme/save_file.h"
#include "record/restore.h"

namespace armcoach {
namespace {

void report_peak_memory(benchmark::State& state) {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

// A million sections of one line: restore's check says no.
void RestoreCheckOfAMillionLines(benchmark::State& state) {
  std::string text = "[save1]\nDay = 1\n";
  for (int i = 0; i < 1'000'000; ++i) text += "[s]\n";
  for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(check_restore(text));
  report_peak_memory(state);
}
BENCHMARK(RestoreCheckOfAMillionLines)->Unit(benchmark::kMillisecond);

// The first access of a start: the whole file read and parsed (or refused), with `days` logged days.
void FirstAccessOfAStart(benchmark::State& state) {
  LoggedRecord record(state.range(0));
  for ([[maybe_unused]] auto _ : state) {
    SaveFile file(record.storage, record.log, record.clock);
    benchmark::DoNotOptimize(file.open().read(save::Day));
  }
  report_peak_memory(state);
}
// 49,990 days is the longest log under the line limit; 500,000 days is a million lines.
BENCHMARK(FirstAccessOfAStart)->Arg(10'000)->Arg(49'990)->Arg(500'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace armcoach
