#include "platform/posix/record_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <variant>

#include "platform/posix/app_files.h"
#include "platform/posix/directory_storage.h"
#include "programme/save_file.h"
#include "record/backup.h"
#include "record/calendar_file.h"
#include "record/csv_export.h"
#include "record/history.h"
#include "record/iso_day.h"
#include "record/kept_reminders.h"
#include "record/progress_chart.h"
#include "record/restore.h"
#include "runtime/ports/log.h"

namespace armcoach {

namespace {

// The debug lines of the save file's reader, for a run that has no app to log them.
class StreamLog final : public Log {
 public:
  StreamLog(std::string_view program, std::ostream& err) : program_(program), err_(err) {}
  void line(std::string_view text) override { err_ << program_ << ": " << text << '\n'; }

 private:
  std::string_view program_;
  std::ostream& err_;
};

// A file the user chose, read only when it is a regular file whose size a restore can take. It is opened
// without blocking, so that a FIFO or a device named by mistake cannot hang the program.
std::variant<std::string, Refusal> chosen_text(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Refusal{"The file cannot be opened."};
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(::fdopen(fd, "rb"), &std::fclose);
  if (!file) {
    ::close(fd);
    return Refusal{"The file cannot be opened."};
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return Refusal{"It is not a file that can be read."};
  if (auto too_large = check_restore_size(static_cast<std::uint64_t>(st.st_size))) return *std::move(too_large);
  std::string text;
  std::array<char, 65536> buffer{};
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), file.get())) {
    text.append(buffer.data(), n);
    // A file that grows while it is read is judged by what it has become.
    if (auto too_large = check_restore_size(text.size())) return *std::move(too_large);
  }
  if (std::ferror(file.get()) != 0) return Refusal{"The file cannot be read."};
  return text;
}

// Writes a whole file by atomic replacement, so that a file of the same name is never left torn. The folder's
// leftover temporaries stay: they may be another program's replacements in flight.
bool write_whole(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code error;
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  if (!std::filesystem::is_directory(folder, error) || path.filename().empty()) return false;
  return DirectoryStorage(folder).replace(path.filename().string(), bytes) == FileNow::AsAsked;
}

// A backup named by a path that is not there yet and ends in `/`, or whose last part has no extension
// (`~/backups`), goes into a folder of that name, made once the record is known to be readable; an existing
// file keeps being a file, whatever its name. The folder to make, if any.
std::optional<std::filesystem::path> new_backup_folder(const std::filesystem::path& named) {
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(named, error))) return std::nullopt;
  if (named.has_filename() && named.filename().has_extension()) return std::nullopt;
  return named;
}

bool make_folder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return !error;
}

// The reminder's local day and time as the user reads them: 2027-01-02 21:30.
std::string calendar_day(const Clock& clock, DateTime t) {
  const TimeOfDay time = clock.time_of_day(t);
  std::array<char, 8> hour_minute{};
  static_cast<void>(std::snprintf(hour_minute.data(), hour_minute.size(), "%02d:%02d", time.hour, time.minute));
  return iso_day(clock.date_of(t)) + " " + hour_minute.data();
}

// What a request that failed says, in the user's language.
struct Failed {
  std::string line;
};

// What a request that ran says, or why it failed, in the language of `words`.
std::variant<std::string, Failed> run_one(const RecordRequest& request, DirectoryStorage& data, Clock& clock,
                                          const Messages& words, Log& log) {
  const CalendarDate today = clock.date_of(clock.now());
  const std::string file = request.file.string();
  const auto said = [&words](std::string_view english, std::initializer_list<Filling> values = {}) {
    return filled(words.text(english), values);
  };
  const auto failed = [&words](const Refusal& refused) { return Failed{said_in(refused, words)}; };
  const auto not_written = [&said](const std::string& name) {
    return Failed{said("{file} cannot be written.", {{"file", name}})};
  };
  switch (request.action) {
    case RecordAction::Backup: {
      const std::optional<std::filesystem::path> folder_to_make = new_backup_folder(request.file);
      std::error_code error;
      const std::filesystem::path target = folder_to_make || std::filesystem::is_directory(request.file, error)
                                               ? request.file / backup_name(today)
                                               : request.file;
      if (auto refused = lands_on_record(target, data.folder())) return Failed{said(*refused)};
      auto backup = back_up(data, today);
      if (auto* refused = std::get_if<Refusal>(&backup)) return failed(*refused);
      if (folder_to_make && !make_folder(*folder_to_make)) return Failed{said("The folder cannot be made.")};
      if (!write_whole(target, std::get<Backup>(backup).bytes)) return not_written(target.string());
      return said("Backed up the record to {file}.", {{"file", target.string()}});
    }
    case RecordAction::Restore: {
      auto text = chosen_text(request.file);
      if (auto* refused = std::get_if<Refusal>(&text)) return failed(*refused);
      auto restored = restore(data, std::get<std::string>(text), today);
      if (auto* refused = std::get_if<Refusal>(&restored)) return failed(*refused);
      const auto& kept = std::get<Restored>(restored).kept_as;
      if (!kept) return said("Restored the record from {file}.", {{"file", file}});
      return said("Restored the record from {file}; the one it replaced is kept in the data folder as {kept}.",
                  {{"file", file}, {"kept", *kept}});
    }
    case RecordAction::ExportCsv:
    case RecordAction::Chart: {
      if (auto refused = lands_on_record(request.file, data.folder())) return Failed{said(*refused)};
      if (auto refused = unreadable_record(data)) return failed(*refused);
      SaveFile save(data, log, clock);
      const History history = read_history(save);
      // Defaults read from a record too large to read are no record: written, they would replace an export.
      if (save.unreadable()) return Failed{said(unreadable_record_sentence)};
      const bool csv = request.action == RecordAction::ExportCsv;
      if (!write_whole(request.file, csv ? csv_of(history) : chart_svg(history, words))) return not_written(file);
      const std::size_t days = history.days.size();
      const std::string_view line = csv ? words.count("Exported {days} logged day to {file}.",
                                                      "Exported {days} logged days to {file}.", days)
                                        : words.count("Drew the chart of {days} logged day to {file}.",
                                                      "Drew the chart of {days} logged days to {file}.", days);
      return filled(line, {{"days", std::to_string(days)}, {"file", file}});
    }
    case RecordAction::Calendar: {
      if (auto refused = lands_on_record(request.file, data.folder())) return Failed{said(*refused)};
      const auto kept = data.read(reminders_file);
      const auto reminder = newest_ahead(kept ? read_kept_reminders(*kept) : std::vector<KeptReminder>{}, clock.now());
      if (!reminder) {
        return Failed{said("No reminder ahead is kept in the data folder; the end of a training day sets one.")};
      }
      if (!write_whole(request.file, calendar_text(*reminder, clock.now()))) return not_written(file);
      return said("Wrote the reminder of {day} to {file}.", {{"day", calendar_day(clock, reminder->at)}, {"file", file}});
    }
  }
  return Failed{"Nothing was asked."};
}

}  // namespace

int run_record_requests(const std::vector<RecordRequest>& requests, DirectoryStorage& data, Clock& clock,
                        const Messages& words, std::string_view program, std::ostream& out, std::ostream& err) {
  StreamLog log(program, err);
  for (const RecordRequest& request : requests) {
    std::variant<std::string, Failed> done = Failed{};
    try {
      done = run_one(request, data, clock, words, log);
    } catch (const std::bad_alloc&) {
      done = Failed{std::string(words.text(out_of_memory_sentence))};
    }
    if (const auto* failed = std::get_if<Failed>(&done)) {
      err << program << ": " << request.file.string() << ": " << failed->line << '\n';
      return 1;
    }
    out << std::get<std::string>(done) << '\n';
  }
  return 0;
}

void keep_given_switches(const GivenSwitches& given, DirectoryStorage& data, Clock& clock, std::string_view program,
                         std::ostream& err) {
  StreamLog log(program, err);
  PreferencesFile(data, log, clock).choose(given);
}

}  // namespace armcoach
