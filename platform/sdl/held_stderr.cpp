#include "platform/sdl/held_stderr.h"

#include <unistd.h>

#include <array>

namespace armcoach {

HeldStderr::HeldStderr() {
  // A stream that cannot write out what it has would spill it into the hold: hold nothing then.
  if (std::fflush(stderr) != 0) return;
  held_ = std::tmpfile();
  if (held_ == nullptr) return;
  saved_ = dup(STDERR_FILENO);
  // Without a copy of the old standard error there is nothing to go back to: hold nothing.
  if (saved_ < 0 || dup2(fileno(held_), STDERR_FILENO) < 0) {
    if (saved_ >= 0) close(saved_);
    saved_ = -1;
    // Nothing was written to it, so closing it can lose nothing.
    (void)std::fclose(held_);
    held_ = nullptr;
  }
}

HeldStderr::~HeldStderr() {
  if (held_ == nullptr) return;
  // What the stream could not write out during the hold is lost with the hold; there is no one to tell.
  (void)std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  if (!dropped_) {
    std::rewind(held_);
    std::array<char, 4096> buffer{};
    for (std::size_t n = 0; (n = std::fread(buffer.data(), 1, buffer.size(), held_)) > 0;) {
      if (std::fwrite(buffer.data(), 1, n, stderr) != n) break;
    }
    // Standard error is where a failure would be told, so a failure of its own goes untold.
    (void)std::fflush(stderr);
  }
  // A temporary file that was only read closes without loss.
  (void)std::fclose(held_);
}

}  // namespace armcoach
