#include "record/restore.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "programme/save_file.h"

namespace armcoach {

namespace {

constexpr int most_kept_copies = 1000;
constexpr std::string_view unreadable_current =
    "The current record cannot be read, and a record that cannot be read is never replaced.";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// Every file this app writes has the section of the programme's place, whatever was saved first; the save
// file's reader takes section names without regard to case.
bool has_programme_section(std::string_view text) {
  constexpr std::string_view bom = "\xEF\xBB\xBF";
  if (text.starts_with(bom)) text.remove_prefix(bom.size());
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']' &&
        same_name(trimmed(line.substr(1, line.size() - 2)), save::section)) {
      return true;
    }
  }
  return false;
}

std::string kept_name(CalendarDate today, int copy) {
  std::array<char, 64> name{};
  std::snprintf(name.data(), name.size(), "%s.before-restore-%04d-%02d-%02d", std::string(save_file_name).c_str(),
                today.year, today.month, today.day);
  std::string kept = name.data();
  if (copy > 1) kept.append("-").append(std::to_string(copy));
  return kept;
}

}  // namespace

std::optional<Refusal> check_restore_size(std::uint64_t size) {
  if (size > restore_size_limit) {
    return Refusal{"The file is larger than " + std::to_string(restore_size_limit / 1'000'000) +
                   " MB, far larger than any armcoach record, so it was not read."};
  }
  return std::nullopt;
}

std::optional<Refusal> check_restore(std::string_view text) {
  if (auto too_large = check_restore_size(text.size())) return too_large;
  if (text.empty()) return Refusal{"The file is empty."};
  if (!has_programme_section(text)) {
    return Refusal{"The file is not an armcoach record: it has no [save1] section."};
  }
  return std::nullopt;
}

std::variant<Restored, Refusal> restore(Storage& data, std::string_view text, CalendarDate today) {
  if (auto refused = check_restore(text)) return *std::move(refused);
  Restored restored;
  switch (data.probe(save_file_name).state) {
    case FileState::Missing:
      break;
    case FileState::Unreadable:
      return Refusal{std::string(unreadable_current)};
    case FileState::Present: {
      const std::optional<std::string> current = data.read(save_file_name);
      if (!current) return Refusal{std::string(unreadable_current)};
      for (int copy = 1; copy <= most_kept_copies && !restored.kept_as; ++copy) {
        std::string name = kept_name(today, copy);
        if (data.probe(name).state == FileState::Missing) restored.kept_as = std::move(name);
      }
      if (!restored.kept_as || !data.replace(*restored.kept_as, *current)) {
        return Refusal{"The current record could not be kept as a copy, so it was left as it is."};
      }
      break;
    }
  }
  if (!data.replace(save_file_name, text)) {
    return Refusal{"The record could not be written, so the current one is left as it is."};
  }
  return restored;
}

}  // namespace armcoach
