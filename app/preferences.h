// The user's own choices about the coach's cues: whether a rest's sounds play and whether the phone buzzes
// with them. They are kept beside the save file, never in it (a file of their own in the data folder, the
// browser's storage), and are read with the same care: a damaged file reads as the defaults and is kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/ports/clock.h"
#include "runtime/ports/log.h"
#include "runtime/ports/storage.h"

namespace armcoach {

enum class Switch { Off, On };

struct Preferences {
  Switch sound = Switch::On;
  Switch vibration = Switch::On;
  friend bool operator==(const Preferences&, const Preferences&) = default;
};

inline constexpr std::string_view preferences_file_name = "preferences.ini";

// "on" or "off", as the file and the command lines spell a switch.
std::string_view switch_name(Switch s);
std::optional<Switch> switch_named(std::string_view name);

// preferences.ini's text reads whole when it is a careful INI text (as savedata.ini is read) whose `sound` and
// `vibration` of section [preferences] are "on" or "off"; a key missing keeps its default and a key the app does
// not know is left alone. Anything else is damaged: the defaults hold, and `problem` says in one sentence why.
struct PreferencesRead {
  Preferences preferences;
  std::string problem;
};
PreferencesRead read_preferences(std::string_view text);
std::string preferences_text(const Preferences& preferences);

// Switches given for one run, as a command line gives them; those not given keep what the file says.
struct GivenSwitches {
  std::optional<Switch> sound;
  std::optional<Switch> vibration;
};

// The file through the storage port. Reading never writes; a damaged file is copied beside itself, byte for
// byte, before it is first replaced.
class PreferencesFile {
 public:
  PreferencesFile(Storage& storage, Log& log, Clock& clock) : storage_(storage), log_(log), clock_(clock) {}

  Preferences load();
  // What the file says with the given switches turned; kept in the file only when one was given.
  Preferences choose(const GivenSwitches& given);
  // False, with a line on the log, when the file keeps what it held.
  bool keep(const Preferences& preferences);

 private:
  Storage& storage_;
  Log& log_;
  Clock& clock_;
};

}  // namespace armcoach
