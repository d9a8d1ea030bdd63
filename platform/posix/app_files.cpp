#include "platform/posix/app_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <system_error>
#include <vector>

#include "app/preferences.h"
#include "platform/posix/directory_storage.h"
#include "programme/save_file.h"
#include "record/kept_reminders.h"
#include "training_day/day_snapshot.h"

namespace armcoach {

namespace {

// The path a write to `path` would change: every link followed, the last part too, even where it points to
// nothing yet.
std::filesystem::path written_path(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(link_target(absolute), error);
  return error ? absolute.lexically_normal() : resolved;
}

struct FileId {
  dev_t device;
  ino_t inode;
};

std::optional<FileId> file_id(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileId{st.st_dev, st.st_ino};
}

bool same_file(const std::optional<FileId>& a, const std::optional<FileId>& b) {
  return a && b && a->device == b->device && a->inode == b->inode;
}

bool names_an_app_file(const std::filesystem::path& output, const std::filesystem::path& data_dir) {
  const std::filesystem::path written = written_path(output);
  const std::filesystem::path record = written_path(data_dir / save_file_name);
  if (written == record) return true;
  const std::filesystem::path folder = written_path(data_dir);
  const std::string name = written.filename().string();
  if (written.parent_path() == folder && is_app_file_name(name)) return true;
  // Beside the file the record links to lie its lock and the temporaries of its replacements.
  if (written.parent_path() == record.parent_path() && name.starts_with(".armcoach-")) return true;
  // Another name of one of those files (a hard link, or a path through a folder that is a link twice over).
  const std::optional<FileId> target = file_id(written);
  if (!target) return false;
  if (same_file(target, file_id(record))) return true;
  std::error_code error;
  for (std::filesystem::directory_iterator it(data_dir, error), end; !error && it != end; it.increment(error)) {
    if (is_app_file_name(it->path().filename().string()) && same_file(target, file_id(it->path()))) return true;
  }
  return false;
}

}  // namespace

bool is_app_file_name(std::string_view name) {
  // Each file with the copies kept of it (savedata.ini.damaged-…, savedata.ini.before-restore-…).
  constexpr std::array<std::string_view, 4> own{save_file_name, preferences_file_name, reminders_file,
                                                day_snapshot_file};
  const auto is_or_copy = [name](std::string_view file) {
    return name == file || (name.starts_with(file) && name.substr(file.size()).starts_with('.'));
  };
  return std::any_of(own.begin(), own.end(), is_or_copy) || name.starts_with(".armcoach-");
}

std::optional<std::string> lands_on_record(const std::filesystem::path& output, const std::filesystem::path& data_dir) {
  if (!names_an_app_file(output, data_dir)) return std::nullopt;
  return "It is the record or a file the app keeps beside it in the data folder, so nothing was written.";
}

}  // namespace armcoach
