/*
 * Replaces the save file with a chosen text, or refuses and leaves the record alone. The checks
 * run from cheap to costly: size, emptiness, whether the text reads whole, then whether it holds a
 * programme entry. Only after them does restore touch storage, and there the order matters: the
 * current file is copied under a free name before it is replaced, and the copy is removed if the
 * replacing fails.
 */
#include "record/restore.h"

#include <algorithm>

#include "programme/save_file.h"
#include "programme/save_text.h"
#include "record/iso_day.h"

namespace armcoach {

namespace {

// Bounds the search for a free name; when all are taken, the restore is refused.
constexpr int most_kept_copies = 1000;
constexpr std::string_view unreadable_current =
    "The current record cannot be read, and a record that cannot be read is never replaced.";

// Every file this app writes holds one of these, whatever was saved first.
bool holds_programme_entry(std::string_view text) {
  const SaveText read(text, [](std::string_view, std::string_view) { return false; });
  return std::any_of(save::numbers.begin(), save::numbers.end(),
                     [&](const Entry* entry) { return read.value(save::section, entry->key).has_value(); });
}

std::string kept_name(CalendarDate today, int copy) {
  // The first copy of a day has no number; the second ends in -2.
  std::string kept = std::string(save_file_name) + ".before-restore-" + iso_day(today);
  if (copy > 1) kept.append("-").append(std::to_string(copy));
  return kept;
}

}  // namespace

std::optional<Refusal> check_restore_size(std::uint64_t size) {
  // A file of exactly the limit still passes.
  if (size > restore_size_limit) {
    return Refusal{"The file is larger than " + std::to_string(restore_size_limit / 1'000'000) +
                   " MB, far larger than any armcoach record, so it was not read."};
  }
  return std::nullopt;
}

std::optional<Refusal> check_restore(std::string_view text) {
  if (auto too_large = check_restore_size(text.size())) return too_large;
  if (text.empty()) return Refusal{"The file is empty."};
  if (SaveTextCheck check = check_save_text(text); !check.whole) {
    // Braces evaluate left to right, so the English sentence is made before the problem is moved
    // away.
    return Refusal{check.problem.english(), std::move(check.problem)};
  }
  if (!holds_programme_entry(text)) {
    return Refusal{"The file is not an armcoach record: it holds none of the entries of its [save1] section."};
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
      // A file that was there when probed can still fail to read, and replacing it then would lose
      // it without a copy.
      if (!current) return Refusal{std::string(unreadable_current)};
      for (int copy = 1; copy <= most_kept_copies && !restored.kept_as; ++copy) {
        std::string name = kept_name(today, copy);
        // Only a missing name is free; one that exists but cannot be read counts as taken.
        if (data.probe(name).state == FileState::Missing) restored.kept_as = std::move(name);
      }
      if (!restored.kept_as || data.create(*restored.kept_as, *current) != FileNow::AsAsked) {
        return Refusal{"The current record could not be kept as a copy, so it was left as it is."};
      }
      break;
    }
  }
  // A restore that did not happen leaves no copy of a record that was never replaced.
  const auto drop_copy = [&] {
    // The outcome of the removal is ignored, since the refusal or exception already under way is
    // what the caller must hear of.
    if (restored.kept_as) static_cast<void>(data.remove(*restored.kept_as));
  };
  try {
    if (data.replace(save_file_name, text) != FileNow::AsAsked) {
      drop_copy();
      return Refusal{"The record could not be written, so the current one is left as it is."};
    }
  } catch (...) {
    drop_copy();
    throw;
  }
  return restored;
}

}  // namespace armcoach
