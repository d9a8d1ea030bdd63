/*
 * Passes each call on to the system and returns its result as it came, so errno still holds the
 * cause when the caller looks.
 */
#include "platform/posix/file_system_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace armcoach {

// Close-on-exec is set as the file is made, so no program started in between inherits it. The
// name's trailing XXXXXX is overwritten in place.
int FileSystemCalls::mkstemp(char* name_template) { return ::mkostemp(name_template, O_CLOEXEC); }
int FileSystemCalls::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileSystemCalls::write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int FileSystemCalls::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int FileSystemCalls::fsync(int fd) { return ::fsync(fd); }
int FileSystemCalls::close(int fd) { return ::close(fd); }
int FileSystemCalls::rename(const char* from, const char* to) { return ::rename(from, to); }

FileSystemCalls& system_calls() {
  static FileSystemCalls calls;
  return calls;
}

}  // namespace armcoach
