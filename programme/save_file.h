// savedata.ini, the user's whole history: its entries, their defaults, and accesses that never lose it.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programme/save_text.h"
#include "runtime/ports/clock.h"
#include "runtime/ports/log.h"
#include "runtime/ports/storage.h"

namespace armcoach {

inline constexpr std::string_view save_file_name = "savedata.ini";

// A numeric entry of section save1 and the value its readers get when it is missing.
struct Entry {
  std::string_view key;
  double fallback = 0;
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

// Beyond any record (a training day every day for 2,700 years): a Day above it is damage, not a history.
inline constexpr double most_days = 1'000'000;
// A record of 10,000 days takes about 30,000 lines; a file of many more is no record, and reading it would
// cost more time and memory than a phone gives the app.
inline constexpr std::size_t most_save_lines = 100'000;

// Whether what the app changed has reached the disk.
enum class SaveState {
  Saved,
  // A replacement failed; the changes stay in memory and are written with the next one.
  Pending,
  // The file cannot be read, so it is never replaced; the changes since are not saved.
  Refused,
};

// The number of training days completed before that day: "0" is the first. A number as the file holds it,
// so that a stored day count that is no whole number still names the keys its readers and writers agree on.
using DayIndex = double;

class SaveFile;
class SaveText;

// One opening of the file inside one handler; it closes when it goes out of scope.
class SaveAccess {
 public:
  ~SaveAccess();
  SaveAccess(const SaveAccess&) = delete;
  SaveAccess& operator=(const SaveAccess&) = delete;
  SaveAccess(SaveAccess&&) = delete;
  SaveAccess& operator=(SaveAccess&&) = delete;

  [[nodiscard]] double read(const Entry& entry) const { return read(entry, entry.fallback); }
  [[nodiscard]] double read(const Entry& entry, double fallback) const;
  void write(const Entry& entry, double value);

  [[nodiscard]] std::string logged_date(DayIndex day) const;
  [[nodiscard]] double logged_total(DayIndex day) const;
  // The repetitions logged for a day; empty where the log holds no number for it.
  [[nodiscard]] std::optional<double> logged_repetitions(DayIndex day) const;
  // Every day index the log holds a date or repetitions for, in ascending order, whatever `Day` says.
  [[nodiscard]] std::vector<DayIndex> logged_days() const;
  void log_date(DayIndex day, std::string_view date);
  void log_total(DayIndex day, double total);

 private:
  friend class SaveFile;
  explicit SaveAccess(SaveFile& file) : file_(file) {}
  SaveFile& file_;
};

// The writes of every access reach the disk together, as one atomic replacement, when `flush` runs: the app
// calls it when the outermost event handler returns, so a crash leaves the file as it was before that handler
// or after it. Until then every access sees the writes made before it.
class SaveFile {
 public:
  // `clock` names the copy of a damaged file in local time.
  SaveFile(Storage& storage, Log& log, Clock& clock);
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;
  SaveFile(SaveFile&&) = delete;
  SaveFile& operator=(SaveFile&&) = delete;

  // Accesses never nest: opening one while another is open throws std::logic_error.
  [[nodiscard]] SaveAccess open();
  // After a failed replacement the changes stay pending: the next change writes them with its own, and a
  // flush without one tries again once a second has passed, so a failing disk is not hammered.
  void flush();
  [[nodiscard]] SaveState state() const { return state_; }
  // Whether the last access found a file it could not read: no regular file, or too large for memory or for
  // a record. Its readers saw every default, which are no record of the user's.
  [[nodiscard]] bool unreadable() const;
  // Deletes the file and forgets the writes not yet flushed; the copies of damaged files stay.
  void remove();

 private:
  friend class SaveAccess;
  struct Document;
  void load();
  void close() { open_ = false; }
  // Copies a file that did not read whole beside it, once, before its first replacement.
  [[nodiscard]] bool keep_damaged_original();
  // Keeps the changes for the next try after a replacement that did not happen.
  void failed();
  [[nodiscard]] std::optional<std::string_view> value(std::string_view section, std::string_view key) const;
  [[nodiscard]] const SaveText& text() const;
  void set(std::string_view section, std::string_view key, std::string_view value);

  Storage& storage_;
  Log& log_;
  Clock& clock_;
  std::unique_ptr<Document> doc_;
  bool open_ = false;
  bool dirty_ = false;
  SaveState state_ = SaveState::Saved;
  // When a pending change may be tried again without a new one; empty when it may at once.
  std::optional<DateTime> retry_at_;
};

// A stored date-time as the clock takes it: its whole seconds, within the years a calendar shows (a damaged
// file can hold any number).
DateTime date_time_in(double number);

// A date as the log stores it: day/month/year, without leading zeros.
std::string date_text(CalendarDate date);
// The date in a text that date_text wrote; nothing for any other text, even one that names the same day
// another way, so whatever is shown in its place for a text that is no date_text is the text itself.
std::optional<CalendarDate> logged_date_in(std::string_view text);

// Whether a text is a save file that reads whole: at most `most_save_lines` lines, every one a section header,
// a `key = value` line under a header, a comment or blank; no NUL; UTF-8 (a byte order mark and CRLF line ends
// are fine); no key given twice; every value the app reads as a number a number; and no value the app could
// never have written: a Day that is no whole number from 0 to `most_days` or is below the days the log holds,
// a Total below zero. `problem` says for a user what is wrong when it is not.
struct SaveTextCheck {
  bool whole = false;
  TextProblem problem;
};
SaveTextCheck check_save_text(std::string_view text);

}  // namespace armcoach
