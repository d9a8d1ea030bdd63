// The save file's guarantees: defaults for what is missing or damaged, atomic replacement, no
// rewrite on a read, and a cached read that still sees changes made from outside.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/posix/directory_storage.h"
#include "programme/save_file.h"
#include "programme/save_text.h"
#include "tests/recorded_log.h"
#include "tests/save_on_disk.h"
#include "tests/support.h"

namespace armcoach::testing {
namespace {

using namespace std::string_literals;

// Tests read and write through an access from `file.open()`, one at a time, and send the changes
// to disk with `file.flush()`. They check the disk with `read_file` or `ini_value`, which do not
// go through the `SaveFile` under test. The inner blocks end an access before the next one is
// opened.
class SaveFileTest : public SaveOnDisk {};

TEST_F(SaveFileTest, NoFileReadsEveryDefault) {
  const SaveAccess access = file.open();
  EXPECT_EQ(access.read(save::Progress), 111);
  EXPECT_EQ(access.read(save::Firsttime), 1);
  EXPECT_EQ(access.read(save::Total), 0);
  EXPECT_EQ(access.read(save::Day), 0);
  // This key has no fixed default: the caller passes what to use when the file holds no value.
  EXPECT_EQ(access.read(save::Nextworkout, 1772701200), 1772701200);
  // A day that was never logged reads as the text "None" and as 0 repetitions, not as an error.
  EXPECT_EQ(access.logged_date(0), "None");
  EXPECT_EQ(access.logged_total(0), 0);
}

TEST_F(SaveFileTest, WrittenValuesReadBackInANewAccessAndFromANewApp) {
  {
    // Closed at the end of the block, because a second access cannot be opened while this one
    // lives.
    SaveAccess access = file.open();
    access.write(save::Progress, 231);
    access.write(save::Nextworkout, 1772787600);
    access.log_date(0, "5/3/2026");
    access.log_total(0, 31);
  }
  file.flush();
  // Looks at the file itself, so it shows what reached the disk and not what `file` remembers.
  EXPECT_EQ(ini_value(path(), "save1", "Progress"), "231");
  EXPECT_EQ(ini_value(path(), "Date", "0"), "5/3/2026");
  EXPECT_EQ(ini_value(path(), "Dailytotal", "0"), "31");
  // A second `SaveFile` on the same storage shares nothing in memory with the first, as after a
  // new start of the app.
  SaveFile again(storage, log, clock);
  const SaveAccess access = again.open();
  EXPECT_EQ(access.read(save::Progress), 231);
  // The fallback 0 differs from the stored number, so the value must have come from the file.
  EXPECT_EQ(access.read(save::Nextworkout, 0), 1772787600);
  EXPECT_EQ(access.logged_date(0), "5/3/2026");
  EXPECT_EQ(access.logged_total(0), 31);
}

TEST_F(SaveFileTest, NumbersReadAsTheNumbersTheyAreAndTextThatIsNoNumberAsMissing) {
  // The junk lines stand before and between the settings, so each value read after them also shows
  // that reading went on.
  write_file(path(),
             "junk line without an equals sign\n"
             "[save1]\n"
             "Progress = abc\n"
             "Firsttime = 0\n"
             "Total = 12.5\n"
             "Day = 2e1\n"
             "Nextworkout = nan\n"
             "garbage ]]] [[[\n"
             "[Dailytotal]\n"
             "0 = 7x\n"
             "1 = 7.0\n"
             "[Date]\n"
             "1 = 6/3/2026\n");
  const SaveAccess access = file.open();
  EXPECT_EQ(access.read(save::Progress), 111);
  // The default is 1, so reading 0 shows that the stored value was used.
  EXPECT_EQ(access.read(save::Firsttime), 0);
  EXPECT_EQ(access.read(save::Total), 12.5);
  // "2e1" is a number and reads as 20, while "nan" below counts as missing and gives the caller's
  // 42.
  EXPECT_EQ(access.read(save::Day), 20);
  EXPECT_EQ(access.read(save::Nextworkout, 42), 42);
  // "7x" is not cut down to 7: the whole value must be a number. "7.0" in the next line is one and
  // reads as 7.
  EXPECT_EQ(access.logged_total(0), 0);
  EXPECT_EQ(access.logged_total(1), 7);
  EXPECT_EQ(access.logged_date(1), "6/3/2026");
  // A negative day number finds no entry and reads as not logged.
  EXPECT_EQ(access.logged_date(-1), "None");
}

TEST_F(SaveFileTest, EmptyFileBehavesAsNoFile) {
  write_file(path(), "");
  const SaveAccess access = file.open();
  EXPECT_EQ(access.read(save::Progress), 111);
  EXPECT_EQ(access.read(save::Firsttime), 1);
}

TEST_F(SaveFileTest, AnAccessThatOnlyReadsNeverRewritesTheFile) {
  // Has a comment, a blank line and no spaces around the equals signs. Flushed text is spaced as
  // "Total = 15", so a rewrite would be likely to show in the bytes.
  const std::string hand_written = "; my notes\n[save1]\nProgress=231\n\n[Date]\n0=5/3/2026\n";
  write_file(path(), hand_written);
  // Catches a rewrite that happens to put back the same bytes.
  const auto before = std::filesystem::last_write_time(path());
  for (int i = 0; i < 3; ++i) {
    const SaveAccess access = file.open();
    EXPECT_EQ(access.read(save::Progress), 231);
  }
  EXPECT_EQ(read_file(path()), hand_written);
  EXPECT_EQ(std::filesystem::last_write_time(path()), before);
}

TEST_F(SaveFileTest, ACachedReadStillSeesAChangeMadeFromOutside) {
  write_file(path(), "[save1]\nTotal = 10\n");
  // Fills the cache, so the reads that follow can go wrong if a change on disk goes unnoticed.
  EXPECT_EQ(file.open().read(save::Total), 10);
  write_file(path(), "[save1]\nTotal = 20\n");  // same size, new contents
  EXPECT_EQ(file.open().read(save::Total), 20);
  std::filesystem::remove(path());
  // A file that has gone must not be answered from the cache: the read falls back to the default,
  // 0.
  EXPECT_EQ(file.open().read(save::Total), 0);
  write_file(path(), "[save1]\nTotal = 3000\n");
  // The file exists again after its absence was noticed, and it must be read afresh.
  EXPECT_EQ(file.open().read(save::Total), 3000);
}

TEST_F(SaveFileTest, WritesKeepWhatTheOtherKeysHeld) {
  write_file(path(), "[save1]\nProgress = 523\nTotal = 99\n[Date]\n0 = 1/1/2026\n");
  {
    SaveAccess access = file.open();
    // Reads and writes in one access: 99 + 1 = 100. Progress and the logged date are not touched
    // and must survive the replacement.
    access.write(save::Total, access.read(save::Total) + 1);
  }
  file.flush();
  EXPECT_EQ(ini_value(path(), "save1", "Progress"), "523");
  EXPECT_EQ(ini_value(path(), "save1", "Total"), "100");
  EXPECT_EQ(ini_value(path(), "Date", "0"), "1/1/2026");
}

// Makes writes beyond `bytes` fail for this process, as a full disk would, while it lives.
class FileSizeLimit {
 public:
  // Lowers only the soft limit and keeps the hard one, so the process may raise it again
  // afterwards.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error instead. It is set before the limit, so there is no
    // moment when the signal could strike.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  // Undone in reverse: the old limit comes back first, and the signal is ignored until then.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    // Restoring the handler the test found; a destructor has no one to tell if that fails.
    static_cast<void>(std::signal(SIGXFSZ, previous_));
  }
  // One object stands for one change to the process. A copy or a moved-from object would put the
  // old limit back a second time, possibly while the limit is still wanted.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  FileSizeLimit(FileSizeLimit&&) = delete;
  FileSizeLimit& operator=(FileSizeLimit&&) = delete;

  // False where the system lets a file grow past the limit (node under the web build).
  [[nodiscard]] static bool enforced(const std::filesystem::path& folder) {
    // Tries the limit with a real write in the test's own folder, since setting it may succeed
    // without having any effect.
    const std::filesystem::path probe = folder / "limit-probe";
    bool stopped = false;
    {
      // The inner block ends the limit before the probe file is removed and the answer returned.
      const FileSizeLimit limit(8);
      std::ofstream out(probe, std::ios::binary);
      // Flushed at once, because text left in the stream's buffer would not meet the limit before
      // the check below.
      out << "more than eight bytes" << std::flush;
      stopped = !out;
    }
    std::filesystem::remove(probe);
    return stopped;
  }

 private:
  // The limits found on construction, put back by the destructor.
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(SaveFileTest, AWriteThatFailsMidwayLeavesTheOldFileIntactAndReadable) {
  if (!FileSizeLimit::enforced(dir.path())) GTEST_SKIP() << "this system does not limit a file's size";
  // Forty dated lines of at least 13 bytes make the text well over 500 bytes, far past the limit
  // of 64 set below.
  std::string old_text = "[save1]\nProgress = 231\nTotal = 100\nDay = 40\n[Date]\n";
  for (int d = 0; d < 40; ++d) old_text += std::to_string(d) + " = 5/3/2026\n";
  write_file(path(), old_text);
  {
    const FileSizeLimit full_disk(64);  // the new file is larger: its write stops after 64 bytes
    // Declared after the limit and so closed before it is lifted: the whole attempt runs on the
    // "full disk".
    SaveAccess access = file.open();
    access.write(save::Total, 109);
    file.flush();
  }
  EXPECT_EQ(read_file(path()), old_text);
  // One failed flush gives one line in the log.
  EXPECT_EQ(log.lines.size(), 1U);
  // No temporary file is left behind, and the change that failed waits for the next one.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
  // Pending, not refused: the change is still held in memory and can be written later. The next
  // line reads it back as 109 while the disk still has 100.
  EXPECT_EQ(file.state(), SaveState::Pending);
  EXPECT_EQ(file.open().read(save::Total), 109);
  {
    SaveAccess access = file.open();
    // A second change after the limit is gone. The next flush must carry it together with the
    // total that failed before.
    access.write(save::Progress, 232);
  }
  file.flush();
  EXPECT_EQ(file.state(), SaveState::Saved);
  EXPECT_EQ(ini_value(path(), "save1", "Progress"), "232");
  EXPECT_EQ(ini_value(path(), "save1", "Total"), "109");
  // The last logged day is there, so the file was written to its end.
  EXPECT_EQ(ini_value(path(), "Date", "39"), "5/3/2026");
}

TEST_F(SaveFileTest, AFileThatCannotBeReadIsNeverOverwritten) {
  if (::geteuid() == 0) {
    // Permissions do not stop root; a folder in the file's place is unreadable as a file for everyone.
    std::filesystem::create_directory(path());
  } else {
    // A file with a real value but no read permission. Its 5 must neither be read nor replaced.
    write_file(path(), "[save1]\nTotal = 5\n");
    std::filesystem::permissions(path(), std::filesystem::perms::none);
  }
  {
    SaveAccess access = file.open();
    // An unreadable file reads as defaults, so the app can go on.
    EXPECT_EQ(access.read(save::Total), 0);
    // Accepted in memory, but it must not reach the disk: it was made without knowing what the
    // file holds, and writing it would lose the old record.
    access.write(save::Total, 1);
  }
  file.flush();
  EXPECT_EQ(log.lines.size(), 1U);
  if (::geteuid() == 0) {
    EXPECT_TRUE(std::filesystem::is_directory(path()));
  } else {
    // The test needs read permission again to look inside; changing permissions leaves the
    // contents alone.
    std::filesystem::permissions(path(), std::filesystem::perms::owner_read);
    EXPECT_EQ(ini_value(path(), "save1", "Total"), "5");
  }
}

TEST_F(SaveFileTest, RemoveDeletesTheFileAndEveryReadGoesBackToItsDefault) {
  {
    SaveAccess access = file.open();
    // Flushed below, so there is a real file to delete and values in memory that must go with it.
    access.write(save::Day, 3);
    access.log_date(2, "7/3/2026");
  }
  file.flush();
  file.remove();
  EXPECT_FALSE(std::filesystem::exists(path()));
  file.remove();  // nothing to delete is fine
  EXPECT_TRUE(log.lines.empty());
  const SaveAccess access = file.open();
  // Read through the same `file`, which shows that its remembered values were dropped along with
  // the file on disk.
  EXPECT_EQ(access.read(save::Day), 0);
  EXPECT_EQ(access.logged_date(2), "None");
}

TEST_F(SaveFileTest, WritesWaitForTheFlushAndLaterAccessesSeeThemBeforeIt) {
  write_file(path(), "[save1]\nTotal = 10\n");
  {
    SaveAccess access = file.open();
    // 10 + 5 = 15, held in memory until the flush.
    access.write(save::Total, access.read(save::Total) + 5);
  }
  {
    SaveAccess access = file.open();
    // The second access sees the first one's change, although the check after this block finds the
    // old text still on disk.
    EXPECT_EQ(access.read(save::Total), 15);
    access.log_total(0, 5);
  }
  EXPECT_EQ(read_file(path()), "[save1]\nTotal = 10\n");
  file.flush();
  // Both accesses land in one replacement. The existing section keeps its place, and the new one
  // is added after a blank line.
  EXPECT_EQ(read_file(path()), "[save1]\nTotal = 15\n\n[Dailytotal]\n0 = 5\n");
  file.flush();  // nothing new: no second replacement
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveFileTest, ANestedAccessIsRefusedAndTheOuterOneKeepsItsWrites) {
  {
    SaveAccess outer = file.open();
    outer.write(save::Day, 4);
    // The first access still lives here. The refusal must not close it or drop what it wrote.
    EXPECT_THROW((void)file.open(), std::logic_error);
    // Removing is refused for the same reason: the open access would be left working on a record
    // that is gone.
    EXPECT_THROW(file.remove(), std::logic_error);
    // Written after both refusals, to show that the outer access still works.
    outer.write(save::Total, 40);
  }
  file.flush();
  EXPECT_EQ(ini_value(path(), "save1", "Day"), "4");
  EXPECT_EQ(ini_value(path(), "save1", "Total"), "40");
  // The refused access left nothing open behind it.
  EXPECT_NO_THROW((void)file.open());
}

// A history of `days` training days of 31 repetitions in March.
std::string history(int days) { return history_of(days, 31, 3); }

// Puts a zero byte after each character, behind the little-endian byte order mark. This is correct
// UTF-16 only for plain ASCII text, which is all it is given here.
std::string as_utf16(const std::string& text) {
  std::string out = "\xFF\xFE";
  for (const char c : text) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

// Whether every line of `original` but those holding `changed` is still in `now`, in the same order.
bool keeps_lines(const std::string& original, const std::string& now, const std::string& changed) {
  // Moves past each line found, so later lines must come after it, and a line that occurs twice
  // must be found twice.
  std::size_t at = 0;
  for (std::size_t start = 0; start < original.size();) {
    const std::size_t end = original.find('\n', start);
    // Cut together with its newline, so a line that was lengthened at its end does not match.
    // `original` must end with a newline.
    const std::string line = original.substr(start, end - start + 1);
    start = end + 1;
    // The test changes these lines on purpose, so they are not looked for.
    if (line.find(changed) != std::string::npos) continue;
    at = now.find(line, at);
    if (at == std::string::npos) return false;
    at += line.size();
  }
  return true;
}

TEST_F(SaveFileTest, ADamagedFileIsReadAsFarAsItGoesAndKeptByteForByteBeforeItIsReplaced) {
  // Each case is read, changed by 10 repetitions, flushed and read again by a new `SaveFile`.
  struct Case {
    std::string name;
    std::string text;
    double day;        // what the app reads
    double total;
    int logged_days;   // days whose date and repetitions read back
    bool kept;         // whether the original is copied beside the file
  };
  // With 31 repetitions a day, 30 days total 930 and 3 days 93. Some values are recovered from the
  // log: a Day of 0 beside 30 logged days reads as 30, and a Total of -5 as 930. A Total that is
  // no number reads as 0. Cases with `kept` false are unusual but whole, such as "+5" or "3e0".
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it reads as the number below it.
  const std::vector<Case> cases{
      {"a NUL after Day", replaced(history(30), "Day = 30\n", "Day = 30\0\n"s), 30, 930, 30, true},
      {"a header without its bracket", replaced(history(30), "[Dailytotal]", "[Dailytotal"), 30, 930, 30, true},
      {"UTF-16", as_utf16(history(30)), 30, 930, 30, true},
      {"a note after a number", replaced(history(3), "Total = 93", "Total = 1040 ; note"), 3, 1040, 3, true},
      {"a quoted number", replaced(history(3), "Total = 93", "Total = \"1040\""), 3, 0, 3, true},
      {"a word for a number", replaced(history(3), "Total = 93", "Total = abc"), 3, 0, 3, true},
      {"a line that is nothing", replaced(history(3), "[Date]\n", "[Date]\nthis is no setting\n"), 3, 93, 3, true},
      {"a key given twice", replaced(history(3), "Day = 3\n", "Day = 2\nDay = 3\n"), 3, 93, 3, true},
      {"a comment in Latin-1", "; caf\xE9\n" + history(3), 3, 93, 3, true},
      {"a plus sign", replaced(history(3), "Total = 93", "Total = +5"), 3, 5, 3, false},
      {"a fraction", replaced(history(3), "Total = 93", "Total = 100.5"), 3, 100.5, 3, false},
      {"past 2^53", replaced(history(3), "Total = 93", "Total = 9007199254740993"), 3, 9007199254740992.0, 3, false},
      {"an exponent", replaced(history(3), "Day = 3", "Day = 3e0"), 3, 93, 3, false},
      {"byte order mark and CRLF", "\xEF\xBB\xBF" + replaced(history(1), "\n", "\r\n"), 1, 31, 1, false},
      {"comments, case and odd spacing", "; mine\n" + replaced(history(2), "Total = 62", "  total=62   "), 2, 62, 2,
       false},
      // Values the app never writes: the careful reading goes on after the highest day logged.
      {"no [save1] line", replaced(history(30), "[save1]\n", ""), 30, 930, 30, true},
      {"a Day below the log", replaced(history(30), "Day = 30", "Day = 0"), 30, 930, 30, true},
      {"a Day past any record", replaced(history(30), "Day = 30", "Day = 1e18"), 30, 930, 30, true},
      {"a negative Day", replaced(history(30), "Day = 30", "Day = -3"), 30, 930, 30, true},
      {"a Day that is no whole number", replaced(history(3), "Day = 3", "Day = 2.5"), 3, 93, 3, true},
      {"a Day ahead of the log", replaced(history(3), "Day = 3", "Day = 7"), 7, 93, 3, false},
      {"a negative Total", replaced(history(30), "Total = 930", "Total = -5"), 30, 930, 30, true},
  };
  // The time in the name comes from the fixture's clock, so it is known in advance.
  const std::filesystem::path copy = dir.path() / "savedata.ini.damaged-20260305-090000";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears away the copy of the case before, so finding one later means that this case made it.
    std::filesystem::remove(copy);
    write_file(path(), c.text);
    log.lines.clear();
    // A new object for each case, so nothing remembered from the last one can hide a wrong
    // reading.
    SaveFile fresh(storage, log, clock);
    std::vector<std::string> dates;
    {
      SaveAccess access = fresh.open();
      EXPECT_EQ(access.read(save::Day), c.day);
      EXPECT_EQ(access.read(save::Total), c.total);
      for (int d = 0; d < 30; ++d) {
        // Always asks for 30 days, also where fewer were logged. A day counts only if both its
        // date and its 31 repetitions come back.
        if (access.logged_date(d) != save::no_date && access.logged_total(d) == 31) dates.push_back(access.logged_date(d));
      }
      // Reading alone never rewrites the file, so a change is needed to bring about the
      // replacement and, for damaged files, the copy.
      access.write(save::Total, access.read(save::Total) + 10);
    }
    EXPECT_EQ(static_cast<int>(dates.size()), c.logged_days);
    fresh.flush();
    const std::string now = read_file(path());
    // However damaged the original was, the new file must pass the check as a whole record.
    EXPECT_TRUE(check_save_text(now).whole) << check_save_text(now).problem.english();
    EXPECT_EQ(std::filesystem::exists(copy), c.kept);
    if (c.kept) {
      // The copy must equal the original byte for byte, including the parts that could not be
      // read.
      EXPECT_EQ(read_file(copy), c.text);
      EXPECT_NE(std::find_if(log.lines.begin(), log.lines.end(),
                             [](const std::string& l) { return l.find("savedata.ini.damaged-20260305-090000") != std::string::npos; }),
                log.lines.end());
    } else {
      // "otal" leaves out the first letter so that it covers both "Total" and the "total" of the
      // odd-spacing case. It also passes over the "[Dailytotal]" header. All other lines must
      // survive, comments included.
      EXPECT_TRUE(keeps_lines(c.text, now, "otal")) << now;
      EXPECT_TRUE(log.lines.empty());
    }
    // What was read is what the replacement holds: every logged day and the new total.
    SaveFile again(storage, log, clock);
    const SaveAccess access = again.open();
    // Read by another new object, so this comes from the replacement on disk.
    EXPECT_EQ(access.read(save::Total), c.total + 10);
    EXPECT_EQ(access.read(save::Day), c.day);
    for (std::size_t d = 0; d < dates.size(); ++d) EXPECT_EQ(access.logged_date(static_cast<double>(d)), dates[d]);
  }
}

TEST_F(SaveFileTest, ADamagedFileIsKeptOnceAndTheCopyOutlivesTheReset) {
  // One junk line is enough to make the file count as damaged, while its total of 5 can still be
  // read.
  write_file(path(), "[save1]\nTotal = 5\njunk\n");
  // The first flush keeps the copy and writes a whole file, so the two after it find no damage and
  // make no more copies.
  for (int i = 0; i < 3; ++i) {
    {
      SaveAccess access = file.open();
      access.write(save::Total, access.read(save::Total) + 1);
    }
    file.flush();
  }
  // 5 plus one for each of the three rounds.
  EXPECT_EQ(ini_value(path(), "save1", "Total"), "8");
  file.remove();
  std::vector<std::string> left;
  // Lists the whole folder after the reset: the save file is gone, and exactly one copy remains.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"savedata.ini.damaged-20260305-090000"});
}

// Storage whose reads run out of memory, as reading a very large history on a small device would.
class OutOfMemoryStorage final : public Storage {
 public:
  // Says the file is there, so it cannot be taken for a missing one and the failure comes from the
  // read.
  FileProbe probe(std::string_view /*name*/) override { return {FileState::Present, {1, 2, 40'000'000, 3}}; }
  std::optional<std::string> read(std::string_view /*name*/) override { throw std::bad_alloc(); }
  // Counts the call and reports success. A wrong write thus shows in `writes` and is not mistaken
  // for a storage failure.
  FileNow replace(std::string_view /*name*/, std::string_view /*contents*/) override { return ++writes, FileNow::AsAsked; }
  // Counted in the same number, so an attempt to create a copy would show as well.
  FileNow create(std::string_view /*name*/, std::string_view /*contents*/) override { return ++writes, FileNow::AsAsked; }
  FileNow remove(std::string_view /*name*/) override { return FileNow::AsAsked; }
  int writes = 0;
};

TEST_F(SaveFileTest, AFileTooLargeForMemoryCannotBeReadAndIsNeverReplaced) {
  OutOfMemoryStorage huge;
  SaveFile big(huge, log, clock);
  {
    // The failed allocation must not escape to the caller: opening works, and the read gives the
    // default.
    SaveAccess access = big.open();
    EXPECT_EQ(access.read(save::Day), 0);
    access.write(save::Day, 1);
  }
  big.flush();
  // Neither a replacement nor a copy was tried.
  EXPECT_EQ(huge.writes, 0);
  ASSERT_EQ(log.lines.size(), 2U);
  // The first line gives memory as the reason, so it can be told apart from a file that may not be
  // opened.
  EXPECT_EQ(log.lines[0], "savedata.ini is too large to read into memory; it is left as it is");
}

TEST_F(SaveFileTest, AFileOfFarMoreLinesThanAnyRecordIsLeftAsItIsAndNeverReplaced) {
  std::string text = history(30);
  // The header lines alone reach `most_save_lines`, and the history before them takes the text
  // past it.
  for (std::size_t i = 0; i < most_save_lines; ++i) text += "[s]\n";
  write_file(path(), text);
  {
    SaveAccess access = file.open();
    // The history holds 30 days, but nothing of it is used: past the line limit the file is not
    // read even in part.
    EXPECT_EQ(access.read(save::Day), 0);
    access.write(save::Day, 1);
  }
  file.flush();
  EXPECT_TRUE(file.unreadable());
  // Refused, where a failed write leaves the state pending: this change will not be written over
  // the file.
  EXPECT_EQ(file.state(), SaveState::Refused);
  EXPECT_EQ(read_file(path()), text);
  // Still one file in the folder. Nothing is replaced, so no copy is made either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace armcoach::testing
