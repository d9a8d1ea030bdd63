// libFuzzer target: savedata.ini as any bytes at all. The app reads it and a training day's writes go through
// one flush; what replaces the file must read whole and hold those writes, and a file that did not read
// whole must be kept beside it byte for byte. The same bytes as a file chosen for a restore: what restore takes
// reads whole and unchanged, and what it refuses changes nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "programme/save_file.h"
#include "record/restore.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace armcoach;
using namespace armcoach::fuzzing;

void restore_takes_only_whole_records(const std::string& chosen, Log& log, Clock& clock) {
  MemoryStorage storage;
  const std::string current = "[save1]\nDay = 1\nTotal = 31\n[Dailytotal]\n0 = 31\n";
  storage.files[std::string(save_file_name)] = current;
  const auto result = restore(storage, chosen, {5, 3, 2026});
  if (std::holds_alternative<Refusal>(result)) {
    require(!std::get<Refusal>(result).sentence.empty());
    require(storage.files.size() == 1 && storage.files.begin()->second == current);
    return;
  }
  require(check_save_text(chosen).whole);
  require(storage.files.at(std::string(save_file_name)) == chosen);
  require(storage.files.at("savedata.ini.before-restore-2026-03-05") == current);
  // What was restored reads whole: the app keeps no damaged copy of it, and a read changes nothing.
  SaveFile file(storage, log, clock);
  {
    SaveAccess access = file.open();
    access.write(save::Total, access.read(save::Total));
  }
  file.flush();
  require(storage.files.size() == 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string original(reinterpret_cast<const char*>(data), size);
  Quiet log;
  StillClock clock;
  restore_takes_only_whole_records(original, log, clock);
  // A file of more lines than any record is never read, so never replaced: there is no day to play on it.
  if (static_cast<std::size_t>(std::count(original.begin(), original.end(), '\n')) >= most_save_lines) return 0;
  MemoryStorage storage;
  storage.files[std::string(save_file_name)] = original;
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
  // Only a day past the highest Day there may be makes a file the reader calls impossible, and reads back
  // as the day after the log.
  if (day + 1 > most_days) return 0;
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
