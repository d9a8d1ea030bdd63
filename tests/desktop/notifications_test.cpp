/*
 * Checks how a reminder travels from being scheduled to being shown on a desktop. The calendar
 * text and the process spawning are tested for real first; after that a fixture replaces spawning,
 * storage, log and dialogs with recorders. Scheduling tries systemd-run, and a non-zero exit
 * leaves the reminder in a file that a later show_due reads, shows through notify-send or a
 * dialog, and rewrites. The fixture builds a new DesktopNotifications for each call, so what one
 * call leaves for the next has to pass through the stored file, as it would between two runs of
 * the app.
 */
#include "platform/sdl/desktop_notifications.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/desktop_support.h"

namespace armcoach {
namespace {

using ::testing::HasSubstr;
using Argv = std::vector<std::string>;

constexpr DateTime march_7_0900_utc = 1772874000;
constexpr DateTime january_2_0000_utc = 1767312000;

struct CalendarCase {
  const char* zone;
  DateTime at;
  std::string expected;
};

// POSIX zone strings give the offset to add to local time to reach UTC, so the sign is the reverse
// of everyday use. EET-2 is two hours ahead and turns 09:00 into 11:00, while EST+5 is five hours
// behind and turns midnight into 19:00 on the day before.
TEST(CalendarTime, ReadsInTheLocalTimeZone) {
  const CalendarCase cases[] = {
      {"UTC0", march_7_0900_utc, "2026-03-07 09:00:00"},
      {"UTC0", january_2_0000_utc, "2026-01-02 00:00:00"},
      {"UTC0", january_2_0000_utc + 59, "2026-01-02 00:00:59"},
      {"EET-2", march_7_0900_utc, "2026-03-07 11:00:00"},
      {"EST+5", january_2_0000_utc, "2026-01-01 19:00:00"},  // the day before, west of Greenwich
  };
  for (const auto& c : cases) {
    const testing::TimeZone zone(c.zone);
    EXPECT_EQ(calendar_time(c.at), c.expected) << c.zone << " " << c.at;
  }
}

// The real spawn, on programs every system has: each argument arrives whole, as the program's own.
TEST(SpawnAndWait, PassesEachArgumentWholeAndGivesTheExitStatus) {
  EXPECT_EQ(spawn_and_wait({"true"}), 0);
  EXPECT_EQ(spawn_and_wait({"false"}), 1);
  // The test program compares its first and third operands. It exits with 0 here only if the text
  // with spaces, semicolon and $(id) arrives as one unexpanded operand on both sides.
  EXPECT_EQ(spawn_and_wait({"test", "a b; $(id)", "=", "a b; $(id)"}), 0);
  EXPECT_EQ(spawn_and_wait({"test", "a b", "=", "a"}), 1);
  // A program that cannot be started gives -1, which no real exit status can be, so callers can
  // tell it from a program that ran and failed.
  EXPECT_EQ(spawn_and_wait({"armcoach-no-such-program"}), -1);
}

class DesktopNotificationsTest : public ::testing::Test {
 protected:
  // What each program exits with; 0 unless set.
  std::map<std::string, int> exit_of;
  std::vector<Argv> spawned;
  testing::MemoryStorage storage;
  testing::RecordedLog log;
  testing::RecordedDialogs dialogs;
  // Pins local time to UTC, so the calendar strings expected below do not depend on the machine's
  // own zone.
  testing::TimeZone zone{"UTC0"};

  // The returned object works on the fixture's storage and log, and its spawn function captures
  // this, so it must not outlive the test. Spawns are recorded before the exit code is looked up,
  // which means a command set to fail still appears in spawned.
  DesktopNotifications notifications() {
    return {
        storage,
        [this](const Argv& argv) {
          spawned.push_back(argv);
          const auto it = exit_of.find(argv.front());
          return it == exit_of.end() ? 0 : it->second;
        },
        log};
  }
  // The default -1 is what spawn_and_wait gives when systemd-run is not installed; other values
  // stand for a systemd-run that ran and failed.
  void no_scheduler(int exit = -1) { exit_of["systemd-run"] = exit; }

  // The notify-send commands run, as their last two arguments: title and body.
  std::vector<std::pair<std::string, std::string>> notified() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const Argv& a : spawned) {
      // Matching on the first argument leaves out systemd-run commands, although they carry a
      // notify-send command further along. A notify-send that was set to fail is still counted.
      if (a.front() == "notify-send" && a.size() >= 2) out.emplace_back(a[a.size() - 2], a[a.size() - 1]);
    }
    return out;
  }
};

Reminder reminder(DateTime at, std::string title = "Time to Workout!", std::string body = "Keep going.") {
  return {at, std::move(title), std::move(body), "daily_reward"};
}

TEST_F(DesktopNotificationsTest, HandsTheReminderToATransientUserTimer) {
  notifications().schedule(reminder(march_7_0900_utc));
  ASSERT_EQ(spawned.size(), 1U);
  const Argv& argv = spawned.front();
  EXPECT_EQ(argv.front(), "systemd-run");
  EXPECT_THAT(argv, ::testing::Contains("--user"));
  EXPECT_THAT(argv, ::testing::Contains("--on-calendar=2026-03-07 09:00:00"));
  // The timer's command follows systemd-run's own options.
  const auto end_of_options = std::find(argv.begin(), argv.end(), "--");
  ASSERT_NE(end_of_options, argv.end());
  const Argv command(end_of_options + 1, argv.end());
  ASSERT_GE(command.size(), 4U);
  EXPECT_EQ(command.front(), "notify-send");
  EXPECT_THAT(command, ::testing::Contains(HasSubstr("daily_reward")));
  EXPECT_EQ(command[command.size() - 3], "--");
  EXPECT_EQ(command[command.size() - 2], "Time to Workout!");
  EXPECT_EQ(command[command.size() - 1], "Keep going.");
  // Handed on, and kept as the timer's, for the calendar file only.
  EXPECT_EQ(storage.files.at(std::string(reminders_file)),
            std::to_string(march_7_0900_utc) + "\tTime to Workout!\tKeep going.\tdaily_reward\ttimer\n");
  EXPECT_TRUE(log.lines.empty());
}

// The timer shows its own reminders: the next start never shows one a second time, and drops it once due.
TEST_F(DesktopNotificationsTest, ATimersReminderIsNeverShownByTheAppAndGoesOnceDue) {
  // The first reminder is accepted by the scheduler and the second is refused, so the file holds
  // one of each kind. An hour later both are due: one is shown, both leave the file, and the file
  // stays behind empty.
  notifications().schedule(reminder(march_7_0900_utc));
  no_scheduler();
  notifications().schedule(reminder(march_7_0900_utc + 60, "Time to Workout!", "Kept for the start."));
  spawned.clear();
  notifications().show_due(march_7_0900_utc + 3600, dialogs);
  EXPECT_EQ(notified(), (std::vector<std::pair<std::string, std::string>>{{"Time to Workout!", "Kept for the start."}}));
  EXPECT_EQ(storage.files.at(std::string(reminders_file)), "");
}

// No shell ever sees the texts: whatever they hold, title and body reach notify-send each as one whole
// argument after the end of its options.
TEST_F(DesktopNotificationsTest, TextsThatLookLikeShellOrOptionsStayOneArgumentEach) {
  const std::pair<std::string, std::string> texts[] = {
      {"Time to Workout!", R"(Don't stop"; rm -rf ~; echo $(id) `whoami` && true | cat > /tmp/x)"},
      {"--help", "-u critical"},
      {"'quoted' \"twice\"", "a\nsecond line; $HOME \\ %s"},
      {"Time to Workout!", ""},
  };
  notifications().schedule(reminder(march_7_0900_utc));
  // The argument count for harmless texts is the yardstick. A text that was split, dropped when
  // empty, or read as an option would change the count or shift the last three positions.
  const std::size_t plain_size = spawned.front().size();
  for (const auto& [title, body] : texts) {
    spawned.clear();
    notifications().schedule(reminder(march_7_0900_utc, title, body));
    ASSERT_EQ(spawned.size(), 1U);
    const Argv& argv = spawned.front();
    EXPECT_EQ(argv.size(), plain_size) << body;
    EXPECT_EQ(argv[argv.size() - 3], "--");
    EXPECT_EQ(argv[argv.size() - 2], title);
    EXPECT_EQ(argv[argv.size() - 1], body);
  }
}

TEST_F(DesktopNotificationsTest, WithoutASchedulerTheReminderIsKeptUntilDue) {
  // Each of these exits must count as not scheduled: not started, a plain failure, and 127, the
  // shell's usual status for a command not found. The fixture lives through all three rounds, so
  // the file and the recorded spawns are cleared at the start of each.
  for (const int exit : {-1, 1, 127}) {
    SCOPED_TRACE(exit);
    storage.files.clear();
    spawned.clear();
    no_scheduler(exit);
    notifications().schedule(reminder(march_7_0900_utc, "Time to Workout!", "Arms up."));
    ASSERT_TRUE(storage.files.contains(std::string(reminders_file)));

    // A later run, before the time: nothing shows and the reminder stays.
    notifications().show_due(march_7_0900_utc - 1, dialogs);
    EXPECT_TRUE(notified().empty());
    // At its time it shows once, as a desktop notification.
    notifications().show_due(march_7_0900_utc, dialogs);
    EXPECT_EQ(notified(), (std::vector<std::pair<std::string, std::string>>{{"Time to Workout!", "Arms up."}}));
    notifications().show_due(march_7_0900_utc + 86400, dialogs);
    EXPECT_EQ(notified().size(), 1U);
    EXPECT_TRUE(dialogs.messages.empty());
  }
}

TEST_F(DesktopNotificationsTest, ShowsTheDueOnesInOrderAndKeepsTheRest) {
  no_scheduler();
  notifications().schedule(reminder(100, "first"));
  notifications().schedule(reminder(300, "third"));
  // Scheduled out of time order on purpose. At 200 the reminders for 100 and 200 show and the one
  // for 300 has to survive the rewrite of the file, although it was stored between them.
  notifications().schedule(reminder(200, "second"));
  notifications().show_due(200, dialogs);
  ASSERT_EQ(notified().size(), 2U);
  EXPECT_EQ(notified()[0].first, "first");
  EXPECT_EQ(notified()[1].first, "second");
  spawned.clear();
  notifications().show_due(250, dialogs);
  EXPECT_TRUE(notified().empty());
  notifications().show_due(300, dialogs);
  ASSERT_EQ(notified().size(), 1U);
  EXPECT_EQ(notified()[0].first, "third");
}

TEST_F(DesktopNotificationsTest, WithoutNotifySendADueReminderShowsInTheWindow) {
  no_scheduler();
  // With notify-send unable to start, the dialog is the fallback. It counts as shown, so the
  // reminder is dropped just as after a desktop notification.
  exit_of["notify-send"] = -1;
  notifications().schedule(reminder(100, "Time to Workout!", "Arms up."));
  notifications().show_due(100, dialogs);
  ASSERT_EQ(dialogs.messages.size(), 1U);
  EXPECT_THAT(dialogs.messages[0], HasSubstr("Time to Workout!"));
  EXPECT_THAT(dialogs.messages[0], HasSubstr("Arms up."));
  notifications().show_due(200, dialogs);
  EXPECT_EQ(dialogs.messages.size(), 1U) << "shown twice";
}

// A tab or line break in a text must not split the kept line, or it would damage the reminders after it.
TEST_F(DesktopNotificationsTest, TabsAndLineBreaksInTextsDoNotSplitTheKeptReminder) {
  no_scheduler();
  notifications().schedule(reminder(100, "two\twords", "line one\nline two\r\nline three"));
  notifications().schedule(reminder(200, "after", "intact"));
  notifications().show_due(200, dialogs);
  // Each tab, line feed and carriage return becomes one space, so \r\n leaves two spaces between
  // "two" and "line three". This applies to the stored copy; texts handed straight to systemd-run
  // keep their line breaks.
  EXPECT_EQ(notified(), (std::vector<std::pair<std::string, std::string>>{
                            {"two words", "line one line two  line three"}, {"after", "intact"}}));
}

TEST_F(DesktopNotificationsTest, DamagedLinesAreSkippedAndTheOthersKept) {
  no_scheduler();
  // A readable line is a whole number, a title, a body and an id, separated by tabs; the trailing
  // timer mark may be absent. The bad ones have no number, letters after the digits, too few
  // fields, or a number too large for the time type.
  storage.files[std::string(reminders_file)] =
      "100\tgood one\tbody one\tdaily_reward\n"
      "garbage\n"
      "12x\tT\tB\tt\n"
      "\n"
      "150\n"
      "150\tonly a title\n"
      "\t\t\t\n"
      "99999999999999999999999\tT\tB\tt\n"
      "200\tgood two\tbody two\tdaily_reward";  // the last line lost its line break
  // Adds to a file whose last line has no line break. "good two" and "good three" must both come
  // out, so the new reminder may not run on from the old text.
  notifications().schedule(reminder(300, "good three", "body three"));
  notifications().show_due(1000, dialogs);
  EXPECT_EQ(notified(), (std::vector<std::pair<std::string, std::string>>{
                            {"good one", "body one"}, {"good two", "body two"}, {"good three", "body three"}}));
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(DesktopNotificationsTest, NothingDueLeavesTheFileAlone) {
  notifications().show_due(1000, dialogs);
  EXPECT_EQ(storage.writes, 0);
  EXPECT_TRUE(spawned.empty());

  no_scheduler();
  notifications().schedule(reminder(2000));
  // Scheduling has already written once, so the count is taken afterwards and must not rise when
  // nothing is due.
  const int writes = storage.writes;
  notifications().show_due(1000, dialogs);
  EXPECT_EQ(storage.writes, writes);
}

TEST_F(DesktopNotificationsTest, AReminderThatCannotBeKeptIsLogged) {
  no_scheduler();
  // Both routes now fail, the timer and the file. The reminder is lost, and the one log line is
  // the sole trace of it.
  storage.refuse_writes = true;
  notifications().schedule(reminder(100));
  EXPECT_EQ(log.lines.size(), 1U);
  EXPECT_TRUE(storage.files.empty());
}

}  // namespace
}  // namespace armcoach
