// One app at a time on a data folder: an exclusive lock on a file in it, held while the lock object lives.
#pragma once

#include <filesystem>
#include <string_view>

namespace armcoach {

inline constexpr std::string_view lock_file_name = ".armcoach-lock";

enum class FolderClaim { Owned, InUse };

class FolderLock {
 public:
  // Creates the folder when it is missing. A folder where no lock file can be made (read-only) counts as
  // owned: no write of this app can land there, so none can be lost.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  FolderLock(FolderLock&&) = delete;
  FolderLock& operator=(FolderLock&&) = delete;

  [[nodiscard]] FolderClaim claim() const { return claim_; }

 private:
  int fd_ = -1;
  FolderClaim claim_ = FolderClaim::Owned;
};

}  // namespace armcoach
