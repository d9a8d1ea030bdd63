// The sound and vibration switches: their file read with the save file's care, and a run that writes it only
// when a switch is given.
#include "app/preferences.h"

#include <string>
#include <vector>

#include "tests/support.h"

namespace armcoach::testing {
namespace {

// Tests the switches first as text, then as a file beside the save file. The text tests judge both
// halves of what read_preferences returns, the switches and the problem text, and send each
// combination through preferences_text and back. The disk tests start several runs one after
// another within one test, so that each run meets the file the run before it left.
TEST(PreferencesText, ReadsOnAndOffAndCallsAnythingElseDamaged) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    Preferences read;
    // True when the text must read with an empty problem; the cases marked false must name one.
    bool whole;
  };
  // Case of names, CRLF line ends, a comment line, an unknown key such as volume and a missing
  // last newline must not count as damage. A switch given twice does, even when both lines agree.
  // The texts with a NUL byte need the s suffix, since a plain literal would be cut at the NUL
  // when it becomes a std::string.
  const Case cases[] = {
      {"", {}, true},
      {"[preferences]\nsound = off\n", {Switch::Off, Switch::On}, true},
      {"[Preferences]\r\nVibration = off\r\nsound = on\r\n", {Switch::On, Switch::Off}, true},
      {"; chosen on the desktop\n[preferences]\nsound = off\nvolume = 11\n", {Switch::Off, Switch::On}, true},
      {"[preferences]\nsound = off\nvibration = off", {Switch::Off, Switch::Off}, true},
      // Damaged: every switch goes back to on, whatever else the file said.
      {"[preferences]\nvibration = off\nsound = loud\n", {}, false},
      {"[preferences]\nsound = off\nsound = off\n", {}, false},
      {"[preferences]\nvibration = off\nthe cat walked here\n", {}, false},
      {"[preferences]\nvibration = off\nsound = of\0f\n"s, {}, false},
      {"[preferences\nvibration = off\n", {}, false},
      {"\xff\xfe[\0p\0"s, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const PreferencesRead read = read_preferences(c.text);
    EXPECT_EQ(read.preferences, c.read);
    EXPECT_EQ(read.problem.empty(), c.whole) << read.problem;
  }
}

TEST(PreferencesText, WhatIsWrittenReadsBackWhole) {
  for (const Switch sound : {Switch::On, Switch::Off}) {
    for (const Switch vibration : {Switch::On, Switch::Off}) {
      const Preferences p{sound, vibration};
      const PreferencesRead read = read_preferences(preferences_text(p));
      EXPECT_EQ(read.preferences, p);
      EXPECT_EQ(read.problem, "");
    }
  }
}

class PreferencesOnDisk : public AppTest {
 protected:
  [[nodiscard]] std::filesystem::path file() const { return save_path().parent_path() / "preferences.ini"; }
  [[nodiscard]] std::vector<std::string> damaged_copies() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(save_path().parent_path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("preferences.ini.damaged-")) names.push_back(name);
    }
    return names;
  }
  HeadlessSession& start_with(GivenSwitches switches) {
    HeadlessOptions o = options();
    o.switches = switches;
    return start(o);
  }
};

TEST_F(PreferencesOnDisk, ARunWritesTheFileOnlyWhenASwitchIsGiven) {
  start();
  session().tick();
  EXPECT_FALSE(std::filesystem::exists(file()));
  EXPECT_EQ(session().app().preferences(), Preferences{});

  start_with({Switch::Off, std::nullopt});
  EXPECT_EQ(session().app().preferences(), (Preferences{Switch::Off, Switch::On}));
  EXPECT_EQ(read_file(file()), "[preferences]\nsound = off\nvibration = on\n");

  // The next run without switches reads what was kept, and leaves the file as it is.
  const ino_t kept = inode(file());
  // Only vibration is given, so sound must come from the file: both end up off.
  start_with({std::nullopt, Switch::Off});
  EXPECT_EQ(session().app().preferences(), (Preferences{Switch::Off, Switch::Off}));
  start();
  EXPECT_EQ(session().app().preferences(), (Preferences{Switch::Off, Switch::Off}));
  // A new inode number shows that the file was replaced by another and not written in place; the
  // same number at the end shows that a run without switches did not replace it.
  EXPECT_NE(inode(file()), kept);
  const ino_t last = inode(file());
  start();
  EXPECT_EQ(inode(file()), last);
}

TEST_F(PreferencesOnDisk, ADamagedFileReadsAsTheDefaultsAndIsKeptBeforeItIsReplaced) {
  const std::string damaged = "[preferences]\nsound = off\nsound = quiet\n";
  write_file(file(), damaged);
  start();
  EXPECT_EQ(session().app().preferences(), Preferences{});
  const std::vector<Json> logged = of_kind(events(), "log");
  ASSERT_EQ(logged.size(), 1U);
  EXPECT_NE(logged[0].at("text").get<std::string>().find("preferences.ini did not read whole"), std::string::npos);
  // Only read: the file stays, and no copy is made yet.
  EXPECT_EQ(read_file(file()), damaged);
  EXPECT_TRUE(damaged_copies().empty());

  // The line sound = off in the damaged text must not survive: the switch not given falls back to
  // on, and only vibration takes the given value.
  start_with({std::nullopt, Switch::Off});
  EXPECT_EQ(session().app().preferences(), (Preferences{Switch::On, Switch::Off}));
  EXPECT_EQ(read_file(file()), "[preferences]\nsound = on\nvibration = off\n");
  const std::vector<std::string> copies = damaged_copies();
  ASSERT_EQ(copies.size(), 1U);
  // The copy's name ends in a date and time to the second, so this exact name holds only while the
  // test runs on a fixed clock.
  EXPECT_EQ(copies[0], "preferences.ini.damaged-20260305-090000");
  EXPECT_EQ(read_file(save_path().parent_path() / copies[0]), damaged);
}

}  // namespace
}  // namespace armcoach::testing
