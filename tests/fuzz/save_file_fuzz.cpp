// libFuzzer target: savedata.ini as any bytes at all. The app reads it and a training day's writes go through
// one flush; what replaces the file must read whole and hold those writes, and a file that did not read
// whole must be kept beside it byte for byte.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "programme/save_file.h"

namespace {

using namespace armcoach;

class MemoryStorage final : public Storage {
 public:
  FileProbe probe(std::string_view name) override {
    const auto it = files.find(std::string(name));
    if (it == files.end()) return {};
    return {FileState::Present, {0, ++version, it->second.size(), 0}};
  }
  std::optional<std::string> read(std::string_view name) override {
    const auto it = files.find(std::string(name));
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool replace(std::string_view name, std::string_view contents) override {
    files[std::string(name)] = contents;
    return true;
  }
  bool create(std::string_view name, std::string_view contents) override {
    return files.emplace(std::string(name), contents).second;
  }
  bool remove(std::string_view name) override { return files.erase(std::string(name)), true; }

  std::map<std::string, std::string> files;
  std::uint64_t version = 0;
};

class Quiet final : public Log {
 public:
  void line(std::string_view /*text*/) override {}
};

class StillClock final : public Clock {
 public:
  DateTime now() override { return 1772701200; }
  [[nodiscard]] CalendarDate date_of(DateTime /*t*/) const override { return {5, 3, 2026}; }
  [[nodiscard]] TimeOfDay time_of_day(DateTime /*t*/) const override { return {9, 0, 0}; }
  [[nodiscard]] DateTime add_days(DateTime t, int days) const override { return t + std::int64_t{days} * 86400; }
};

void require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string original(reinterpret_cast<const char*>(data), size);
  MemoryStorage storage;
  storage.files[std::string(save_file_name)] = original;
  Quiet log;
  StillClock clock;
  double total = 0;
  double day = 0;
  {
    SaveFile file(storage, log, clock);
    {
      SaveAccess access = file.open();
      for (const Entry* entry : save::numbers) (void)access.read(*entry);
      day = access.read(save::Day);
      for (int d = 0; d < 3; ++d) (void)access.logged_date(d), (void)access.logged_total(d);
      total = access.read(save::Total) + 31;
      access.write(save::Total, total);
      access.write(save::Day, day + 1);
      access.log_date(0, "5/3/2026");
      access.log_total(0, 31);
    }
    file.flush();
  }
  const std::string written = storage.files.at(std::string(save_file_name));
  require(check_save_text(written).whole);
  const bool whole = check_save_text(original).whole;
  const auto copy = storage.files.find("savedata.ini.damaged-20260305-090000");
  require(whole == (copy == storage.files.end()));
  require(whole || copy->second == original);

  SaveFile again(storage, log, clock);
  const SaveAccess access = again.open();
  require(access.read(save::Total) == total);
  require(access.read(save::Day) == day + 1);
  require(access.logged_date(0) == "5/3/2026");
  require(access.logged_total(0) == 31);
  return 0;
}
