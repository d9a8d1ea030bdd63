// What libraries write to standard error while it is held: forgotten when the app tells the failure
// itself, let through in order when the attempt worked.
#include "platform/sdl/held_stderr.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace armcoach {
namespace {

// Standard error sent to a file of the test's own for as long as it lives, and what reached it.
class CapturedStderr {
 public:
  CapturedStderr() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
    EXPECT_EQ(std::fflush(stderr), 0);
    EXPECT_GE(dup2(fileno(file_), STDERR_FILENO), 0);
  }
  ~CapturedStderr() {
    restore();
    // Only read by then: closing it loses nothing.
    (void)std::fclose(file_);
  }
  CapturedStderr(const CapturedStderr&) = delete;
  CapturedStderr& operator=(const CapturedStderr&) = delete;
  CapturedStderr(CapturedStderr&&) = delete;
  CapturedStderr& operator=(CapturedStderr&&) = delete;

  std::string text() {
    restore();
    std::string text;
    std::rewind(file_);
    for (int c = 0; (c = std::fgetc(file_)) != EOF;) text += static_cast<char>(c);
    return text;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    EXPECT_EQ(std::fflush(stderr), 0);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  std::FILE* file_;
  int saved_;
};

TEST(HeldStderr, WhatIsHeldIsDroppedOrLetThroughAfterWhatCameBefore) {
  for (const bool failed : {true, false}) {
    SCOPED_TRACE(failed ? "dropped" : "let through");
    CapturedStderr captured;
    ASSERT_GE(std::fputs("before\n", stderr), 0);
    {
      HeldStderr held;
      // Both ways a library writes: through stdio and straight to the descriptor.
      EXPECT_GE(std::fputs("ALSA lib pcm.c: Unknown PCM default\n", stderr), 0);
      EXPECT_EQ(write(STDERR_FILENO, "raw line\n", 9), 9);
      if (failed) held.drop();
    }
    EXPECT_GE(std::fputs("after\n", stderr), 0);
    EXPECT_EQ(captured.text(),
              failed ? "before\nafter\n" : "before\nALSA lib pcm.c: Unknown PCM default\nraw line\nafter\n");
  }
}

}  // namespace
}  // namespace armcoach
