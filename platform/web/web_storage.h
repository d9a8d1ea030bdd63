// The app's files in the browser. IndexedDB keeps them, but it answers only later, so the page reads
// every file into memory before the app starts; from then on this memory is the file as the app sees it
// (one tab owns the record, so nothing else changes it), and each replacement or removal is handed on to
// the database as one write of its own. A file's stamp is its version, counted up by every replacement.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/ports/storage.h"

namespace armcoach {

// What the database is asked to do with one file: keep these bytes under this version, or (no bytes)
// delete it.
struct StoredFile {
  std::string name;
  std::optional<std::string> contents;
  std::uint64_t version = 0;
  friend bool operator==(const StoredFile&, const StoredFile&) = default;
};
using PersistFile = std::function<void(const StoredFile&)>;

class WebStorage final : public Storage {
 public:
  explicit WebStorage(PersistFile persist) : persist_(std::move(persist)) {}

  // A file as the database held it at start.
  void load(std::string name, std::string contents, std::uint64_t version);

  FileProbe probe(std::string_view name) override;
  std::optional<std::string> read(std::string_view name) override;
  [[nodiscard]] FileNow replace(std::string_view name, std::string_view contents) override;
  [[nodiscard]] FileNow create(std::string_view name, std::string_view contents) override;
  [[nodiscard]] FileNow remove(std::string_view name) override;
  // One tab owns the record, and a restore starts the app anew.
  [[nodiscard]] OtherWriters other_writers() const override { return OtherWriters::None; }

 private:
  struct File {
    std::string contents;
    std::uint64_t version = 0;
  };

  PersistFile persist_;
  std::map<std::string, File, std::less<>> files_;
  std::uint64_t last_version_ = 0;
};

}  // namespace armcoach
