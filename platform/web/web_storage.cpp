/*
 * Serves the app's files from a map in memory and hands each change to persist_. load only fills
 * the map and raises the version counter, so it has to run for all stored files before the first
 * change.
 */
#include "platform/web/web_storage.h"

#include <algorithm>

namespace armcoach {

void WebStorage::load(std::string name, std::string contents, std::uint64_t version) {
  // The counter is shared by all files: after loading versions 4 and 7, the next change gets 8,
  // whichever file it touches.
  last_version_ = std::max(last_version_, version);
  files_[std::move(name)] = {std::move(contents), version};
}

FileProbe WebStorage::probe(std::string_view name) {
  const auto it = files_.find(name);
  if (it == files_.end()) return {FileState::Missing, {}};
  // The version stands where a file system keeps the time of the last change.
  return {FileState::Present, {0, 0, it->second.contents.size(), static_cast<std::int64_t>(it->second.version)}};
}

std::optional<std::string> WebStorage::read(std::string_view name) {
  const auto it = files_.find(name);
  if (it == files_.end()) return std::nullopt;
  return it->second.contents;
}

FileNow WebStorage::replace(std::string_view name, std::string_view contents) {
  const auto it = files_.find(name);
  File& file = it != files_.end() ? it->second : files_[std::string(name)];
  file.contents = contents;
  file.version = ++last_version_;
  persist_({std::string(name), file.contents, file.version});
  // Speaks for the memory only; persist_ returns no result to pass on.
  return FileNow::AsAsked;
}

FileNow WebStorage::create(std::string_view name, std::string_view contents) {
  if (files_.find(name) != files_.end()) return FileNow::Unchanged;
  return replace(name, contents);
}

FileNow WebStorage::remove(std::string_view name) {
  const auto it = files_.find(name);
  if (it == files_.end()) return FileNow::AsAsked;
  files_.erase(it);
  // A removal uses up a version too: a file removed at 8 and made again gets 9, above its old one.
  persist_({std::string(name), std::nullopt, ++last_version_});
  return FileNow::AsAsked;
}

}  // namespace armcoach
