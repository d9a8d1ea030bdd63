// The app's storage as one folder of the file system; a file is replaced atomically, never torn.
#pragma once

#include <filesystem>

#include "platform/posix/file_system_calls.h"
#include "runtime/ports/storage.h"

namespace armcoach {

// How the temporary file of a replacement begins: a name only this app makes, so that what a replacement cut
// short left behind can be told from the user's own files and removed.
inline constexpr std::string_view temporary_prefix = ".armcoach-replacing-";

class DirectoryStorage : public Storage {
 public:
  // Creates the folder when it is missing. A write past the process's file-size limit fails and is reported
  // instead of ending the process.
  explicit DirectoryStorage(std::filesystem::path folder, FileSystemCalls& calls = system_calls());

  // Removes what earlier replacements cut short left behind: the temporaries in the folder, and where `record`
  // is a link, those of the file it points to beside that file. Only the app that holds the lock on both
  // folders may: anyone else would remove a replacement in flight.
  void remove_leftovers(std::string_view record);

  // Anything but a regular file (a folder, a FIFO, a device) is unreadable.
  FileProbe probe(std::string_view name) override;
  std::optional<std::string> read(std::string_view name) override;
  // Keeps the old file's mode; where the name is a symbolic link, replaces the file it points to.
  [[nodiscard]] FileNow replace(std::string_view name, std::string_view contents) override;
  [[nodiscard]] FileNow create(std::string_view name, std::string_view contents) override;
  [[nodiscard]] FileNow remove(std::string_view name) override;

  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

 private:
  [[nodiscard]] std::filesystem::path path_of(std::string_view name) const { return folder_ / name; }
  // Whether `fd`, just created and written, is on disk; closes it either way.
  [[nodiscard]] bool write_and_close(int fd, std::string_view contents);
  void sync_folder(const std::filesystem::path& folder);

  std::filesystem::path folder_;
  FileSystemCalls& calls_;
};

// The file a path names once every symbolic link on its last part is followed; a link to nothing yet names
// the file that a write would create.
std::filesystem::path link_target(std::filesystem::path path);

// The whole of a regular file, or nothing when it cannot be opened or read to its end or is no regular file.
std::optional<std::string> file_contents(const std::filesystem::path& path);

}  // namespace armcoach
