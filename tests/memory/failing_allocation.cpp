// Loaded before a program (LD_PRELOAD), this makes its n-th allocation through operator new fail, n given by
// ARMCOACH_FAILING_ALLOCATION, as a machine out of memory fails it: the program's own answer to a failed
// allocation can be run without exhausting the machine.
#include <cstddef>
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

}  // namespace

void* operator new(std::size_t size) {
  if (++allocations == failing_allocation()) throw std::bad_alloc();
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t /*size*/) noexcept { std::free(p); }
