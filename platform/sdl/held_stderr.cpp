#include "platform/sdl/held_stderr.h"

#include <unistd.h>

#include <array>

namespace armcoach {

HeldStderr::HeldStderr() {
  std::fflush(stderr);
  held_ = std::tmpfile();
  if (held_ == nullptr) return;
  saved_ = dup(STDERR_FILENO);
  // Without a copy of the old standard error there is nothing to go back to: hold nothing.
  if (saved_ < 0 || dup2(fileno(held_), STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    saved_ = -1;
    std::fclose(held_);
    held_ = nullptr;
  }
}

HeldStderr::~HeldStderr() {
  if (held_ == nullptr) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  if (!dropped_) {
    std::rewind(held_);
    std::array<char, 4096> buffer{};
    for (std::size_t n = 0; (n = std::fread(buffer.data(), 1, buffer.size(), held_)) > 0;) {
      std::fwrite(buffer.data(), 1, n, stderr);
    }
    std::fflush(stderr);
  }
  std::fclose(held_);
}

}  // namespace armcoach
