// What a record page pays on every frame: one read-only access with its 20 reads, against the same
// access done by loading the file with the INI library each time; and what a cold start, restore's check and the
// reader alone pay to read the whole file once, which should grow no faster than the file. A log of 100,000 days
// is twice the lines a record may have, so the save file refuses it unread: the accesses are timed up to the
// longest log it reads (49,990 days, 50 times 1,000), the reader alone up to 100,000 days.
#include <SimpleIni.h>
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench/logged_record.h"
#include "programme/save_file.h"
#include "programme/save_text.h"

namespace armcoach {
namespace {

// Ten rows of a page: the ten most recent days.
void RecordPageAccess(benchmark::State& state) {
  const std::int64_t days = state.range(0);
  LoggedRecord record(days);
  SaveFile file(record.storage, record.log, record.clock);
  for ([[maybe_unused]] auto _ : state) {
    const SaveAccess access = file.open();
    for (std::int64_t k = 1; k <= 10; ++k) {
      benchmark::DoNotOptimize(access.logged_date(days - k));
      benchmark::DoNotOptimize(access.logged_total(days - k));
    }
  }
}
BENCHMARK(RecordPageAccess)->Arg(0)->Arg(35)->Arg(10000);

void RecordPageAccessByReloading(benchmark::State& state) {
  const std::int64_t days = state.range(0);
  const LoggedDays data(days);
  const std::string path = (data.folder() / "savedata.ini").string();
  for ([[maybe_unused]] auto _ : state) {
    CSimpleIniA ini;
    ini.LoadFile(path.c_str());
    for (std::int64_t k = 1; k <= 10; ++k) {
      const std::string key = std::to_string(days - k);
      benchmark::DoNotOptimize(ini.GetValue("Date", key.c_str(), "None"));
      benchmark::DoNotOptimize(ini.GetValue("Dailytotal", key.c_str(), "0"));
    }
  }
}
BENCHMARK(RecordPageAccessByReloading)->Arg(0)->Arg(35)->Arg(10000);

// The first access of an app that has just started: the file read and parsed whole.
void ColdRead(benchmark::State& state) {
  LoggedRecord record(state.range(0));
  for ([[maybe_unused]] auto _ : state) {
    SaveFile file(record.storage, record.log, record.clock);
    const SaveAccess access = file.open();
    benchmark::DoNotOptimize(access.read(save::Day));
  }
}
BENCHMARK(ColdRead)->Arg(1000)->Arg(10000)->Arg(49990)->Unit(benchmark::kMillisecond);

// What restore asks of a backup before it takes it: whether it reads whole.
void RestoreCheck(benchmark::State& state) {
  LoggedRecord record(state.range(0));
  const std::string text = record.storage.read(save_file_name).value_or("");
  for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(check_save_text(text));
}
BENCHMARK(RestoreCheck)->Arg(1000)->Arg(10000)->Arg(49990)->Unit(benchmark::kMillisecond);

// The reader of the text alone, which knows no line limit.
void ReadText(benchmark::State& state) {
  LoggedRecord record(state.range(0));
  const std::string text = record.storage.read(save_file_name).value_or("");
  const auto numeric = [](std::string_view section, std::string_view /*key*/) { return section == "Dailytotal"; };
  for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(SaveText(text, numeric));
}
BENCHMARK(ReadText)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace armcoach
