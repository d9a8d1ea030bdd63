// The app's storage as one folder of the file system; a file is replaced atomically, never torn.
#pragma once

#include <filesystem>

#include "runtime/ports/storage.h"

namespace armcoach {

class DirectoryStorage : public Storage {
 public:
  // Creates the folder when it is missing.
  explicit DirectoryStorage(std::filesystem::path folder);

  FileProbe probe(std::string_view name) override;
  std::optional<std::string> read(std::string_view name) override;
  bool replace(std::string_view name, std::string_view contents) override;
  bool remove(std::string_view name) override;

 private:
  [[nodiscard]] std::filesystem::path path_of(std::string_view name) const { return folder_ / name; }

  std::filesystem::path folder_;
};

// The whole of a file, or nothing when it cannot be opened or read to its end.
std::optional<std::string> file_contents(const std::filesystem::path& path);

}  // namespace armcoach
