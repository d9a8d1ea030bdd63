// Loaded before a program (LD_PRELOAD), this makes its n-th allocation through operator new fail, n given by
// ARMCOACH_FAILING_ALLOCATION, as a machine out of memory fails it: the program's own answer to a failed
// allocation can be run without exhausting the machine. With ARMCOACH_ALLOCATIONS_MADE naming a file, it writes
// there how many allocations the program made in all, so that a test can find which of them a step of its run
// makes.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

long failing_allocation() {
  static const long n = [] {
    const char* given = std::getenv("ARMCOACH_FAILING_ALLOCATION");
    return given == nullptr ? 0L : std::atol(given);
  }();
  return n;
}

long allocations = 0;

// Made before the program's own objects and so ended after them: the count it writes is the whole run's.
struct CountAtExit {
  CountAtExit() = default;
  CountAtExit(const CountAtExit&) = delete;
  CountAtExit(CountAtExit&&) = delete;
  CountAtExit& operator=(const CountAtExit&) = delete;
  CountAtExit& operator=(CountAtExit&&) = delete;
  ~CountAtExit() {
    const char* path = std::getenv("ARMCOACH_ALLOCATIONS_MADE");
    if (path == nullptr) return;
    if (std::FILE* file = std::fopen(path, "w")) {
      static_cast<void>(std::fprintf(file, "%ld\n", allocations));
      static_cast<void>(std::fclose(file));
    }
  }
} count_at_exit;

}  // namespace

void* operator new(std::size_t size) {
  if (++allocations == failing_allocation()) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t /*size*/) noexcept { std::free(p); }
