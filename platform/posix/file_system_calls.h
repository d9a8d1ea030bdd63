// The system calls through which the storage folder changes files: one seam, so that a test can make any one
// of them fail as a full disk or a failing device would.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace armcoach {

class FileSystemCalls {
 public:
  virtual ~FileSystemCalls() = default;
  // Each returns what the system call of its name returns, and sets errno as it does.
  virtual int mkstemp(char* name_template);
  virtual int open(const char* path, int flags, mode_t mode);
  virtual ssize_t write(int fd, const void* data, std::size_t size);
  virtual int fchmod(int fd, mode_t mode);
  virtual int fsync(int fd);
  virtual int close(int fd);
  virtual int rename(const char* from, const char* to);
};

// The calls as the system makes them.
FileSystemCalls& system_calls();

}  // namespace armcoach
