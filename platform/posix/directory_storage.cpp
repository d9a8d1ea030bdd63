#include "platform/posix/directory_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <system_error>

namespace armcoach {

namespace {

// Closes a descriptor however the function that opened it returns.
class Descriptor {
 public:
  Descriptor(int fd, FileSystemCalls& calls) : fd_(fd), calls_(calls) {}
  ~Descriptor() {
    if (fd_ >= 0) calls_.close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&&) = delete;
  Descriptor& operator=(Descriptor&&) = delete;

  [[nodiscard]] int get() const { return fd_; }
  // Reports a failed close: for a file just written, that is a failed write.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return calls_.close(fd) == 0;
  }

 private:
  int fd_;
  FileSystemCalls& calls_;
};

bool write_all(FileSystemCalls& calls, int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = calls.write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void remove_temporaries(const std::filesystem::path& folder, const std::string& prefix) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && it->is_regular_file(error)) std::filesystem::remove(it->path(), error);
  }
}

}  // namespace

// The file a path names once every symbolic link on its last part is followed; a link to nothing yet names
// the file that a write would create.
std::filesystem::path link_target(std::filesystem::path path) {
  constexpr int most_links = 40;  // as the system gives up on a loop
  for (int i = 0; i < most_links; ++i) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
    const std::filesystem::path next = std::filesystem::read_symlink(path, error);
    if (error) return path;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path;
}

DirectoryStorage::DirectoryStorage(std::filesystem::path folder, FileSystemCalls& calls)
    : folder_(std::move(folder)), calls_(calls) {
  // signal fails only for a number that names no signal.
  static_cast<void>(std::signal(SIGXFSZ, SIG_IGN));
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
}

void DirectoryStorage::remove_leftovers(std::string_view record) {
  remove_temporaries(folder_, std::string(temporary_prefix));
  // A replacement through a link writes its temporary beside the file the link points to; there, other files'
  // temporaries may be other programs' replacements in flight.
  const std::filesystem::path target = link_target(path_of(record));
  if (target == path_of(record)) return;
  remove_temporaries(target.parent_path(), std::string(temporary_prefix) + target.filename().string() + "-");
}

FileProbe DirectoryStorage::probe(std::string_view name) {
  struct stat st {};
  if (::stat(path_of(name).c_str(), &st) != 0) {
    return {errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable, {}};
  }
  const FileStamp stamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                        static_cast<std::uint64_t>(st.st_size),
                        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
  return {S_ISREG(st.st_mode) ? FileState::Present : FileState::Unreadable, stamp};
}

std::optional<std::string> DirectoryStorage::read(std::string_view name) { return file_contents(path_of(name)); }

bool DirectoryStorage::write_and_close(int fd, std::string_view contents) {
  Descriptor file(fd, calls_);
  return write_all(calls_, file.get(), contents) && calls_.fsync(file.get()) == 0 && file.close();
}

void DirectoryStorage::sync_folder(const std::filesystem::path& folder) {
  // A new name lasts only once the folder that holds it is on disk.
  Descriptor dir(calls_.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0), calls_);
  if (dir.get() >= 0) calls_.fsync(dir.get());
}

FileNow DirectoryStorage::replace(std::string_view name, std::string_view contents) {
  const std::filesystem::path target = link_target(path_of(name));
  const std::filesystem::path folder = target.parent_path();
  std::string temporary = (folder / (std::string(temporary_prefix) + target.filename().string() + "-XXXXXX")).string();
  const int fd = calls_.mkstemp(temporary.data());
  if (fd < 0) return FileNow::Unchanged;
  struct stat old {};
  const bool mode_kept = ::stat(target.c_str(), &old) != 0 || calls_.fchmod(fd, old.st_mode & 07777) == 0;
  const bool written = write_and_close(fd, contents) && mode_kept;
  if (!written || calls_.rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return FileNow::Unchanged;
  }
  sync_folder(folder);
  return FileNow::AsAsked;
}

FileNow DirectoryStorage::create(std::string_view name, std::string_view contents) {
  const std::filesystem::path path = path_of(name);
  const int fd = calls_.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return FileNow::Unchanged;
  if (!write_and_close(fd, contents)) {
    ::unlink(path.c_str());
    return FileNow::Unchanged;
  }
  sync_folder(folder_);
  return FileNow::AsAsked;
}

FileNow DirectoryStorage::remove(std::string_view name) {
  return ::unlink(path_of(name).c_str()) == 0 || errno == ENOENT ? FileNow::AsAsked : FileNow::Unchanged;
}

std::optional<std::string> file_contents(const std::filesystem::path& path) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer that never comes.
  const int opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  Descriptor fd(opened, system_calls());
  if (fd.get() < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string text;
  text.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace armcoach
