#include "programme/save_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "programme/damaged_copy.h"
#include "programme/number_text.h"
#include "programme/save_text.h"

namespace armcoach {

namespace {

std::string key_of(DayIndex day) { return number_text(day); }

// The day index a key names, when it is one as the writer forms it: plain digits, no sign, no leading zero,
// small enough to be told from its neighbours.
std::optional<DayIndex> day_of(std::string_view key) {
  constexpr DayIndex largest_exact = 9007199254740992;  // 2^53
  if (key.empty() || (key.size() > 1 && key.front() == '0')) return std::nullopt;
  if (!std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  // Fifteen digits are below 2^53, so every day a log can hold is read here, one digit at a time.
  constexpr std::size_t exact_digits = 15;
  if (key.size() <= exact_digits) {
    std::uint64_t day = 0;
    for (const char c : key) day = day * 10 + static_cast<std::uint64_t>(c - '0');
    return static_cast<DayIndex>(day);
  }
  const std::optional<double> day = parse_number(key);
  if (!day || *day > largest_exact) return std::nullopt;
  return day;
}

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// The keys whose values the app reads as numbers: the fixed keys of save1 and every day's total.
bool is_numeric(std::string_view section, std::string_view key) {
  if (same_name(section, save::Dailytotal)) return true;
  if (!same_name(section, save::section)) return false;
  return std::any_of(save::numbers.begin(), save::numbers.end(),
                     [key](const Entry* entry) { return same_name(key, entry->key); });
}

double number_or(std::optional<std::string_view> text, double fallback) {
  if (!text) return fallback;
  return parse_number(*text).value_or(fallback);
}

std::vector<DayIndex> days_logged(const SaveText& text) {
  // Each section's keys come in the order of the file, which the app writes day by day: merging the two is
  // then linear, and sorting is left to a file that was put in another order.
  const auto days_of = [&text](std::string_view section) {
    std::vector<DayIndex> days;
    text.each_setting(section, [&days](std::string_view key, std::string_view /*value*/) {
      if (const auto day = day_of(key)) days.push_back(*day);
    });
    if (!std::is_sorted(days.begin(), days.end())) std::sort(days.begin(), days.end());
    return days;
  };
  const std::vector<DayIndex> dated = days_of(save::Date);
  const std::vector<DayIndex> totalled = days_of(save::Dailytotal);
  std::vector<DayIndex> days;
  days.reserve(dated.size() + totalled.size());
  std::merge(dated.begin(), dated.end(), totalled.begin(), totalled.end(), std::back_inserter(days));
  days.erase(std::unique(days.begin(), days.end()), days.end());
  return days;
}

std::optional<double> number_in(const SaveText& text, const Entry& entry) {
  const std::optional<std::string_view> value = text.value(save::section, entry.key);
  return value ? parse_number(*value) : std::nullopt;
}

// Values the app could never have written, and what the careful reading takes instead: a Day after the highest
// day logged, so that no new day is logged over an old one, and for a Total below zero the log's own sum.
struct Impossible {
  TextProblem problem;
  std::optional<double> day;
  std::optional<double> total;
};

Impossible impossible_values(const SaveText& text) {
  Impossible found;
  // A day index past any record says nothing of where the log goes on, and the Day after it would be no Day.
  const auto logged = [](std::string_view key) {
    const std::optional<DayIndex> day = day_of(key);
    return day && *day < most_days ? day : std::nullopt;
  };
  double after_log = 0;
  const auto note_day = [&](std::string_view key, std::string_view /*value*/) {
    if (const auto day = logged(key)) after_log = std::max(after_log, *day + 1);
  };
  text.each_setting(save::Date, note_day);
  text.each_setting(save::Dailytotal, note_day);
  const double day = number_in(text, save::Day).value_or(save::Day.fallback);
  const bool whole_in_range = day >= 0 && day <= most_days && std::trunc(day) == day;
  if (!whole_in_range) {
    found.problem.pattern = "Day, the number of training days, is not a whole number from 0 to 1000000.";
  } else if (day < after_log) {
    found.problem.pattern = "Day, the number of training days, is below the days the log holds.";
  }
  if (!found.problem.empty()) found.day = std::max(after_log, whole_in_range ? day : 0);
  if (const auto total = number_in(text, save::Total); total && *total < 0) {
    if (found.problem.empty()) found.problem.pattern = "Total, the repetitions of every day, is below zero.";
    double sum = 0;
    text.each_setting(save::Dailytotal, [&](std::string_view key, std::string_view reps) {
      if (logged(key)) sum += std::max(0.0, parse_number(reps).value_or(0));
    });
    found.total = sum;
  }
  return found;
}

std::size_t line_count(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
         (text.empty() || text.back() == '\n' ? 0 : 1);
}

const TextProblem too_many_lines{"The file holds more than {lines} line, far more than any armcoach record.",
                                 "The file holds more than {lines} lines, far more than any armcoach record.",
                                 most_save_lines, {}};

}  // namespace

// The parsed file and the version of the file it was parsed from, kept between accesses so that a read-only
// access costs one look at the file's stamp.
struct SaveFile::Document {
  SaveText text;
  FileState state = FileState::Missing;
  FileStamp stamp;
  bool parsed = false;
  // The bytes of a file that did not read whole, until they are kept beside it.
  std::optional<std::string> damaged;
  // The version of the file last kept, so that a replacement that failed after the copy makes no second one.
  std::optional<FileStamp> kept;
};

DateTime date_time_in(double number) {
  // About 31,000 years either side of 1970.
  constexpr double widest = 1e12;
  return static_cast<DateTime>(std::clamp(number, -widest, widest));
}

std::string date_text(CalendarDate date) {
  return std::to_string(date.day) + "/" + std::to_string(date.month) + "/" + std::to_string(date.year);
}

std::optional<CalendarDate> logged_date_in(std::string_view text) {
  CalendarDate date;
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (int* part : {&date.day, &date.month, &date.year}) {
    if (part != &date.day) {
      if (at == end || *at != '/') return std::nullopt;
      ++at;
    }
    const auto [next, error] = std::from_chars(at, end, *part);
    if (error != std::errc{}) return std::nullopt;
    at = next;
  }
  if (at != end || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return std::nullopt;
  if (date_text(date) != text) return std::nullopt;
  return date;
}

SaveTextCheck check_save_text(std::string_view text) {
  if (line_count(text) > most_save_lines) return {false, too_many_lines};
  const SaveText read(text, is_numeric, save::section);
  TextProblem problem = read.problem().empty() ? impossible_values(read).problem : read.problem();
  return {problem.empty(), std::move(problem)};
}

SaveFile::SaveFile(Storage& storage, Log& log, Clock& clock)
    : storage_(storage), log_(log), clock_(clock), doc_(std::make_unique<Document>()) {}

SaveFile::~SaveFile() = default;

SaveAccess SaveFile::open() {
  // A nested access would read and write what the outer one is in the middle of changing.
  if (open_) throw std::logic_error("save file accesses never nest");
  open_ = true;
  // Writes not yet flushed, or not yet written, are the newest state; the file on disk is older.
  if (!dirty_) load();
  return SaveAccess(*this);
}

void SaveFile::load() {
  const FileProbe probe = storage_.probe(save_file_name);
  Document& doc = *doc_;
  if (doc.parsed && probe.state == doc.state && probe.stamp == doc.stamp) return;
  doc.text = SaveText();
  doc.damaged.reset();
  doc.state = probe.state;
  doc.stamp = probe.stamp;
  doc.parsed = true;
  if (probe.state != FileState::Present) return;
  try {
    std::optional<std::string> bytes = storage_.read(save_file_name);
    if (!bytes) {
      doc.state = FileState::Unreadable;
      return;
    }
    if (line_count(*bytes) > most_save_lines) {
      doc.state = FileState::Unreadable;
      log_.line("savedata.ini is left as it is: " + too_many_lines.english());
      return;
    }
    doc.text = SaveText(*bytes, is_numeric, save::section);
    const Impossible impossible = impossible_values(doc.text);
    if (impossible.day) doc.text.set(save::section, save::Day.key, number_text(*impossible.day));
    if (impossible.total) doc.text.set(save::section, save::Total.key, number_text(*impossible.total));
    const TextProblem& problem = doc.text.problem().empty() ? impossible.problem : doc.text.problem();
    if (problem.empty()) return;
    log_.line("savedata.ini did not read whole: " + problem.english() +
              " The app goes on with what it could read, and keeps the file as it is before changing it.");
    if (doc.kept != probe.stamp) doc.damaged = std::move(*bytes);
  } catch (const std::bad_alloc&) {
    // Taking what fits in memory for the whole history would replace it with a part of it.
    doc.text = SaveText();
    doc.damaged.reset();
    doc.state = FileState::Unreadable;
    log_.line("savedata.ini is too large to read into memory; it is left as it is");
  }
}

void SaveFile::flush() {
  if (!dirty_) return;
  if (retry_at_ && clock_.now() < *retry_at_) return;
  Document& doc = *doc_;
  if (doc.state == FileState::Unreadable) {
    // Writing now would replace a history we could not read with a nearly empty one.
    log_.line("savedata.ini cannot be read; this change was not saved");
    dirty_ = false;
    state_ = SaveState::Refused;
    doc.parsed = false;
    return;
  }
  if (doc.damaged && !keep_damaged_original()) return failed();
  if (storage_.replace(save_file_name, doc.text.text()) != FileNow::AsAsked) {
    log_.line("savedata.ini could not be written; it keeps its last saved contents, and the change is tried again");
    return failed();
  }
  dirty_ = false;
  state_ = SaveState::Saved;
  retry_at_.reset();
  doc.damaged.reset();
  const FileProbe probe = storage_.probe(save_file_name);
  doc.state = probe.state;
  doc.stamp = probe.stamp;
}

bool SaveFile::unreadable() const { return doc_->state == FileState::Unreadable; }

void SaveFile::failed() {
  // The changes stay in memory, newer than the file, until a replacement takes them.
  state_ = SaveState::Pending;
  retry_at_ = clock_.now() + 1;
}

bool SaveFile::keep_damaged_original() {
  if (const auto name = keep_damaged_copy(storage_, clock_, save_file_name, *doc_->damaged)) {
    doc_->kept = doc_->stamp;
    doc_->damaged.reset();
    log_.line("savedata.ini is kept as " + *name + " before it is first replaced");
    return true;
  }
  log_.line("savedata.ini did not read whole and could not be kept beside itself; the change waits until it can be");
  return false;
}

void SaveFile::remove() {
  if (open_) throw std::logic_error("the save file is deleted outside any access");
  dirty_ = false;
  retry_at_.reset();
  if (storage_.remove(save_file_name) != FileNow::AsAsked) log_.line("savedata.ini could not be deleted");
  state_ = SaveState::Saved;
  doc_->parsed = false;
}

std::optional<std::string_view> SaveFile::value(std::string_view section, std::string_view key) const {
  return doc_->text.value(section, key);
}

const SaveText& SaveFile::text() const { return doc_->text; }

void SaveFile::set(std::string_view section, std::string_view key, std::string_view value) {
  doc_->text.set(section, key, value);
  dirty_ = true;
  // A new change is worth a new try at once.
  retry_at_.reset();
}

SaveAccess::~SaveAccess() { file_.close(); }

double SaveAccess::read(const Entry& entry, double fallback) const {
  return number_or(file_.value(save::section, entry.key), fallback);
}

void SaveAccess::write(const Entry& entry, double value) { file_.set(save::section, entry.key, number_text(value)); }

std::string SaveAccess::logged_date(DayIndex day) const {
  if (day < 0) return std::string(save::no_date);
  const std::optional<std::string_view> text = file_.value(save::Date, key_of(day));
  return std::string(text.value_or(save::no_date));
}

double SaveAccess::logged_total(DayIndex day) const { return logged_repetitions(day).value_or(0); }

std::optional<double> SaveAccess::logged_repetitions(DayIndex day) const {
  if (day < 0) return std::nullopt;
  const std::optional<std::string_view> text = file_.value(save::Dailytotal, key_of(day));
  if (!text) return std::nullopt;
  return parse_number(*text);
}

std::vector<DayIndex> SaveAccess::logged_days() const { return days_logged(file_.text()); }

void SaveAccess::log_date(DayIndex day, std::string_view date) { file_.set(save::Date, key_of(day), date); }

void SaveAccess::log_total(DayIndex day, double total) {
  file_.set(save::Dailytotal, key_of(day), number_text(total));
}

}  // namespace armcoach
