/*
 * Holds a flock on a lock file in the data folder and, when the record links elsewhere, on one in
 * that folder too. The descriptors stay in fds_ until destruction, because closing them gives up
 * the locks. The claim starts as owned and changes only when another holder is met.
 */
#include "platform/posix/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/posix/directory_storage.h"
#include "programme/save_file.h"

namespace armcoach {

FolderLock::FolderLock(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  take(folder);
  const std::filesystem::path record_folder = link_target(folder / save_file_name).parent_path();
  // One folder reached by two paths must not be locked twice: flock treats a second open of the
  // same file as a rival, so the app would find itself in use.
  if (claim_ == FolderClaim::Owned && std::filesystem::is_directory(record_folder, error) &&
      !std::filesystem::equivalent(record_folder, folder, error)) {
    take(record_folder);
  }
}

void FolderLock::take(const std::filesystem::path& folder) {
  const int fd = ::open((folder / lock_file_name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  fds_.push_back(fd);
  // The lock goes with the process: a killed app leaves no stale lock behind.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) claim_ = FolderClaim::InUse;
    break;
  }
}

FolderLock::~FolderLock() {
  for (const int fd : fds_) ::close(fd);
}

}  // namespace armcoach
