/*
 * Checks a web page's menu for backing up, exporting, charting and restoring the workout record.
 * Each test loads a save file into the storage, calls the menu and then looks at what came out:
 * downloads and charts at the recording page, messages at the toast, and file writes in a list
 * filled by the storage's callback. A refused file is judged by its message and by a storage left
 * as it was. The clock stands still, so the dates in file names are fixed.
 */
#include "platform/web/web_record_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/script/still_clock.h"
#include "platform/web/web_storage.h"

namespace armcoach {
namespace {

// The parts agree with each other: two days, and 29 + 33 = 62 for the total. Dates are
// day/month/year, and entries count from 0.
constexpr std::string_view record = "[save1]\nFirsttime = 0\nProgress = 231\nTotal = 62\nDay = 2\n\n"
                                    "[Date]\n0 = 3/3/2026\n1 = 4/3/2026\n\n[Dailytotal]\n0 = 29\n1 = 33\n";

// Drops the log lines, since these tests judge the toast's messages instead.
struct QuietLog final : Log {
  void line(std::string_view /*text*/) override {}
};

struct RecordedToast final : Dialogs {
  void ask_integer(RequestId /*id*/, std::string_view /*prompt*/, std::int64_t /*initial*/) override {}
  // Copies the text into a string, because the view may not outlive the call.
  void show_message(std::string_view text) override { messages.emplace_back(text); }
  std::vector<std::string> messages;
};

// Keeps downloads and charts in the order they arrive, which the tests rely on when they index
// them.
struct RecordedPage final : RecordPage {
  void download(const Download& file) override { downloads.push_back(file); }
  void show_chart(std::string_view svg) override { charts.emplace_back(svg); }
  std::vector<Download> downloads;
  std::vector<std::string> charts;
};

// A language that knows three of the menu's texts.
struct TwoTexts final : Messages {
  // The lookup is by the whole English text with {file} or {line} still in it, so a translation is
  // chosen before the values are filled in. Unknown texts come back in English.
  [[nodiscard]] std::string_view text(std::string_view english) const override {
    if (english == "Restored the record from {file}.") return "Verlauf aus {file} wiederhergestellt.";
    if (english == "The file is empty.") return "Die Datei ist leer.";
    if (english == "Line {line} is a section header without its closing bracket.") {
      return "Zeile {line} ist eine Abschnittsüberschrift ohne schließende Klammer.";
    }
    return english;
  }
  [[nodiscard]] std::string_view count(std::string_view one, std::string_view other,
                                       std::uint64_t n) const override {
    return n == 1 ? one : other;
  }
};

// The order of the members matters: they are built from top to bottom, and the menu at the end
// takes references to those above it. The list of writes likewise stands before the storage whose
// callback fills it.
class WebRecordMenuTest : public ::testing::Test {
 protected:
  std::vector<StoredFile> written;
  WebStorage storage{[this](const StoredFile& f) { written.push_back(f); }};
  StillClock clock;
  QuietLog log;
  RecordedToast toast;
  RecordedPage page;
  English english;
  WebRecordMenu menu{storage, clock, log, toast, page, english};
};

TEST_F(WebRecordMenuTest, BackUpAndExportOfferTheRecordAsDownloads) {
  storage.load("savedata.ini", std::string(record), 1);
  menu.back_up();
  menu.export_csv();
  ASSERT_EQ(page.downloads.size(), 2U);
  // The backup holds the save file byte for byte; the name carries the clock's day.
  EXPECT_EQ(page.downloads[0], (Download{"armcoach-record-2026-03-05.ini", "application/octet-stream", std::string(record)}));
  EXPECT_EQ(page.downloads[1].name, "armcoach-record-2026-03-05.csv");
  EXPECT_EQ(page.downloads[1].type, "text/csv");
  // Entry 1 of the record, 4/3/2026 with 33, becomes day 2 with the date as year-month-day and a
  // CRLF line end.
  EXPECT_NE(page.downloads[1].bytes.find("2,2026-03-04,33\r\n"), std::string::npos) << page.downloads[1].bytes;
  EXPECT_TRUE(toast.messages.empty());
  EXPECT_TRUE(written.empty()) << "nothing is written by a backup or an export";
}

TEST_F(WebRecordMenuTest, WithoutARecordTheBackupSaysSoAndOffersNothing) {
  menu.back_up();
  EXPECT_TRUE(page.downloads.empty());
  EXPECT_EQ(toast.messages,
            std::vector<std::string>{"There is no record to back up yet: nothing has been saved on this device."});
}

TEST_F(WebRecordMenuTest, MyProgressShowsTheChartOfTheRecord) {
  storage.load("savedata.ini", std::string(record), 1);
  menu.show_progress(Theme::Light);
  menu.show_progress(Theme::Dark);
  // Stops here if a chart is missing, because both are indexed below.
  ASSERT_EQ(page.charts.size(), 2U);
  EXPECT_EQ(page.charts[0].rfind("<svg", 0), 0U) << page.charts[0].substr(0, 80);
  EXPECT_NE(page.charts[0].find("62"), std::string::npos) << "the total beside the chart";
  // On the dark page the chart is drawn on the dark panel.
  EXPECT_NE(page.charts[0].find("fill=\"#ffffff\"/>"), std::string::npos);
  EXPECT_EQ(page.charts[1].find("fill=\"#ffffff\""), std::string::npos);
}

TEST_F(WebRecordMenuTest, ARestoreKeepsTheCurrentRecordAndReplacesIt) {
  storage.load("savedata.ini", "[save1]\nProgress = 111\n", 1);
  // The size alone is judged first, before the menu is given the file's bytes.
  EXPECT_EQ(menu.choose(record.size()), Chosen::Read);
  EXPECT_EQ(menu.restore("old.ini", record), RestoreOutcome::Restored);
  EXPECT_EQ(storage.read("savedata.ini"), std::string(record));
  // The replaced record stays readable under a dated name, so a restore can be undone by hand.
  EXPECT_EQ(storage.read("savedata.ini.before-restore-2026-03-05"), "[save1]\nProgress = 111\n");
  EXPECT_EQ(toast.messages, std::vector<std::string>{"Restored the record from old.ini."});
}

TEST_F(WebRecordMenuTest, ARefusedFileSaysWhyAndChangesNothing) {
  storage.load("savedata.ini", std::string(record), 1);
  EXPECT_EQ(menu.choose(50'000'000), Chosen::Refused);
  // The third line opens a section and does not close it, which gives the 3 in the message. One
  // broken line refuses the whole file.
  EXPECT_EQ(menu.restore("torn.ini", "[save1]\nProgress = 111\n[Date\n"), RestoreOutcome::Refused);
  EXPECT_EQ(menu.restore("empty.ini", ""), RestoreOutcome::Refused);
  EXPECT_EQ(toast.messages, (std::vector<std::string>{
                                "The file is larger than 10 MB, far larger than any armcoach record, so it was not read.",
                                "Line 3 is a section header without its closing bracket.", "The file is empty."}));
  // No write at all, so a refusal does not even leave a before-restore copy.
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(storage.read("savedata.ini"), std::string(record));
}

TEST_F(WebRecordMenuTest, TheToastSpeaksThePagesLanguage) {
  const TwoTexts german;
  // A second menu on the same storage, toast and page; just the language differs.
  WebRecordMenu translated{storage, clock, log, toast, page, german};
  storage.load("savedata.ini", std::string(record), 1);
  EXPECT_EQ(translated.restore("empty.ini", ""), RestoreOutcome::Refused);
  EXPECT_EQ(translated.restore("torn.ini", "[save1]\nProgress = 111\n[Date\n"), RestoreOutcome::Refused);
  // The two refusals before it do not stand in the way of a good file.
  EXPECT_EQ(translated.restore("alt.ini", record), RestoreOutcome::Restored);
  EXPECT_EQ(toast.messages, (std::vector<std::string>{"Die Datei ist leer.",
                                                      "Zeile 3 ist eine Abschnittsüberschrift ohne schließende Klammer.",
                                                      "Verlauf aus alt.ini wiederhergestellt."}));
}

}  // namespace
}  // namespace armcoach
