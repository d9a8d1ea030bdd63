// The save file's guarantees: defaults for what is missing or damaged, atomic replacement, no
// rewrite on a read, and a cached read that still sees changes made from outside.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "platform/posix/directory_storage.h"
#include "programme/save_file.h"
#include "tests/recorded_log.h"
#include "tests/support.h"

namespace armcoach::testing {
namespace {

class SaveFileTest : public ::testing::Test {
 protected:
  TempDir dir;
  DirectoryStorage storage{dir.path()};
  RecordedLog log;
  SaveFile file{storage, log};
  [[nodiscard]] std::filesystem::path path() const { return dir.path() / "savedata.ini"; }
};

TEST_F(SaveFileTest, NoFileReadsEveryDefault) {
  const SaveAccess access = file.open();
  EXPECT_EQ(access.read(save::Progress), 111);
  EXPECT_EQ(access.read(save::Firsttime), 1);
  EXPECT_EQ(access.read(save::Total), 0);
  EXPECT_EQ(access.read(save::Day), 0);
  EXPECT_EQ(access.read(save::Nextworkout, 1772701200), 1772701200);
  EXPECT_EQ(access.logged_date(0), "None");
  EXPECT_EQ(access.logged_total(0), 0);
}

TEST_F(SaveFileTest, WrittenValuesReadBackInANewAccessAndFromANewApp) {
  {
    SaveAccess access = file.open();
    access.write(save::Progress, 231);
    access.write(save::Nextworkout, 1772787600);
    access.log_date(0, "5/3/2026");
    access.log_total(0, 31);
  }
  EXPECT_EQ(ini_value(path(), "save1", "Progress"), "231");
  EXPECT_EQ(ini_value(path(), "Date", "0"), "5/3/2026");
  EXPECT_EQ(ini_value(path(), "Dailytotal", "0"), "31");
  SaveFile again(storage, log);
  const SaveAccess access = again.open();
  EXPECT_EQ(access.read(save::Progress), 231);
  EXPECT_EQ(access.read(save::Nextworkout, 0), 1772787600);
  EXPECT_EQ(access.logged_date(0), "5/3/2026");
  EXPECT_EQ(access.logged_total(0), 31);
}

TEST_F(SaveFileTest, ValuesThatAreNotWholeNumbersReadAsMissing) {
  write_file(path(),
             "junk line without an equals sign\n"
             "[save1]\n"
             "Progress = abc\n"
             "Firsttime = 0\n"
             "Total = 12.5\n"
             "Day = 1e300\n"
             "Nextworkout = nan\n"
             "garbage ]]] [[[\n"
             "[Dailytotal]\n"
             "0 = 7x\n"
             "1 = 7.0\n"
             "[Date]\n"
             "1 = 6/3/2026\n");
  const SaveAccess access = file.open();
  EXPECT_EQ(access.read(save::Progress), 111);
  EXPECT_EQ(access.read(save::Firsttime), 0);
  EXPECT_EQ(access.read(save::Total), 0);
  EXPECT_EQ(access.read(save::Day), 0);
  EXPECT_EQ(access.read(save::Nextworkout, 42), 42);
  EXPECT_EQ(access.logged_total(0), 0);
  EXPECT_EQ(access.logged_total(1), 7);
  EXPECT_EQ(access.logged_date(1), "6/3/2026");
  EXPECT_EQ(access.logged_date(-1), "None");
}

TEST(WholeNumber, AcceptsOnlyExactWholeNumbers) {
  const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases{
      {"111", 111},       {" 42 ", 42},          {"-5", -5},          {"7.0", 7},
      {"", std::nullopt}, {"abc", std::nullopt}, {"1.5", std::nullopt}, {"inf", std::nullopt},
      {"12abc", std::nullopt}, {"9007199254740993", std::nullopt}, {"9007199254740992", 9007199254740992},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(whole_number(text), expected) << '"' << text << '"';
}

TEST_F(SaveFileTest, EmptyFileBehavesAsNoFile) {
  write_file(path(), "");
  const SaveAccess access = file.open();
  EXPECT_EQ(access.read(save::Progress), 111);
  EXPECT_EQ(access.read(save::Firsttime), 1);
}

TEST_F(SaveFileTest, AnAccessThatOnlyReadsNeverRewritesTheFile) {
  const std::string hand_written = "; my notes\n[save1]\nProgress=231\n\n[Date]\n0=5/3/2026\n";
  write_file(path(), hand_written);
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
  EXPECT_EQ(file.open().read(save::Total), 10);
  write_file(path(), "[save1]\nTotal = 20\n");  // same size, new contents
  EXPECT_EQ(file.open().read(save::Total), 20);
  std::filesystem::remove(path());
  EXPECT_EQ(file.open().read(save::Total), 0);
  write_file(path(), "[save1]\nTotal = 3000\n");
  EXPECT_EQ(file.open().read(save::Total), 3000);
}

TEST_F(SaveFileTest, WritesKeepWhatTheOtherKeysHeld) {
  write_file(path(), "[save1]\nProgress = 523\nTotal = 99\n[Date]\n0 = 1/1/2026\n");
  {
    SaveAccess access = file.open();
    access.write(save::Total, access.read(save::Total) + 1);
  }
  EXPECT_EQ(ini_value(path(), "save1", "Progress"), "523");
  EXPECT_EQ(ini_value(path(), "save1", "Total"), "100");
  EXPECT_EQ(ini_value(path(), "Date", "0"), "1/1/2026");
}

// Makes writes beyond `bytes` fail for this process, as a full disk would, while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    // Restoring the handler the test found; a destructor has no one to tell if that fails.
    static_cast<void>(std::signal(SIGXFSZ, previous_));
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  FileSizeLimit(FileSizeLimit&&) = delete;
  FileSizeLimit& operator=(FileSizeLimit&&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(SaveFileTest, AWriteThatFailsMidwayLeavesTheOldFileIntactAndReadable) {
  std::string old_text = "[save1]\nProgress = 231\nTotal = 100\nDay = 40\n[Date]\n";
  for (int d = 0; d < 40; ++d) old_text += std::to_string(d) + " = 5/3/2026\n";
  write_file(path(), old_text);
  {
    const FileSizeLimit full_disk(64);  // the new file is larger: its write stops after 64 bytes
    SaveAccess access = file.open();
    access.write(save::Total, 109);
  }
  EXPECT_EQ(read_file(path()), old_text);
  EXPECT_EQ(log.lines.size(), 1U);
  // No temporary file is left behind, and the app goes on reading what is on disk.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
  EXPECT_EQ(file.open().read(save::Total), 100);
  {
    SaveAccess access = file.open();
    access.write(save::Total, 109);
  }
  EXPECT_EQ(ini_value(path(), "save1", "Total"), "109");
  EXPECT_EQ(ini_value(path(), "Date", "39"), "5/3/2026");
}

TEST_F(SaveFileTest, AFileThatCannotBeReadIsNeverOverwritten) {
  if (::geteuid() == 0) {
    // Permissions do not stop root; a folder in the file's place is unreadable as a file for everyone.
    std::filesystem::create_directory(path());
  } else {
    write_file(path(), "[save1]\nTotal = 5\n");
    std::filesystem::permissions(path(), std::filesystem::perms::none);
  }
  {
    SaveAccess access = file.open();
    EXPECT_EQ(access.read(save::Total), 0);
    access.write(save::Total, 1);
  }
  EXPECT_EQ(log.lines.size(), 1U);
  if (::geteuid() == 0) {
    EXPECT_TRUE(std::filesystem::is_directory(path()));
  } else {
    std::filesystem::permissions(path(), std::filesystem::perms::owner_read);
    EXPECT_EQ(ini_value(path(), "save1", "Total"), "5");
  }
}

TEST_F(SaveFileTest, RemoveDeletesTheFileAndEveryReadGoesBackToItsDefault) {
  {
    SaveAccess access = file.open();
    access.write(save::Day, 3);
    access.log_date(2, "7/3/2026");
  }
  file.remove();
  EXPECT_FALSE(std::filesystem::exists(path()));
  file.remove();  // nothing to delete is fine
  EXPECT_TRUE(log.lines.empty());
  const SaveAccess access = file.open();
  EXPECT_EQ(access.read(save::Day), 0);
  EXPECT_EQ(access.logged_date(2), "None");
}

}  // namespace
}  // namespace armcoach::testing
