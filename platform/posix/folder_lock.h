// One app at a time on a record: an exclusive lock on a file in its data folder, and in the folder of the file
// its savedata.ini resolves to, held while the lock object lives.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace armcoach {

inline constexpr std::string_view lock_file_name = ".armcoach-lock";

enum class FolderClaim { Owned, InUse };

class FolderLock {
 public:
  // Creates the folder when it is missing. Two data folders whose savedata.ini links to one file are one
  // record, so the lock is taken where that file lives as well. A folder where no lock file can be made
  // (read-only) counts as owned: no write of this app can land there, so none can be lost.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  FolderLock(FolderLock&&) = delete;
  FolderLock& operator=(FolderLock&&) = delete;

  [[nodiscard]] FolderClaim claim() const { return claim_; }

 private:
  void take(const std::filesystem::path& folder);

  std::vector<int> fds_;
  FolderClaim claim_ = FolderClaim::Owned;
};

}  // namespace armcoach
