// savedata.ini, the user's whole history: its entries, their defaults, and accesses that never lose it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ports/clock.h"
#include "runtime/ports/log.h"
#include "runtime/ports/storage.h"

namespace armcoach {

inline constexpr std::string_view save_file_name = "savedata.ini";

// A numeric entry of section save1 and the value its readers get when it is missing.
struct Entry {
  std::string_view key;
  std::int64_t fallback = 0;
};

namespace save {
inline constexpr std::string_view section = "save1";
inline constexpr Entry Progress{"Progress", 111};
inline constexpr Entry Firsttime{"Firsttime", 1};
inline constexpr Entry Total{"Total", 0};
inline constexpr Entry Day{"Day", 0};
// Its reader passes the current date-time as the fallback.
inline constexpr Entry Nextworkout{"Nextworkout", 0};
inline constexpr std::array<const Entry*, 5> numbers{&Progress, &Firsttime, &Total, &Day, &Nextworkout};

// The day log, one entry of each section per training day, keyed by the day index.
inline constexpr std::string_view Date = "Date";
inline constexpr std::string_view Dailytotal = "Dailytotal";
inline constexpr std::string_view no_date = "None";
}  // namespace save

// The number of training days completed before that day: "0" is the first.
using DayIndex = std::int64_t;

class SaveFile;

// One opening of the file inside one handler; it closes when it goes out of scope.
class SaveAccess {
 public:
  ~SaveAccess();
  SaveAccess(const SaveAccess&) = delete;
  SaveAccess& operator=(const SaveAccess&) = delete;
  SaveAccess(SaveAccess&&) = delete;
  SaveAccess& operator=(SaveAccess&&) = delete;

  [[nodiscard]] std::int64_t read(const Entry& entry) const { return read(entry, entry.fallback); }
  [[nodiscard]] std::int64_t read(const Entry& entry, std::int64_t fallback) const;
  void write(const Entry& entry, std::int64_t value);

  [[nodiscard]] std::string logged_date(DayIndex day) const;
  [[nodiscard]] std::int64_t logged_total(DayIndex day) const;
  // The repetitions logged for a day; empty where the log holds no number for it.
  [[nodiscard]] std::optional<std::int64_t> logged_repetitions(DayIndex day) const;
  // Every day index the log holds a date or repetitions for, in ascending order, whatever `Day` says.
  [[nodiscard]] std::vector<DayIndex> logged_days() const;
  void log_date(DayIndex day, std::string_view date);
  void log_total(DayIndex day, std::int64_t total);

 private:
  friend class SaveFile;
  explicit SaveAccess(SaveFile& file) : file_(file) {}
  SaveFile& file_;
};

class SaveFile {
 public:
  SaveFile(Storage& storage, Log& log);
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;
  SaveFile(SaveFile&&) = delete;
  SaveFile& operator=(SaveFile&&) = delete;

  // Accesses never nest: only one is open at a time.
  [[nodiscard]] SaveAccess open();
  void remove();

 private:
  friend class SaveAccess;
  struct Document;
  void load();
  void close();
  [[nodiscard]] const char* value(std::string_view section, std::string_view key) const;
  [[nodiscard]] std::vector<std::string> keys(std::string_view section) const;
  void set(std::string_view section, std::string_view key, std::string_view value);

  Storage& storage_;
  Log& log_;
  std::unique_ptr<Document> doc_;
  bool open_ = false;
  bool dirty_ = false;
};

// A date as the log stores it and the record pages show it: day/month/year, without leading zeros.
std::string date_text(CalendarDate date);

// A stored text as a whole number; empty for anything else (words, fractions, out of range).
std::optional<std::int64_t> whole_number(std::string_view text);

// Whether a text is a save file that reads whole: every line a section header, a `key = value` line, a comment
// or blank; no NUL; UTF-8 (a byte order mark and CRLF line ends are fine); no key given twice; and every value
// the app reads as a number a number. `problem` says in one sentence for a user what is wrong when it is not.
struct SaveTextCheck {
  bool whole;
  std::string problem;
};
SaveTextCheck check_save_text(std::string_view text);

}  // namespace armcoach
