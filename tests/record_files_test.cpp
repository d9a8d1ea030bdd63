// The record's command-line actions on real files: where a backup goes, what a restore refuses to read, and
// a run that stops at the first action that fails.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <new>
#include <sstream>

#include "language/languages.h"
#include "platform/posix/catalogue_file.h"
#include "platform/posix/directory_storage.h"
#include "platform/posix/program_files.h"
#include "platform/posix/record_files.h"
#include "platform/script/still_clock.h"
#include "programme/save_file.h"
#include "tests/support.h"

namespace armcoach::testing {
namespace {

// Runs lists of record actions through run_record_requests on real temporary folders and checks
// the files, the text on both streams and the exit code. The folder data holds savedata.ini as the
// app keeps it, and user is where the person's own files go; gtest builds both afresh for each
// test. Tests call run(), which passes the fixture's storage, clock and streams, or call
// run_record_requests directly when they need another storage. The streams keep collecting across
// calls, so a test that compares exact text after an earlier run empties them first.
const English english;
// Tests compare whole files with this text, so a backup or an untouched record has to match it
// byte for byte. Its totals agree: 2 days, and 30 + 40 = 70.
const std::string record = "[save1]\nDay = 2\nTotal = 70\n[Date]\n0 = 4/3/2026\n1 = 5/3/2026\n[Dailytotal]\n0 = 30\n1 = 40\n";

class RecordFiles : public ::testing::Test {
 protected:
  TempDir data;
  TempDir user;
  // Stands after data because members are built in the order they are declared, and this one needs
  // the folder's path.
  DirectoryStorage storage{data.path()};
  // Takes the place of the real time, so that file names with a date in them can be written out in
  // full in the expectations.
  StillClock clock;
  std::ostringstream out;
  std::ostringstream err;

  int run(const std::vector<RecordRequest>& requests, const Messages& words = english) {
    // The program's name is passed in, and it opens each refusal written to err.
    return run_record_requests(requests, storage, clock, words, "armcoach", out, err);
  }
  [[nodiscard]] std::filesystem::path save_path() const { return data.path() / "savedata.ini"; }
};

TEST_F(RecordFiles, EachActionWritesItsFileAndSaysWhereInOrder) {
  write_file(save_path(), record);
  const auto csv = user.path() / "log.csv";
  const auto chart = user.path() / "progress.svg";
  // One call runs all four in the order given. The restore reads the very file that the backup
  // before it makes, so it can succeed only if that one has already been written.
  ASSERT_EQ(run({{RecordAction::Backup, user.path()},
                 {RecordAction::ExportCsv, csv},
                 {RecordAction::Chart, chart},
                 {RecordAction::Restore, user.path() / "armcoach-record-2026-03-05.ini"}}),
            0)
      << err.str();
  const auto backup = user.path() / "armcoach-record-2026-03-05.ini";
  EXPECT_EQ(read_file(backup), record);
  // The header has 20 characters and its CRLF two more, which makes 22.
  EXPECT_EQ(read_file(csv).substr(0, 22), "day,date,repetitions\r\n");
  EXPECT_EQ(read_file(chart).substr(0, 4), "<svg");
  // The backup was asked for with a folder, yet the message names the dated file inside it, so the
  // user learns where the copy went. The four sentences follow the order of the requests.
  EXPECT_EQ(out.str(), "Backed up the record to " + backup.string() + ".\nExported 2 logged days to " + csv.string() +
                           ".\nDrew the chart of 2 logged days to " + chart.string() + ".\nRestored the record from " +
                           backup.string() +
                           "; the one it replaced is kept in the data folder as "
                           "savedata.ini.before-restore-2026-03-05.\n");
  EXPECT_EQ(err.str(), "");
}

// Reading a catalogue requires a log to write to. This one drops the lines, as the tests look only
// at what the actions say.
struct QuietLog final : Log {
  void line(std::string_view /*text*/) override {}
};

// What the file's checker found is said in the user's language with the file's own line and key in it, and the
// chart's words and the lines said after each action come from the same catalogue.
TEST_F(RecordFiles, EachLanguageSaysTheRefusedLineAndKeyAndDrawsTheChartInItsWords) {
  write_file(save_path(), record);
  write_file(user.path() / "twice.ini", "[save1]\nProgress = 111\n\nprogress = 121\n");
  // One line end more than the limit, the smallest file that breaks it by its number of lines.
  write_file(user.path() / "long.ini", std::string(most_save_lines + 1, '\n'));
  QuietLog log;
  for (const Language& l : languages) {
    // The checks below demand that English wording is absent, which the English language itself
    // could not meet.
    if (l.code == english_code) continue;
    SCOPED_TRACE(l.code);
    const auto catalogue = read_catalogue(built_locale(), l, log);
    ASSERT_TRUE(catalogue.has_value());
    // The file, and what its line must say besides the language's words.
    const std::vector<std::pair<std::string, std::vector<std::string>>> refused = {
        {"twice.ini", {"4", "progress"}}, {"long.ini", {"100000"}}};
    for (const auto& [chosen, named] : refused) {
      err.str("");
      EXPECT_EQ(run({{RecordAction::Restore, user.path() / chosen}}, *catalogue), 1);
      const std::string prefix = "armcoach: " + (user.path() / chosen).string() + ": ";
      // An ASSERT, because substr on the next line throws if the text is shorter than the prefix.
      // The prefix is cut off so that the searches see the sentence alone and not the path.
      ASSERT_EQ(err.str().substr(0, prefix.size()), prefix);
      const std::string said = err.str().substr(prefix.size());
      for (const std::string& n : named) EXPECT_NE(said.find(n), std::string::npos) << said;
      EXPECT_EQ(said.find("Line "), std::string::npos) << said;
      EXPECT_EQ(said.find("The file"), std::string::npos) << said;
    }
    out.str("");
    const auto chart = user.path() / "chart.svg";
    ASSERT_EQ(run({{RecordAction::Chart, chart}}, *catalogue), 0) << err.str();
    const std::string svg = read_file(chart);
    EXPECT_NE(svg.find(std::string(catalogue->text("Training day"))), std::string::npos);
    // Needed beside the check above: if the catalogue handed back the English words, that one
    // would pass on an English chart.
    EXPECT_EQ(svg.find("Training day"), std::string::npos);
    EXPECT_EQ(out.str().find("Drew the chart"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(chart.string()), std::string::npos) << out.str();
  }
  // Polish says two days and more than 100000 lines in their own forms.
  const auto polish = read_catalogue(built_locale(), *language_of("pl"), log);
  ASSERT_TRUE(polish.has_value());
  out.str("");
  err.str("");
  // The export succeeds before the restore fails, so the code is 1 while the CSV and its line on
  // out remain. A failure does not undo the actions before it.
  EXPECT_EQ(run({{RecordAction::ExportCsv, user.path() / "log.csv"}, {RecordAction::Restore, user.path() / "twice.ini"}},
                *polish),
            1);
  // Polish has one form for counts such as 2 and another for counts such as 100000, so these two
  // messages need different plurals.
  EXPECT_EQ(out.str(), "Wyeksportowano 2 zapisane dni do pliku " + (user.path() / "log.csv").string() + ".\n");
  EXPECT_EQ(err.str(), "armcoach: " + (user.path() / "twice.ini").string() +
                           ": Wiersz 4 podaje klucz progress po raz drugi.\n");
  err.str("");
  EXPECT_EQ(run({{RecordAction::Restore, user.path() / "long.ini"}}, *polish), 1);
  EXPECT_NE(err.str().find("ponad 100000 wierszy"), std::string::npos) << err.str();
  EXPECT_EQ(read_file(save_path()), record);
}

TEST_F(RecordFiles, ABackupGoesIntoAFolderMadeForItOrToTheFileNamed) {
  write_file(save_path(), record);
  // An existing file without an extension. It is replaced as a file, although the same kind of
  // name would become a folder if nothing stood there.
  write_file(user.path() / "plain", "an older backup");
  const std::string dated = "armcoach-record-2026-03-05.ini";
  struct Case {
    std::string named;
    std::filesystem::path written;
  };
  // A closing slash or a name without an extension means a folder, which is made along with its
  // parents, and the dated file goes inside. The filesystem library sees no extension in .hidden,
  // as its only dot comes first. The last two name the file itself: plain because it exists,
  // file.ini by its extension.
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
  // A regular file stands where a parent folder would have to be. Nothing can be made beneath it
  // whatever rights the test runs with, which removing permissions would not ensure.
  write_file(user.path() / "file", "");
  EXPECT_EQ(run({{RecordAction::Backup, user.path() / "file" / "backups"}}), 1);
  EXPECT_EQ(err.str(), "armcoach: " + (user.path() / "file" / "backups").string() + ": The folder cannot be made.\n");
  EXPECT_EQ(out.str(), "");
}

TEST_F(RecordFiles, TheCountOfDaysIsSaidInTheRightNumber) {
  // Both pairs have to be of one type for the braced list to compile, so the first text is made a
  // std::string explicitly to match record.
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
  // Nothing has been saved in the data folder, so the backup fails first. The missing CSV and the
  // empty out below show that the export after it was not run.
  EXPECT_EQ(run({{RecordAction::Backup, user.path() / "backup.ini"}, {RecordAction::ExportCsv, csv}}), 1);
  EXPECT_EQ(err.str(), "armcoach: " + (user.path() / "backup.ini").string() +
                           ": There is no record to back up yet: nothing has been saved on this device.\n");
  EXPECT_EQ(out.str(), "");
  EXPECT_FALSE(std::filesystem::exists(csv));
}

TEST_F(RecordFiles, AFileThatCannotBeWrittenOrReadIsRefused) {
  write_file(save_path(), record);
  // Opening a pipe for reading normally waits until somebody writes to it. A restore that simply
  // opened it would hang, so the file's kind has to be known before it is read.
  ASSERT_EQ(::mkfifo((user.path() / "pipe").c_str(), 0600), 0);
  struct Case {
    RecordRequest request;
    std::string because;
  };
  // The missing folder is not made for these outputs, since each names a file by its extension; a
  // backup makes folders when the name stands for one. The restores cover a path that leads
  // nowhere, a pipe and a folder, and the first has a reason of its own.
  const std::vector<Case> cases = {
      {{RecordAction::Backup, user.path() / "missing" / "backup.ini"}, "cannot be written"},
      {{RecordAction::ExportCsv, user.path() / "missing" / "log.csv"}, "cannot be written"},
      {{RecordAction::Chart, user.path() / "missing" / "chart.svg"}, "cannot be written"},
      {{RecordAction::Restore, user.path() / "missing.ini"}, "cannot be opened"},
      {{RecordAction::Restore, user.path() / "pipe"}, "not a file that can be read"},
      {{RecordAction::Restore, user.path()}, "not a file that can be read"},
  };
  for (const Case& c : cases) {
    // Where the pipe turned out to be a regular file the case has nothing to test, so it is
    // reported and skipped instead of failing.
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
  // A folder in the record's place exists but cannot be read as a file. That has to be told apart
  // from having no record at all, which would give an empty export.
  std::filesystem::create_directory(save_path());
  for (const RecordAction action : {RecordAction::Backup, RecordAction::ExportCsv, RecordAction::Chart}) {
    err.str("");
    EXPECT_EQ(run({{action, user.path() / "out"}}), 1);
    EXPECT_NE(err.str().find("The record in the data folder cannot be read."), std::string::npos) << err.str();
    // For the backup, out would be the name of a folder, so this also shows that the folder is not
    // made before the record has been read.
    EXPECT_FALSE(std::filesystem::exists(user.path() / "out"));
  }
}

TEST_F(RecordFiles, AFiftyMegabyteFileIsRefusedByItsSize) {
  write_file(save_path(), record);
  const auto huge = user.path() / "huge.ini";
  write_file(huge, "[save1]\n");
  // Sets the length without writing 50 MB from the test; the added part reads as zero bytes.
  std::filesystem::resize_file(huge, 50'000'000);
  EXPECT_EQ(run({{RecordAction::Restore, huge}}), 1);
  EXPECT_NE(err.str().find("larger than 10 MB"), std::string::npos) << err.str();
  EXPECT_EQ(read_file(save_path()), record);
  // The record is the one entry left, so the refused restore made no kept copy and left no
  // temporary behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), {}), 1);
}

// Every file of a folder with its bytes, to tell that nothing changed.
std::map<std::string, std::string> contents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Folders and other entries that cannot be read as files still count by name, so one that
    // appears or vanishes is noticed. The test for a regular file follows links, so a link to a
    // file is recorded with its target's bytes.
    files[entry.path().filename().string()] = entry.is_regular_file() ? read_file(entry.path()) : "(other)";
  }
  return files;
}

// The start of the refusal that the next two tests look for; the first of them adds the ending and
// compares the whole line.
const std::string on_record = "It is the record or a file the app keeps beside it in the data folder";

TEST_F(RecordFiles, NoOutputMayLandOnTheRecordOrAFileTheAppKeepsBesideIt) {
  write_file(save_path(), record);
  write_file(data.path() / "savedata.ini.damaged-20260101-000000", "kept");
  write_file(data.path() / ".armcoach-lock", "");
  struct Case {
    std::string name;
    RecordAction action;
    // A function and not a ready path, because the links must be made when the case's turn comes.
    // Each round empties the user folder first, which would delete links made in advance.
    std::function<std::filesystem::path()> output;
  };
  // Each makes the output's path, or nothing where this system cannot make it.
  const std::vector<Case> cases{
      {"the record", RecordAction::ExportCsv, [&] { return save_path(); }},
      {"the record by a path that climbs", RecordAction::ExportCsv,
       [&] { return data.path() / ".." / data.path().filename() / "savedata.ini"; }},
      {"a link to the record", RecordAction::Chart,
       [&] {
         std::filesystem::create_symlink(save_path(), user.path() / "chart.svg");
         return user.path() / "chart.svg";
       }},
      {"a hard link to the record", RecordAction::ExportCsv,
       [&] {
         // A hard link has its own path and nothing in it points to the record, so following links
         // does not reveal it; what the two share is the file itself. A system may refuse to make
         // one, for example across file systems, and the empty path then skips the case.
         std::error_code error;
         std::filesystem::create_hard_link(save_path(), user.path() / "log.csv", error);
         return error ? std::filesystem::path() : user.path() / "log.csv";
       }},
      {"a folder that is a link to the data folder", RecordAction::ExportCsv,
       [&] {
         std::filesystem::create_directory_symlink(data.path(), user.path() / "data");
         return user.path() / "data" / "savedata.ini";
       }},
      {"a kept copy", RecordAction::Backup, [&] { return data.path() / "savedata.ini.damaged-20260101-000000"; }},
      {"a kept copy not yet made, through a link", RecordAction::ExportCsv,
       [&] {
         // The link's target does not exist yet, so writing through the link would create a file
         // under a kept copy's name in the data folder. The path has to be resolved without
         // relying on the target being there.
         std::filesystem::create_symlink(data.path() / "savedata.ini.before-restore-2026-03-05", user.path() / "a.csv");
         return user.path() / "a.csv";
       }},
      {"the lock", RecordAction::Chart, [&] { return data.path() / ".armcoach-lock"; }},
      {"the preferences", RecordAction::ExportCsv, [&] { return data.path() / "preferences.ini"; }},
      {"the day in progress", RecordAction::Chart, [&] { return data.path() / "training-day.ini"; }},
      {"the reminders' copy", RecordAction::Backup, [&] { return data.path() / "reminders.txt.damaged-1"; }},
      {"the record, as a calendar file", RecordAction::Calendar, [&] { return save_path(); }},
      {"a temporary's name", RecordAction::ExportCsv, [&] { return data.path() / ".armcoach-replacing-x-123456"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the links of the previous case and not what they point to, so the data folder keeps
    // its files between rounds.
    std::filesystem::remove_all(user.path());
    std::filesystem::create_directory(user.path());
    const std::filesystem::path output = c.output();
    if (output.empty()) {
      std::cerr << "not checked: this system cannot make " << c.name << '\n';
      continue;
    }
    const auto before = contents(data.path());
    err.str("");
    out.str("");
    EXPECT_EQ(run({{c.action, output}}), 1);
    EXPECT_EQ(err.str(), "armcoach: " + output.string() + ": " + on_record + ", so nothing was written.\n");
    EXPECT_EQ(out.str(), "");
    // Names and bytes are both compared, so a file added beside the record would show up as well
    // as a changed one.
    EXPECT_EQ(contents(data.path()), before);
  }
  // A backup into the data folder under its own dated name is no file of the app's.
  err.str("");
  // The folder itself is not forbidden, only the names the app uses in it, and the dated backup
  // name is not one of those.
  EXPECT_EQ(run({{RecordAction::Backup, data.path()}}), 0) << err.str();
  EXPECT_EQ(read_file(data.path() / "armcoach-record-2026-03-05.ini"), record);
}

TEST_F(RecordFiles, NoOutputMayLandOnTheFileTheRecordLinksToNorItsLock) {
  std::filesystem::create_directory(user.path() / "synced");
  write_file(user.path() / "synced" / "history.ini", record);
  TempDir linked;
  // Here savedata.ini is a link to a file in another folder. The protection has to follow it: the
  // target and the name of a lock beside that target are refused as outputs too.
  std::filesystem::create_symlink(user.path() / "synced" / "history.ini", linked.path() / "savedata.ini");
  DirectoryStorage through_link(linked.path());
  for (const std::string name : {"history.ini", ".armcoach-lock"}) {
    err.str("");
    EXPECT_EQ(run_record_requests({{RecordAction::ExportCsv, user.path() / "synced" / name}}, through_link, clock,
                                  english, "armcoach", out, err),
              1);
    EXPECT_NE(err.str().find(on_record), std::string::npos) << name;
  }
  EXPECT_EQ(read_file(user.path() / "synced" / "history.ini"), record);
  // The lock was not there before, so its absence shows that the refusal came before anything was
  // created.
  EXPECT_FALSE(std::filesystem::exists(user.path() / "synced" / ".armcoach-lock"));
  // Other names in the linked file's folder stay open to exports, so the ban covers the record's
  // own files and not the folder around them.
  EXPECT_EQ(run_record_requests({{RecordAction::ExportCsv, user.path() / "synced" / "log.csv"}}, through_link, clock,
                                english, "armcoach", out, err),
            0);
}

TEST_F(RecordFiles, AnExportLeavesTheTemporariesInItsFolderToWhoeverIsWritingThem) {
  write_file(save_path(), record);
  // Has the form of the app's temporary names, as if another program were halfway through saving
  // here. Clearing away such names before an export would destroy that program's work.
  const std::filesystem::path in_flight = user.path() / ".armcoach-replacing-savedata.ini-Ab12Cd";
  write_file(in_flight, "half a record");
  EXPECT_EQ(run({{RecordAction::ExportCsv, user.path() / "log.csv"}, {RecordAction::Backup, user.path()}}), 0);
  EXPECT_EQ(read_file(in_flight), "half a record");
}

// The data folder on a device whose memory runs out as the record is read.
class OutOfMemory final : public DirectoryStorage {
 public:
  using DirectoryStorage::DirectoryStorage;
  // Fails at the moment the record is read, while the rest of the storage behaves as usual. Each
  // action then has to turn the exception into a refusal instead of ending the program.
  std::optional<std::string> read(std::string_view /*name*/) override { throw std::bad_alloc(); }
};

TEST_F(RecordFiles, ARecordTooLargeToReadWritesNothingAndSaysSoInOneLine) {
  write_file(save_path(), record);
  write_file(user.path() / "chosen.ini", "[save1]\nDay = 1\n");
  // The outputs exist beforehand, so an action that opened or emptied its file before reading the
  // record would be caught by the comparison below.
  for (const std::string name : {"out.csv", "out.svg", "out.ini"}) write_file(user.path() / name, "an earlier one");
  OutOfMemory small(data.path());
  const std::vector<RecordRequest> requests{{RecordAction::Backup, user.path() / "out.ini"},
                                            {RecordAction::ExportCsv, user.path() / "out.csv"},
                                            {RecordAction::Chart, user.path() / "out.svg"},
                                            {RecordAction::Restore, user.path() / "chosen.ini"}};
  // One request for each run, as the first failure would keep the rest of a list from being tried.
  for (const RecordRequest& request : requests) {
    SCOPED_TRACE(request.file.string());
    const auto before_data = contents(data.path());
    const auto before_user = contents(user.path());
    err.str("");
    EXPECT_EQ(run_record_requests({request}, small, clock, english, "armcoach", out, err), 1);
    EXPECT_EQ(err.str(), "armcoach: " + request.file.string() + ": " + std::string(out_of_memory_sentence) + "\n");
    EXPECT_EQ(contents(data.path()), before_data);
    // The earlier outputs are still whole, so running out of memory costs the user neither the
    // record nor an older export.
    EXPECT_EQ(contents(user.path()), before_user);
  }
  // A record of far more lines than any is as unreadable: its defaults are no record to export.
  std::string huge = record;
  // The record's own 9 lines come on top of the limit, so 100000 becomes 100009. At 9 bytes a line
  // the text stays under 1 MB, so it is the number of lines that is refused and not the size.
  for (std::size_t i = 0; i < most_save_lines; ++i) huge += "; a line\n";
  write_file(save_path(), huge);
  for (const RecordAction action : {RecordAction::ExportCsv, RecordAction::Chart}) {
    err.str("");
    EXPECT_EQ(run({{action, user.path() / "out.csv"}}), 1);
    EXPECT_NE(err.str().find("The record in the data folder cannot be read."), std::string::npos) << err.str();
    // Both actions aim at the same file, and its old text has to survive each of them. Writing a
    // table or chart of default values over it would pass for a real, empty record.
    EXPECT_EQ(read_file(user.path() / "out.csv"), "an earlier one");
  }
}

}  // namespace
}  // namespace armcoach::testing
