// The record's command-line actions on real files: where a backup goes, what a restore refuses to read, and
// a run that stops at the first action that fails.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "platform/posix/directory_storage.h"
#include "platform/posix/record_files.h"
#include "tests/support.h"

namespace armcoach::testing {
namespace {

const std::string record = "[save1]\nDay = 2\nTotal = 70\n[Date]\n0 = 4/3/2026\n1 = 5/3/2026\n[Dailytotal]\n0 = 30\n1 = 40\n";

class RecordFiles : public ::testing::Test {
 protected:
  TempDir data;
  TempDir user;
  DirectoryStorage storage{data.path()};
  StillClock clock;
  std::ostringstream out;
  std::ostringstream err;

  int run(const std::vector<RecordRequest>& requests) {
    return run_record_requests(requests, storage, clock, "armcoach", out, err);
  }
  [[nodiscard]] std::filesystem::path save_path() const { return data.path() / "savedata.ini"; }
};

TEST_F(RecordFiles, EachActionWritesItsFileAndSaysWhereInOrder) {
  write_file(save_path(), record);
  const auto csv = user.path() / "log.csv";
  const auto chart = user.path() / "progress.svg";
  ASSERT_EQ(run({{RecordAction::Backup, user.path()},
                 {RecordAction::ExportCsv, csv},
                 {RecordAction::Chart, chart},
                 {RecordAction::Restore, user.path() / "armcoach-record-2026-03-05.ini"}}),
            0)
      << err.str();
  const auto backup = user.path() / "armcoach-record-2026-03-05.ini";
  EXPECT_EQ(read_file(backup), record);
  EXPECT_EQ(read_file(csv).substr(0, 22), "day,date,repetitions\r\n");
  EXPECT_EQ(read_file(chart).substr(0, 4), "<svg");
  EXPECT_EQ(out.str(), "Backed up the record to " + backup.string() + ".\nExported 2 logged days to " + csv.string() +
                           ".\nDrew the chart of 2 logged days to " + chart.string() + ".\nRestored the record from " +
                           backup.string() +
                           "; the one it replaced is kept in the data folder as "
                           "savedata.ini.before-restore-2026-03-05.\n");
  EXPECT_EQ(err.str(), "");
}

TEST_F(RecordFiles, ABackupGoesIntoAFolderMadeForItOrToTheFileNamed) {
  write_file(save_path(), record);
  write_file(user.path() / "plain", "an older backup");
  const std::string dated = "armcoach-record-2026-03-05.ini";
  struct Case {
    std::string named;
    std::filesystem::path written;
  };
  const std::vector<Case> cases = {
      {"made/", user.path() / "made" / dated},
      {"deep/er/backups", user.path() / "deep" / "er" / "backups" / dated},
      {".hidden", user.path() / ".hidden" / dated},
      {"plain", user.path() / "plain"},
      {"file.ini", user.path() / "file.ini"},
  };
  for (const Case& c : cases) {
    out.str("");
    ASSERT_EQ(run({{RecordAction::Backup, user.path() / c.named}}), 0) << c.named << ": " << err.str();
    EXPECT_EQ(read_file(c.written), record) << c.named;
    EXPECT_EQ(out.str(), "Backed up the record to " + c.written.string() + ".\n");
  }
}

TEST_F(RecordFiles, ABackupFolderThatCannotBeMadeIsRefused) {
  write_file(save_path(), record);
  write_file(user.path() / "file", "");
  EXPECT_EQ(run({{RecordAction::Backup, user.path() / "file" / "backups"}}), 1);
  EXPECT_EQ(err.str(), "armcoach: " + (user.path() / "file" / "backups").string() + ": The folder cannot be made.\n");
  EXPECT_EQ(out.str(), "");
}

TEST_F(RecordFiles, TheCountOfDaysIsSaidInTheRightNumber) {
  for (const auto& [text, days] : {std::pair{std::string("[save1]\nDay = 1\nTotal = 30\n[Date]\n0 = 4/3/2026\n"
                                                         "[Dailytotal]\n0 = 30\n"), "1 logged day"},
                                   std::pair{record, "2 logged days"}}) {
    write_file(save_path(), text);
    out.str("");
    const auto csv = user.path() / "log.csv";
    ASSERT_EQ(run({{RecordAction::ExportCsv, csv}, {RecordAction::Chart, user.path() / "progress.svg"}}), 0);
    EXPECT_EQ(out.str(), "Exported " + std::string(days) + " to " + csv.string() + ".\nDrew the chart of " + days +
                             " to " + (user.path() / "progress.svg").string() + ".\n");
  }
}

TEST_F(RecordFiles, ARefusalIsOneLineNamingTheFileAndStopsTheActionsAfterIt) {
  const auto csv = user.path() / "log.csv";
  EXPECT_EQ(run({{RecordAction::Backup, user.path() / "backup.ini"}, {RecordAction::ExportCsv, csv}}), 1);
  EXPECT_EQ(err.str(), "armcoach: " + (user.path() / "backup.ini").string() +
                           ": There is no record to back up yet: nothing has been saved on this device.\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_FALSE(std::filesystem::exists(csv));
}

TEST_F(RecordFiles, AFileThatCannotBeWrittenOrReadIsRefused) {
  write_file(save_path(), record);
  ASSERT_EQ(::mkfifo((user.path() / "pipe").c_str(), 0600), 0);
  struct Case {
    RecordRequest request;
    std::string because;
  };
  const std::vector<Case> cases = {
      {{RecordAction::Backup, user.path() / "missing" / "backup.ini"}, "cannot be written"},
      {{RecordAction::ExportCsv, user.path() / "missing" / "log.csv"}, "cannot be written"},
      {{RecordAction::Chart, user.path() / "missing" / "chart.svg"}, "cannot be written"},
      {{RecordAction::Restore, user.path() / "missing.ini"}, "cannot be opened"},
      {{RecordAction::Restore, user.path() / "pipe"}, "not a file that can be read"},
      {{RecordAction::Restore, user.path()}, "not a file that can be read"},
  };
  for (const Case& c : cases) {
    if (std::filesystem::is_regular_file(c.request.file)) {
      std::cerr << "not checked: this system made a regular file for " << c.request.file << '\n';
      continue;
    }
    err.str("");
    EXPECT_EQ(run({c.request}), 1) << c.because;
    EXPECT_NE(err.str().find(c.because), std::string::npos) << err.str();
    EXPECT_EQ(read_file(save_path()), record);
    EXPECT_FALSE(std::filesystem::exists(user.path() / "missing"));
  }
}

TEST_F(RecordFiles, ARecordThatCannotBeReadIsNeitherBackedUpNorExportedAsAnEmptyOne) {
  std::filesystem::create_directory(save_path());
  for (const RecordAction action : {RecordAction::Backup, RecordAction::ExportCsv, RecordAction::Chart}) {
    err.str("");
    EXPECT_EQ(run({{action, user.path() / "out"}}), 1);
    EXPECT_NE(err.str().find("The record in the data folder cannot be read."), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(user.path() / "out"));
  }
}

TEST_F(RecordFiles, AFiftyMegabyteFileIsRefusedByItsSize) {
  write_file(save_path(), record);
  const auto huge = user.path() / "huge.ini";
  write_file(huge, "[save1]\n");
  std::filesystem::resize_file(huge, 50'000'000);
  EXPECT_EQ(run({{RecordAction::Restore, huge}}), 1);
  EXPECT_NE(err.str().find("larger than 10 MB"), std::string::npos) << err.str();
  EXPECT_EQ(read_file(save_path()), record);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), {}), 1);
}

}  // namespace
}  // namespace armcoach::testing
