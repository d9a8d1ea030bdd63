/*
 * Turns the two cue switches into INI text and back, and loads and stores them through the storage
 * port. Loading and keeping each begin with a fresh look at the file, which finds it missing,
 * unreadable, damaged or whole. Loading falls back on the defaults, while keeping decides from
 * that look whether it may write at all.
 */
#include "app/preferences.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "programme/damaged_copy.h"
#include "programme/save_text.h"

namespace armcoach {

namespace {

constexpr std::string_view section = "preferences";

// Ties a key's spelling to the member it fills, so reading and writing share one table and cannot
// disagree.
struct Key {
  std::string_view name;
  Switch Preferences::*field;
};
constexpr std::array<Key, 2> keys{{{"sound", &Preferences::sound}, {"vibration", &Preferences::vibration}}};

bool no_numbers(std::string_view /*section*/, std::string_view /*key*/) { return false; }

// What the file holds now.
struct OnDisk {
  FileState state = FileState::Missing;
  std::string bytes;
  // For a missing file this stays as constructed: default switches and an empty `problem`.
  PreferencesRead read;
};

OnDisk look(Storage& storage) {
  OnDisk disk{storage.probe(preferences_file_name).state, {}, {}};
  if (disk.state != FileState::Present) return disk;
  // A file the probe finds can still fail to read; it then counts as unreadable, not damaged, and
  // keep() leaves it untouched.
  std::optional<std::string> text = storage.read(preferences_file_name);
  if (!text) {
    disk.state = FileState::Unreadable;
    return disk;
  }
  // Parsed before the move below, which gives the text away.
  disk.read = read_preferences(*text);
  disk.bytes = std::move(*text);
  return disk;
}

}  // namespace

std::string_view switch_name(Switch s) { return s == Switch::On ? "on" : "off"; }

std::optional<Switch> switch_named(std::string_view name) {
  if (name == "on") return Switch::On;
  if (name == "off") return Switch::Off;
  return std::nullopt;
}

PreferencesRead read_preferences(std::string_view text) {
  const SaveText ini(text, no_numbers);
  if (!ini.problem().empty()) return {{}, ini.problem().english()};
  Preferences read;
  for (const Key& key : keys) {
    const std::optional<std::string_view> value = ini.value(section, key.name);
    if (!value) continue;
    const auto chosen = switch_named(*value);
    // One bad value drops the good ones too: `sound = off` with `vibration = maybe` returns both
    // switches on.
    if (!chosen) return {{}, std::string(key.name) + " is \"" + std::string(*value) + "\", neither on nor off."};
    read.*key.field = *chosen;
  }
  return {read, {}};
}

std::string preferences_text(const Preferences& preferences) {
  // Appended rather than joined with +: GCC 12 at -O3 takes "[" + std::string for an overlapping copy.
  std::string text = "[";
  text.append(section).append("]\n");
  for (const Key& key : keys) {
    text.append(key.name).append(" = ").append(switch_name(preferences.*key.field)).append("\n");
  }
  return text;
}

Preferences PreferencesFile::load() {
  const OnDisk disk = look(storage_);
  if (disk.state == FileState::Unreadable) {
    log_.line(std::string(preferences_file_name) + " cannot be read; sound and vibration stay on");
    return {};
  }
  if (!disk.read.problem.empty()) {
    log_.line(std::string(preferences_file_name) + " did not read whole: " + disk.read.problem +
              " Sound and vibration stay on until they are chosen again.");
  }
  return disk.read.preferences;
}

Preferences PreferencesFile::choose(const GivenSwitches& given) {
  Preferences chosen = load();
  if (!given.sound && !given.vibration) return chosen;
  chosen.sound = given.sound.value_or(chosen.sound);
  chosen.vibration = given.vibration.value_or(chosen.vibration);
  // A failed write does not undo the choice: the caller still gets it, and keep() has logged the
  // reason.
  static_cast<void>(keep(chosen));
  return chosen;
}

bool PreferencesFile::keep(const Preferences& preferences) {
  const OnDisk disk = look(storage_);
  if (disk.state == FileState::Unreadable) {
    // A file that could not even be read may be whole; replacing it would lose what the user chose.
    log_.line(std::string(preferences_file_name) + " cannot be read; the choice was not kept");
    return false;
  }
  // A missing file counts as whole here, so the tests below also ask for Present; it goes straight
  // to the write.
  const bool whole = disk.read.problem.empty();
  // A damaged file never stops here, even when the defaults it reads as equal the choice, so it is
  // still copied and replaced.
  if (disk.state == FileState::Present && whole && disk.read.preferences == preferences) return true;
  if (disk.state == FileState::Present && !whole) {
    const auto name = keep_damaged_copy(storage_, clock_, preferences_file_name, disk.bytes);
    if (!name) {
      log_.line(std::string(preferences_file_name) + " did not read whole and could not be kept beside itself; the choice was not kept");
      return false;
    }
    log_.line(std::string(preferences_file_name) + " is kept as " + *name + " before it is replaced");
  }
  if (storage_.replace(preferences_file_name, preferences_text(preferences)) != FileNow::AsAsked) {
    log_.line(std::string(preferences_file_name) + " could not be written; it keeps what it held");
    return false;
  }
  return true;
}

}  // namespace armcoach
