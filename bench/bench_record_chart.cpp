// The progress chart and the CSV export as the log grows to 10,000 days: drawing the chart from the record
// (the target: under 50 ms at 10,000 days), and the whole way from the save file on disk to each text.
#include <benchmark/benchmark.h>

#include "bench/logged_record.h"
#include "platform/posix/directory_storage.h"
#include "record/csv_export.h"
#include "record/history.h"
#include "record/progress_chart.h"
#include "runtime/ports/log.h"

namespace armcoach {
namespace {

History history_of(const LoggedDays& dir) {
  DirectoryStorage storage(dir.folder());
  QuietLog log;
  StillClock clock;
  SaveFile file(storage, log, clock);
  return read_history(file);
}

void BM_ChartFromHistory(benchmark::State& state) {
  const LoggedDays dir(state.range(0));
  const History history = history_of(dir);
  for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(chart_svg(history));
  state.SetLabel(std::to_string(chart_svg(history).size()) + " bytes");
}
BENCHMARK(BM_ChartFromHistory)->Arg(0)->Arg(35)->Arg(10000)->Unit(benchmark::kMillisecond);

// A fresh read of the file each time, as a front end that exports once does.
template <std::string (*make)(const History&)>
void BM_FromSaveFile(benchmark::State& state) {
  const LoggedDays dir(state.range(0));
  for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(make(history_of(dir)));
}
BENCHMARK_TEMPLATE(BM_FromSaveFile, chart_svg)->Name("BM_ChartFromSaveFile")->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_FromSaveFile, csv_of)->Name("BM_CsvFromSaveFile")->Arg(10000)->Unit(benchmark::kMillisecond);

// The history alone, read afresh from the file: it should grow no faster than the log (1,000 against 49,990, the
// longest log the save file reads).
void BM_HistoryFromSaveFile(benchmark::State& state) {
  const LoggedDays dir(state.range(0));
  for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(history_of(dir));
}
BENCHMARK(BM_HistoryFromSaveFile)->Arg(1000)->Arg(10000)->Arg(49990)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace armcoach
