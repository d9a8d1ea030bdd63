// Backing up and restoring the record through the storage port: the bytes kept exactly, a refused file
// changing nothing, and the replaced record kept as a copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/posix/directory_storage.h"
#include "programme/save_file.h"
#include "record/backup.h"
#include "record/restore.h"
#include "tests/support.h"

namespace armcoach::testing {
namespace {

// Fixed so the dated names are known in advance: day 5, month 3, year 2026 gives "2026-03-05" in
// the names checked below.
constexpr CalendarDate today{5, 3, 2026};
// The two records differ in every value and in their line endings, CRLF here and LF in `chosen`,
// so a byte comparison shows which one a file holds and whether its line endings were touched.
const std::string current = "[save1]\r\nDay = 2\r\nTotal = 70\r\n[Date]\r\n0 = 4/3/2026\r\n1 = 5/3/2026\r\n";
const std::string chosen = "[save1]\nDay = 1\nTotal = 30\n[Date]\n0 = 1/1/2026\n[Dailytotal]\n0 = 30\n";

// Every file of a folder with its bytes, to tell that nothing changed.
std::map<std::string, std::string> contents(const std::filesystem::path& folder) {
  // Sorted by name, so two snapshots compare equal whatever order the directory is walked in.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // A folder has no bytes to read. It gets a marker instead, which the test that puts a folder
    // in the save file's place relies on.
    files[entry.path().filename().string()] = entry.is_regular_file() ? read_file(entry.path()) : "(folder)";
  }
  return files;
}

// The data folder, whose writes of one named file can be made to fail.
class FailingStorage final : public Storage {
 public:
  // Everything but a write to the failing name goes to the real directory storage, so the results
  // can be checked on disk.
  explicit FailingStorage(const std::filesystem::path& folder) : inner_(folder) {}
  FileProbe probe(std::string_view name) override { return inner_.probe(name); }
  std::optional<std::string> read(std::string_view name) override { return inner_.read(name); }
  FileNow replace(std::string_view name, std::string_view text) override {
    // Answers `Unchanged` without reaching the folder, which keeps the answer true: nothing was
    // written.
    return name == failing ? FileNow::Unchanged : inner_.replace(name, text);
  }
  FileNow create(std::string_view name, std::string_view text) override {
    // Fails in the same way as `replace`, so a test can name a file without depending on which of
    // the two calls writes it.
    return name == failing ? FileNow::Unchanged : inner_.create(name, text);
  }
  FileNow remove(std::string_view name) override { return inner_.remove(name); }
  // Matches no file name used here, so every write goes through until a test sets it.
  std::string failing = "(none)";

 private:
  DirectoryStorage inner_;
};

// Tests write their starting files straight to the folder and not through `storage`, so a failure
// set up for one name cannot disturb the preparation.
class Restore : public ::testing::Test {
 protected:
  // Declared before `storage`, which is built from its path. Members are initialised in the order
  // of declaration.
  TempDir dir;
  FailingStorage storage{dir.path()};
  [[nodiscard]] std::filesystem::path save_path() const { return dir.path() / "savedata.ini"; }

  // Restores, expecting a refusal that names the fault, and checks that nothing in the folder changed.
  void expect_refused(std::string_view text, const std::string& because) {
    // The whole folder is compared, not just the save file, so a leftover copy or temporary file
    // counts as a change too.
    const auto before = contents(dir.path());
    const auto result = restore(storage, text, today);
    // Null when the restore went through. The assertion then leaves this helper before the pointer
    // is used, but the calling test goes on.
    const auto* refusal = std::get_if<Refusal>(&result);
    ASSERT_NE(refusal, nullptr) << because;
    EXPECT_NE(refusal->sentence.find(because), std::string::npos) << refusal->sentence;
    EXPECT_EQ(refusal->sentence.find('\n'), std::string::npos);
    EXPECT_EQ(refusal->sentence.back(), '.');
    EXPECT_EQ(contents(dir.path()), before) << because;
  }
};

TEST_F(Restore, AFileThatIsNoWholeRecordOfThisAppIsRefusedAndNothingChanges) {
  // A record is in place, so a wrongly accepted file would show as a change to it.
  write_file(save_path(), current);
  // Each text is paired with a part of the sentence it must be refused with. "[save10]" starts
  // like the wanted header but is a different section. The text with the NUL byte is given its
  // length, 18, because a string built from the bare literal would stop at that byte.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "The file is empty."},
      {"[General]\nvolume = 3\nname = other\n", "not an armcoach record"},
      {"; only a comment\n\n", "not an armcoach record"},
      {"[save10]\nDay = 1\n", "not an armcoach record"},
      {"Day = 3\n[save10]\nDay = 1\n[Date]\n0 = 5/3/2026\n", "Line 1 is a setting before any section header."},
      {"[save1]\nDay = 1e18\n", "is not a whole number from 0 to 1000000."},
      {"[save1]\nDay = -4\n", "is not a whole number from 0 to 1000000."},
      {"[save1]\nDay = 0\n[Date]\n0 = 5/3/2026\n1 = 6/3/2026\n", "is below the days the log holds."},
      {"[save1]\nDay = 1\nTotal = -30\n", "Total, the repetitions of every day, is below zero."},
      {[] {
         // A million four-byte lines come to about 4 MB. That is under the 10 MB limit, so the
         // number of lines is what refuses the text and not its size.
         std::string sections;
         for (int i = 0; i < 1'000'000; ++i) sections += "[s]\n";
         return "[save1]\nDay = 1\n" + sections;
       }(),
       "more than 100000 lines"},
      {"[save1]\nDay = 3\nTotal = 90\nthree good days\n", "Line 4 is not a setting or a section header."},
      {"[save1]\nDay = 3\n[Dailytotal\n0 = 30\n", "Line 3 is a section header without its closing bracket."},
      {"[save1]\nDay = 3\nDay = 4\n", "Line 3 gives Day a second time."},
      {"[save1]\nTotal = lots\n", "Line 2 gives Total a value that is not a number."},
      {std::string("[save1]\nDay = 3\n\0\n", 18), "Line 3 holds a NUL byte."},
      {std::string(restore_size_limit + 1, ';'), "larger than 10 MB"},
  };
  // All cases share one folder, which works because each refusal must leave it as it was for the
  // next.
  for (const auto& [text, because] : cases) expect_refused(text, because);
}

TEST_F(Restore, TheSizeAloneRefusesAFileBeforeItIsRead) {
  // The limit itself is still allowed; one byte more is refused, as the last case of the test
  // above shows.
  EXPECT_EQ(check_restore_size(restore_size_limit), std::nullopt);
  ASSERT_TRUE(check_restore_size(50'000'000));
  EXPECT_NE(check_restore_size(50'000'000)->sentence.find("larger than 10 MB"), std::string::npos);
}

TEST_F(Restore, ARecordReplacesTheCurrentOneWhichIsKeptAsItWas) {
  write_file(save_path(), current);
  // The current record must end up under the dated name and the chosen one under the save file's
  // name, each byte for byte.
  const auto first = restore(storage, chosen, today);
  ASSERT_TRUE(std::holds_alternative<Restored>(first));
  EXPECT_EQ(std::get<Restored>(first).kept_as, "savedata.ini.before-restore-2026-03-05");
  EXPECT_EQ(read_file(save_path()), chosen);
  EXPECT_EQ(read_file(dir.path() / "savedata.ini.before-restore-2026-03-05"), current);

  // A second restore on the same day keeps the first restore's record under a name of its own.
  const std::string again = "\xEF\xBB\xBF; from another phone\r\n[ SAVE1 ]\r\nDay = 9\r\n";
  // This file has a byte order mark, a leading comment, CRLF endings and a header in other case
  // and spacing. It is accepted all the same and stored without being tidied.
  const auto second = restore(storage, again, today);
  ASSERT_TRUE(std::holds_alternative<Restored>(second));
  // The plain dated name is taken by the first restore's copy, so this one gets "-2". It holds
  // `chosen`, which was the current record by then.
  EXPECT_EQ(std::get<Restored>(second).kept_as, "savedata.ini.before-restore-2026-03-05-2");
  EXPECT_EQ(read_file(save_path()), again);
  EXPECT_EQ(read_file(dir.path() / "savedata.ini.before-restore-2026-03-05"), current);
  EXPECT_EQ(read_file(dir.path() / "savedata.ini.before-restore-2026-03-05-2"), chosen);
}

TEST_F(Restore, WithNoCurrentRecordNothingIsKept) {
  const auto result = restore(storage, chosen, today);
  ASSERT_TRUE(std::holds_alternative<Restored>(result));
  EXPECT_EQ(std::get<Restored>(result).kept_as, std::nullopt);
  // Comparing the whole folder also rules out an empty copy.
  EXPECT_EQ(contents(dir.path()), (std::map<std::string, std::string>{{"savedata.ini", chosen}}));
}

TEST_F(Restore, ACurrentRecordThatCannotBeReadOrKeptIsNeverReplaced) {
  // A folder under the save file's name is something that exists but cannot be read as a file,
  // which must not be taken for having no record.
  std::filesystem::create_directory(save_path());
  expect_refused(chosen, "current record cannot be read");
  std::filesystem::remove(save_path());

  write_file(save_path(), current);
  // Only the copy's name fails. The save file could still be written, so finding it unchanged
  // shows that the restore stopped for want of a copy.
  storage.failing = "savedata.ini.before-restore-2026-03-05";
  expect_refused(chosen, "could not be kept as a copy");
}

TEST_F(Restore, AFailedReplacementLeavesTheCurrentRecordAsItWas) {
  write_file(save_path(), current);
  // The copy's name may be written here and only the save file's fails, so the folder check at the
  // end also covers a copy made on the way.
  storage.failing = "savedata.ini";
  const auto result = restore(storage, chosen, today);
  ASSERT_TRUE(std::holds_alternative<Refusal>(result));
  EXPECT_NE(std::get<Refusal>(result).sentence.find("could not be written"), std::string::npos);
  // A restore that did not happen leaves no copy of a record it never replaced.
  EXPECT_EQ(contents(dir.path()), (std::map<std::string, std::string>{{"savedata.ini", current}}));
}

TEST(Backup, TheSaveFileExactlyAsItIsUnderTheDatedName) {
  TempDir dir;
  DirectoryStorage storage{dir.path()};
  // Asked before any file is written: a missing record is refused instead of giving an empty
  // backup.
  const auto missing = back_up(storage, today);
  ASSERT_TRUE(std::holds_alternative<Refusal>(missing));
  EXPECT_NE(std::get<Refusal>(missing).sentence.find("no record to back up"), std::string::npos);

  // A line that is no setting, bytes that are not UTF-8, a NUL and no final newline. Restoring
  // refuses such damage, but a backup must carry it unchanged. The NUL is added as a one-character
  // string because a literal would end at it.
  const std::string odd = current + "junk without equals\n\xff\xfe" + std::string(1, '\0') + "[Dailytotal]\n0 = 7.0";
  write_file(dir.path() / "savedata.ini", odd);
  const auto backup = back_up(storage, today);
  ASSERT_TRUE(std::holds_alternative<Backup>(backup));
  EXPECT_EQ(std::get<Backup>(backup).name, "armcoach-record-2026-03-05.ini");
  EXPECT_EQ(std::get<Backup>(backup).bytes, odd);
}

}  // namespace
}  // namespace armcoach::testing
