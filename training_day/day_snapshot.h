// A training day in progress, kept beside the save file at each hand-over between its screens, so that an
// app or a page that starts again soon after takes the day up at the screen it was on. The save file keeps
// the record; this keeps only where the day stood, and a snapshot that does not read whole is dropped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/app.h"
#include "runtime/controller.h"

namespace armcoach {

// The screens a day is taken up again at. The overview has not started the day, and a closing screen ends it.
enum class DayScreen { Set, Rest, Guide, Feedback };

// In the order of DayScreen: a screen's name is read back as the screen at its index.
inline constexpr std::array<std::string_view, 4> day_screen_names{"set", "rest", "guide", "feedback"};
static_assert(day_screen_names.size() == static_cast<std::size_t>(DayScreen::Feedback) + 1);
static_assert(day_screen_names[static_cast<std::size_t>(DayScreen::Rest)] == "rest");
static_assert(day_screen_names[static_cast<std::size_t>(DayScreen::Feedback)] == "feedback");

struct DaySnapshot {
  DayScreen screen = DayScreen::Set;
  // The hand-over that kept it.
  DateTime taken = 0;
  // When the rest ends, against the clock; only a rest has one.
  DateTime rest_ends = 0;
  // Of the globals, the kept ones below count.
  Globals globals;
};

// The file beside savedata.ini.
inline constexpr std::string_view day_snapshot_file = "training-day.ini";
// A day left longer than this after its last hand-over starts afresh.
inline constexpr DateTime day_snapshot_lifetime = DateTime{2} * 60 * 60;
// Far more than a snapshot takes; a larger file is no snapshot.
inline constexpr std::uint64_t day_snapshot_most_bytes = 4096;

// The globals the day's screens use, by their names.
inline constexpr std::array<std::pair<std::string_view, double Globals::*>, 4> kept_numbers{{
    {"progress", &Globals::progress},
    {"total", &Globals::total},
    {"daysfollowed", &Globals::daysfollowed},
    {"firsttime", &Globals::firsttime},
}};
inline constexpr std::array<std::pair<std::string_view, std::int64_t Globals::*>, 9> kept_counts{{
    {"set1", &Globals::set1},
    {"set2", &Globals::set2},
    {"set3", &Globals::set3},
    {"level", &Globals::level},
    {"set", &Globals::set},
    {"display", &Globals::display},
    {"nextworkout", &Globals::nextworkout},
    {"dailytotal", &Globals::dailytotal},
    {"beginningset", &Globals::beginningset},
}};

// The day as it stands on `screen`, if that is a screen a day is taken up again at.
std::optional<DaySnapshot> snapshot_of(const Controller& screen, const Globals& globals, DateTime now);

std::string snapshot_text(const DaySnapshot& day);
// Empty for a text that is not a whole snapshot: a line or a value out of place, a key missing or given twice.
std::optional<DaySnapshot> read_snapshot(std::string_view text);

// Takes the day up: the kept globals back, and the `training` scene entered at the day's screen. A rest
// goes on with the time since the snapshot subtracted; one that ran out meanwhile has ended, and the next
// set is on.
void resume_day(App& app, const DaySnapshot& day, DateTime now);

// Whether a front end keeps the training day in progress beside the save file, to be taken up again at the
// next start.
enum class DayKeeping { Off, On };

// Keeps the day of one App in its storage: the front ends that outlive a page or a window run it.
class DayKeeper {
 public:
  explicit DayKeeper(App& app) : app_(app) {}

  // Right after the launch: takes up a day kept within its lifetime, and drops any other snapshot.
  void resume();
  // After each tick: at a hand-over to a screen of the day, keeps the day; at one to any other screen (a
  // closing screen, the scene left), drops it.
  void follow();

 private:
  void drop();

  App& app_;
  // The live screen when the day was last followed.
  std::uint64_t seen_ = 0;
  // Whether a snapshot may be stored.
  bool kept_ = false;
};

}  // namespace armcoach
