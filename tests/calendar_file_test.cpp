// The reminder's calendar file as RFC 5545 spells it, the kept reminders it is made from, and --calendar on
// the driver's command line. A calendar program's own reading of the file is tests/record/calendar_test.py.
#include "record/calendar_file.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/driver.h"
#include "record/kept_reminders.h"
#include "tests/support.h"

namespace armcoach::testing {
namespace {

// Both count seconds since 1970 in UTC. They lie 172740 seconds apart, a minute short of two days,
// so swapping stamp and start would show in the text.
constexpr DateTime january_2_2130_utc = 1830461400;  // 2028-01-02T21:30:00
constexpr DateTime december_31_2131_utc = 1830288660;  // 2027-12-31T21:31:00

// The content lines, unfolded: a CRLF followed by a blank joins the lines on either side.
std::vector<std::string> unfolded(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) break;
    const std::string line = text.substr(at, end - at);
    // Only the blank that marks the fold comes off; a second one belongs to the text. Without the
    // empty() check, back() on an empty vector would be undefined.
    if (line.starts_with(" ") && !lines.empty()) {
      lines.back() += line.substr(1);
    } else {
      lines.push_back(line);
    }
    at = end + 2;
  }
  return lines;
}

TEST(CalendarFile, IsOneEventAtTheRemindersTimeWithADisplayAlarm) {
  const Reminder r{january_2_2130_utc, "Time to Workout!", "Keep going.", "daily_reward"};
  // The second argument becomes DTSTAMP, which keeps the whole text predictable. The UID is built
  // from the start time and the fourth field.
  EXPECT_EQ(calendar_text(r, december_31_2131_utc),
            "BEGIN:VCALENDAR\r\n"
            "VERSION:2.0\r\n"
            "PRODID:-//Korvel//armcoach//EN\r\n"
            "CALSCALE:GREGORIAN\r\n"
            "METHOD:PUBLISH\r\n"
            "BEGIN:VEVENT\r\n"
            "UID:20280102T213000Z-daily_reward@armcoach.korvel.invalid\r\n"
            "DTSTAMP:20271231T213100Z\r\n"
            "DTSTART:20280102T213000Z\r\n"
            "DURATION:PT15M\r\n"
            "SUMMARY:Time to Workout!\r\n"
            "DESCRIPTION:Keep going.\r\n"
            "BEGIN:VALARM\r\n"
            "ACTION:DISPLAY\r\n"
            "TRIGGER:PT0S\r\n"
            "DESCRIPTION:Time to Workout!\r\n"
            "END:VALARM\r\n"
            "END:VEVENT\r\n"
            "END:VCALENDAR\r\n");
}

TEST(CalendarFile, EscapesTextsAndFoldsLongLinesBetweenCharacters) {
  struct Case {
    std::string body;
    std::string description;  // as the unfolded line holds it
  };
  // Folding worked through: "DESCRIPTION:x" is 13 octets, which leaves 62 of the 75, or 20
  // apostrophes and 2 octets over. The first line therefore has to end at 73. A continuation has
  // 74 octets after its blank, 24 apostrophes and again 2 over.
  std::string apostrophes = "x";
  for (int i = 0; i < 60; ++i) apostrophes += "’";
  // The hex escapes end their string pieces because \x takes in every hex digit that follows:
  // \x01b would be one character. Of the three control characters in that case, only the tab is
  // kept.
  const Case cases[] = {
      {R"(Rest; then, go\on)", R"(Rest\; then\, go\\on)"},
      {"one\ntwo\r\nthree\rfour", R"(one\ntwo\nthree\nfour)"},
      {"a\x01" "b\x7f" "c\td", "abc\td"},
      // A typographic apostrophe is three octets; after "DESCRIPTION:x" one straddles every folding point.
      {apostrophes, apostrophes},
      {"Today’s effort is tomorrow’s strength, and more", "Today’s effort is tomorrow’s strength\\, and more"},
      {std::string(200, 'a'), std::string(200, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const std::string text = calendar_text({january_2_2130_utc, "Time to Workout!", c.body, "daily_reward"}, 0);
    std::istringstream lines(text);
    // getline splits at the line feed alone, so the carriage return stays to be checked and comes
    // off before the length is measured.
    for (std::string line; std::getline(lines, line);) {
      ASSERT_TRUE(line.ends_with("\r")) << "every line ends with CRLF";
      line.pop_back();
      EXPECT_LE(line.size(), 75U) << line;
      ASSERT_FALSE(line.empty());
      // In UTF-8 the second and later octets of a character are 10xxxxxx, which masked with 0xC0
      // gives 0x80. Behind a fold's blank, the octet to test is at index 1.
      const auto first = static_cast<unsigned char>(line[line.front() == ' ' ? 1 : 0]);
      EXPECT_NE(first & 0xC0U, 0x80U) << "a folded line starts inside a character: " << line;
    }
    const std::vector<std::string> content = unfolded(text);
    EXPECT_NE(std::find(content.begin(), content.end(), "DESCRIPTION:" + c.description), content.end());
  }
}

TEST(KeptReminders, ReadBackAsWrittenWithTheirRoute) {
  const std::vector<KeptReminder> kept{
      {{100, "Time to Workout!", "one", "daily_reward"}, Route::NextStart},
      {{200, "Time to Workout!", "two", "daily_reward"}, Route::SystemTimer},
  };
  EXPECT_EQ(read_kept_reminders(kept_reminders_text(kept)), kept);
  // A fifth field other than the timer's mark is a damaged line.
  EXPECT_TRUE(read_kept_reminders("300\tT\tB\tt\tsomeone\n").empty());
}

TEST(KeptReminders, TheCalendarTakesTheReminderFurthestAheadAndNoneThatIsDue) {
  const std::vector<KeptReminder> kept{
      {{300, "T", "third", "t"}, Route::SystemTimer},
      {{100, "T", "first", "t"}, Route::NextStart},
      {{200, "T", "second", "t"}, Route::NextStart},
  };
  EXPECT_EQ(newest_ahead(kept, 0)->body, "third");
  // A second before its time the reminder is still ahead; at its time it is due. It stands first
  // in the list, so taking the last entry would fail.
  EXPECT_EQ(newest_ahead(kept, 299)->body, "third");
  EXPECT_FALSE(newest_ahead(kept, 300));
  EXPECT_FALSE(newest_ahead({}, 0));
}

class CalendarOption : public ::testing::Test {
 protected:
  TempDir data;
  TempDir out;
  std::ostringstream printed;
  std::ostringstream said;

  int run(const std::string& now, const std::filesystem::path& file) {
    std::istringstream in;
    return run_driver({"--data-dir", data.path().string(), "--now", now, "--calendar", file.string()}, in, printed,
                      said);
  }
};

TEST_F(CalendarOption, WithoutAReminderAheadItSaysSoInOneLineAndWritesNothing) {
  const std::filesystem::path file = out.path() / "reminder.ics";
  for (const char* kept : {"", "1830461400\tTime to Workout!\tKeep going.\tdaily_reward\ttimer\n"}) {
    SCOPED_TRACE(kept);
    // The empty case leaves reminders.txt out altogether. The other keeps a reminder for exactly
    // the time given as now, which is already due.
    if (*kept != '\0') write_file(data.path() / "reminders.txt", kept);
    // The stream belongs to the fixture and would still hold the first case's message.
    said.str("");
    EXPECT_EQ(run("2028-01-02T21:30:00", file), 1);
    EXPECT_EQ(said.str(), "armcoach-headless: " + file.string() +
                              ": No reminder ahead is kept in the data folder; the end of a training day sets one.\n");
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

TEST_F(CalendarOption, WritesTheFileOfTheKeptReminder) {
  write_file(data.path() / "reminders.txt", "1830461400\tTime to Workout!\tKeep going.\tdaily_reward\ttimer\n");
  const std::filesystem::path file = out.path() / "reminder.ics";
  EXPECT_EQ(run("2027-12-31T21:31:00", file), 0);
  EXPECT_EQ(printed.str(), "Wrote the reminder of 2028-01-02 21:30 to " + file.string() + ".\n");
  EXPECT_EQ(said.str(), "");
  // Equality with calendar_text shows that the time given by --now becomes the stamp, and that the
  // timer mark in the kept line leaves no trace in the file.
  EXPECT_EQ(read_file(file), calendar_text({january_2_2130_utc, "Time to Workout!", "Keep going.", "daily_reward"},
                                           december_31_2131_utc));
}

}  // namespace
}  // namespace armcoach::testing
