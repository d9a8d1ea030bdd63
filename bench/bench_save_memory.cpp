// What the save file costs in memory as the core holds it, per logged day: the bytes still held after the first
// access of a start, the most held at once while it read the file, and the same after a day logged and flushed
// (the writes' own growth). In the browser these bytes are the module's heap, which never shrinks, so the most
// held at once is what the tab keeps. The file's own bytes per day are the measure to compare with.
#include <malloc.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "bench/logged_record.h"
#include "programme/save_file.h"

namespace {

// Every allocation of the process, counted by the size the allocator gave it; the benchmarks are one thread.
struct Heap {
  std::size_t held = 0;
  std::size_t most = 0;
};
Heap heap;

void* counted(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  heap.held += ::malloc_usable_size(block);
  heap.most = std::max(heap.most, heap.held);
  return block;
}

void uncounted(void* block) noexcept {
  if (block == nullptr) return;
  heap.held -= ::malloc_usable_size(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* block) noexcept { uncounted(block); }
void operator delete[](void* block) noexcept { uncounted(block); }
void operator delete(void* block, std::size_t /*size*/) noexcept { uncounted(block); }
void operator delete[](void* block, std::size_t /*size*/) noexcept { uncounted(block); }

namespace armcoach {
namespace {

enum class After { FirstAccess, DayLogged };

template <After after>
void SaveFileMemory(benchmark::State& state) {
  const std::int64_t days = state.range(0);
  LoggedRecord record(days);
  const std::size_t file_bytes = record.storage.read(save_file_name).value_or("").size();
  std::size_t held = 0;
  std::size_t most = 0;
  for ([[maybe_unused]] auto _ : state) {
    const std::size_t before = heap.held;
    heap.most = before;
    SaveFile file(record.storage, record.log, record.clock);
    {
      SaveAccess access = file.open();
      benchmark::DoNotOptimize(access.read(save::Day));
      if (after == After::DayLogged) {
        access.log_date(static_cast<DayIndex>(days), "5/3/2026");
        access.log_total(static_cast<DayIndex>(days), 31);
        access.write(save::Day, static_cast<double>(days + 1));
        access.write(save::Total, access.read(save::Total) + 31);
      }
    }
    if (after == After::DayLogged) file.flush();
    held = heap.held - before;
    most = heap.most - before;
  }
  const auto per_day = [days](std::size_t bytes) { return static_cast<double>(bytes) / static_cast<double>(days); };
  state.counters["held_B_per_day"] = per_day(held);
  state.counters["most_B_per_day"] = per_day(most);
  state.counters["file_B_per_day"] = per_day(file_bytes);
}
BENCHMARK_TEMPLATE(SaveFileMemory, After::FirstAccess)->Arg(1000)->Arg(10000)->Arg(49990)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(SaveFileMemory, After::DayLogged)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace armcoach
