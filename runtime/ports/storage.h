// The app's own storage folder, as whole files: the save file's layer builds its guarantees on this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace armcoach {

// What tells one version of a file from another without reading it.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;
  friend constexpr bool operator==(const FileStamp&, const FileStamp&) = default;
};

enum class FileState { Missing, Present, Unreadable };

// Whether anything but this app may change its files while it runs. A screen that shows a file as it stands
// reads it again on every frame only where something may.
enum class OtherWriters { Possible, None };

// What a change of a file left: the file as the call asked, or as the call found it (it did not happen).
enum class FileNow { AsAsked, Unchanged };

struct FileProbe {
  FileState state = FileState::Missing;
  FileStamp stamp;
};

class Storage {
 public:
  virtual ~Storage() = default;
  virtual FileProbe probe(std::string_view name) = 0;
  // Empty when the file cannot be read.
  virtual std::optional<std::string> read(std::string_view name) = 0;
  // All or nothing: afterwards the file holds either its old or its new contents.
  [[nodiscard]] virtual FileNow replace(std::string_view name, std::string_view contents) = 0;
  // Writes a new file and flushes it to disk; Unchanged when a file of that name exists or the write fails.
  [[nodiscard]] virtual FileNow create(std::string_view name, std::string_view contents) = 0;
  // AsAsked when the file is gone afterwards (also when it never existed).
  [[nodiscard]] virtual FileNow remove(std::string_view name) = 0;
  [[nodiscard]] virtual OtherWriters other_writers() const { return OtherWriters::Possible; }
};

}  // namespace armcoach
