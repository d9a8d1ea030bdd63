#include "programme/save_file.h"

#include <SimpleIni.h>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "programme/save_text.h"

namespace armcoach {

namespace {

// Every whole number up to this size reads back exactly from a double, whatever wrote the file.
constexpr std::int64_t largest_exact = std::int64_t{1} << 53;

std::string key_of(DayIndex day) { return std::to_string(day); }

// The day index a key names, when it is one as the writer forms it: plain digits, no sign, no leading zero.
std::optional<DayIndex> day_of(std::string_view key) {
  if (key.empty() || (key.size() > 1 && key.front() == '0')) return std::nullopt;
  if (key.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  DayIndex day = 0;
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), day);
  if (error != std::errc{} || end != key.data() + key.size() || day > largest_exact) return std::nullopt;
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

}  // namespace

// The parsed file and the version of the file it was parsed from, kept between accesses so that
// a read-only access costs one look at the file's stamp.
struct SaveFile::Document {
  CSimpleIniA ini{false, false, false};
  FileState state = FileState::Missing;
  FileStamp stamp;
  bool parsed = false;
};

std::string date_text(CalendarDate date) {
  return std::to_string(date.day) + "/" + std::to_string(date.month) + "/" + std::to_string(date.year);
}

SaveTextCheck check_save_text(std::string_view text) {
  SaveText read(text, is_numeric);
  return {read.problem().empty(), read.problem()};
}

std::optional<std::int64_t> whole_number(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text.remove_prefix(first);
  text.remove_suffix(text.size() - text.find_last_not_of(" \t") - 1);
  const char* const first_char = text.data();
  const char* const last_char = text.data() + text.size();
  std::int64_t whole = 0;
  if (const auto [end, error] = std::from_chars(first_char, last_char, whole);
      error == std::errc{} && end == last_char) {
    if (whole > largest_exact || whole < -largest_exact) return std::nullopt;
    return whole;
  }
  // Other tools may write 7.0 or 1e3 for a whole number.
  double value = 0;
  const auto [end, error] = std::from_chars(first_char, last_char, value);
  if (error != std::errc{} || end != last_char) return std::nullopt;
  if (!std::isfinite(value) || std::trunc(value) != value || std::fabs(value) > static_cast<double>(largest_exact)) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(value);
}

SaveFile::SaveFile(Storage& storage, Log& log) : storage_(storage), log_(log), doc_(std::make_unique<Document>()) {}

SaveFile::~SaveFile() = default;

SaveAccess SaveFile::open() {
  assert(!open_ && "save file accesses never nest");
  open_ = true;
  dirty_ = false;
  load();
  return SaveAccess(*this);
}

void SaveFile::load() {
  const FileProbe probe = storage_.probe(save_file_name);
  Document& doc = *doc_;
  if (doc.parsed && probe.state == doc.state && probe.stamp == doc.stamp) return;
  doc.ini.Reset();
  doc.state = probe.state;
  doc.stamp = probe.stamp;
  doc.parsed = true;
  if (probe.state != FileState::Present) return;
  const std::optional<std::string> text = storage_.read(save_file_name);
  if (!text) {
    doc.state = FileState::Unreadable;
    return;
  }
  doc.ini.LoadData(text->data(), text->size());
}

void SaveFile::close() {
  open_ = false;
  if (!dirty_) return;
  Document& doc = *doc_;
  if (doc.state == FileState::Unreadable) {
    // Writing now would replace a history we could not read with a nearly empty one.
    log_.line("savedata.ini cannot be read; this change was not saved");
    doc.parsed = false;
    return;
  }
  std::string text;
  doc.ini.Save(text);
  if (!storage_.replace(save_file_name, text)) {
    log_.line("savedata.ini could not be written; it keeps its last saved contents");
    doc.parsed = false;  // what is in memory is no longer what is on disk
    return;
  }
  const FileProbe probe = storage_.probe(save_file_name);
  doc.state = probe.state;
  doc.stamp = probe.stamp;
}

void SaveFile::remove() {
  assert(!open_);
  if (!storage_.remove(save_file_name)) log_.line("savedata.ini could not be deleted");
  doc_->parsed = false;
}

const char* SaveFile::value(std::string_view section, std::string_view key) const {
  return doc_->ini.GetValue(std::string(section).c_str(), std::string(key).c_str(), nullptr);
}

std::vector<std::string> SaveFile::keys(std::string_view section) const {
  CSimpleIniA::TNamesDepend names;
  doc_->ini.GetAllKeys(std::string(section).c_str(), names);
  std::vector<std::string> found;
  found.reserve(names.size());
  for (const auto& name : names) found.emplace_back(name.pItem);
  return found;
}

void SaveFile::set(std::string_view section, std::string_view key, std::string_view value) {
  doc_->ini.SetValue(std::string(section).c_str(), std::string(key).c_str(), std::string(value).c_str());
  dirty_ = true;
}

SaveAccess::~SaveAccess() { file_.close(); }

std::int64_t SaveAccess::read(const Entry& entry, std::int64_t fallback) const {
  const char* text = file_.value(save::section, entry.key);
  if (text == nullptr) return fallback;
  return whole_number(text).value_or(fallback);
}

void SaveAccess::write(const Entry& entry, std::int64_t value) {
  file_.set(save::section, entry.key, std::to_string(value));
}

std::string SaveAccess::logged_date(DayIndex day) const {
  if (day < 0) return std::string(save::no_date);
  const char* text = file_.value(save::Date, key_of(day));
  return text == nullptr ? std::string(save::no_date) : std::string(text);
}

std::int64_t SaveAccess::logged_total(DayIndex day) const { return logged_repetitions(day).value_or(0); }

std::optional<std::int64_t> SaveAccess::logged_repetitions(DayIndex day) const {
  if (day < 0) return std::nullopt;
  const char* text = file_.value(save::Dailytotal, key_of(day));
  if (text == nullptr) return std::nullopt;
  return whole_number(text);
}

std::vector<DayIndex> SaveAccess::logged_days() const {
  std::vector<DayIndex> days;
  for (const std::string_view section : {save::Date, save::Dailytotal}) {
    for (const std::string& key : file_.keys(section)) {
      if (const auto day = day_of(key)) days.push_back(*day);
    }
  }
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  return days;
}

void SaveAccess::log_date(DayIndex day, std::string_view date) { file_.set(save::Date, key_of(day), date); }

void SaveAccess::log_total(DayIndex day, std::int64_t total) {
  file_.set(save::Dailytotal, key_of(day), std::to_string(total));
}

}  // namespace armcoach
