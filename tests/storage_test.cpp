// The storage folder under a careless world: failing system calls, odd files in the save file's place,
// links, modes, leftovers of killed writes, a file-size limit, and a second app on the same folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "app/app.h"
#include "platform/headless/session.h"
#include "platform/posix/directory_storage.h"
#include "platform/posix/folder_lock.h"
#include "platform/script/still_clock.h"
#include "programme/number_text.h"
#include "programme/save_file.h"
#include "tests/recorded_log.h"
#include "tests/script_support.h"
#include "tests/support.h"

namespace armcoach::testing {
namespace {

// The system's calls, but for the `fail_at`-th call of one kind, which fails as a failing disk would.
class FailingCalls final : public FileSystemCalls {
 public:
  FailingCalls(std::string kind, int at) : kind_(std::move(kind)), at_(at) {}

  // A failing step returns -1 without reaching the system, so mkstemp makes no file, write puts
  // down no bytes and rename moves nothing. What is on disk afterwards is the work of the earlier
  // calls alone.
  int mkstemp(char* name_template) override { return fails("mkstemp") ? -1 : FileSystemCalls::mkstemp(name_template); }
  int open(const char* path, int flags, mode_t mode) override {
    return fails("open") ? -1 : FileSystemCalls::open(path, flags, mode);
  }
  ssize_t write(int fd, const void* data, std::size_t size) override {
    return fails("write") ? -1 : FileSystemCalls::write(fd, data, size);
  }
  int fchmod(int fd, mode_t mode) override { return fails("fchmod") ? -1 : FileSystemCalls::fchmod(fd, mode); }
  int fsync(int fd) override { return fails("fsync") ? -1 : FileSystemCalls::fsync(fd); }
  int close(int fd) override {
    // A failed close still releases the descriptor, as it does on Linux.
    if (fails("close")) return FileSystemCalls::close(fd), -1;
    return FileSystemCalls::close(fd);
  }
  int rename(const char* from, const char* to) override {
    return fails("rename") ? -1 : FileSystemCalls::rename(from, to);
  }

  // How often each kind was called, failed calls included. The tests read it to see whether a step
  // was reached and how many steps a run has.
  std::map<std::string, int> calls;

 private:
  bool fails(const std::string& kind) {
    // The count goes up before anything is compared, so calls of the other kinds are counted too.
    // Counting starts at 1 and the match is exact: with ("fsync", 2) the first fsync passes, the
    // second fails and the third passes again, so a retry finds a working disk.
    if (++calls[kind] != at_ || kind != kind_) return false;
    errno = EIO;
    return true;
  }
  std::string kind_;
  int at_;
};

// Bare names of files, folders and links alike, without descending into folders. They are sorted
// because a directory iterator gives no fixed order and the tests compare whole lists.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(StorageFaults, AFailingCallAtAnyStepLeavesTheOldFileAndNoTemporaryAndIsLogged) {
  struct Case {
    std::string kind;
    int at;
    bool damaged;   // the old file did not read whole, so its copy is made first
    bool replaced;  // the step comes after the rename, which has already made the new file the file
    bool copied;    // the step comes after the copy of the damaged file is safely on disk
  };
  // The same call means different steps in the two halves of the table. On a whole file the first
  // open comes after the rename, while on a damaged file it belongs to the copy, before anything
  // is replaced.
  const std::vector<Case> cases{
      {"mkstemp", 1, false, false, false}, {"fchmod", 1, false, false, false}, {"write", 1, false, false, false},
      {"fsync", 1, false, false, false},   {"close", 1, false, false, false},  {"rename", 1, false, false, false},
      {"open", 1, false, true, false},     {"fsync", 2, false, true, false},   {"open", 1, true, false, false},
      {"write", 1, true, false, false},    {"fsync", 1, true, false, false},   {"close", 1, true, false, false},
      {"mkstemp", 1, true, false, true},   {"rename", 1, true, false, true},
  };
  // The name ends in a date and time, so it can be a constant only because SaveFile is given a
  // StillClock below.
  const std::string copy = "savedata.ini.damaged-20260305-090000";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind + " #" + std::to_string(c.at) + (c.damaged ? " of a damaged file" : ""));
    TempDir dir;
    const std::filesystem::path path = dir.path() / "savedata.ini";
    // The extra line is neither a section nor a key with a value. It makes the file damaged while
    // Total can still be read.
    const std::string old_text = std::string("[save1]\nTotal = 100\n") + (c.damaged ? "junk\n" : "");
    write_file(path, old_text);
    FailingCalls calls(c.kind, c.at);
    DirectoryStorage storage(dir.path(), calls);
    RecordedLog log;
    StillClock clock;
    SaveFile file(storage, log, clock);
    {
      SaveAccess access = file.open();
      access.write(save::Total, 101);
    }
    // Drops whatever opening the file logged, so that the count below covers the flush alone.
    log.lines.clear();
    file.flush();
    // This matters most for the steps after the rename: a flush in which nothing failed would also
    // leave 101 in the file, and the case would pass without testing anything.
    EXPECT_GE(calls.calls[c.kind], c.at) << "the step was never reached";
    // The rename has taken place, so the new total must be in the file, and the checks below,
    // which expect the old text, do not apply.
    if (c.replaced) {
      EXPECT_EQ(ini_value(path, "save1", "Total"), "101");
      continue;
    }
    EXPECT_EQ(read_file(path), old_text);
    // A copy that was made adds a line of its own to the one about the failed replacement.
    EXPECT_EQ(log.lines.size(), c.copied ? 2U : 1U);
    const std::vector<std::string> only_file{"savedata.ini"};
    const std::vector<std::string> file_and_copy{"savedata.ini", copy};
    EXPECT_EQ(names_in(dir.path()), c.copied ? file_and_copy : only_file);
    // The change that failed is not forgotten: the next one finds the disk working again and writes both.
    EXPECT_EQ(file.state(), SaveState::Pending);
    {
      SaveAccess access = file.open();
      // The file still says 100 here, so 101 can only come from the change kept in memory.
      EXPECT_EQ(access.read(save::Total), 101);
      access.write(save::Day, 1);
    }
    file.flush();
    EXPECT_EQ(file.state(), SaveState::Saved);
    EXPECT_EQ(ini_value(path, "save1", "Total"), "101");
    EXPECT_EQ(ini_value(path, "save1", "Day"), "1");
    // One copy of a damaged file, however many tries its replacement took.
    EXPECT_EQ(names_in(dir.path()), c.damaged ? file_and_copy : only_file);
    if (c.damaged) {
      EXPECT_EQ(read_file(dir.path() / copy), old_text);
    }
  }
}

// What a training day leaves in the file: its count, its total and the sum of the day log.
struct DayCounts {
  // Optional, so that a missing key differs from an empty or zero value when two runs are
  // compared.
  std::optional<std::string> day;
  std::optional<std::string> total;
  double logged = 0;
};

DayCounts counts_in(const std::filesystem::path& path) {
  DayCounts counts{ini_value(path, "save1", "Day"), ini_value(path, "save1", "Total"), 0};
  for (int d = 0; d < 10; ++d) {
    // A missing key and a value that is no number both add 0, so a lost day shows up as a smaller
    // sum. Keys 0 to 9 leave room beyond the four days this test reaches.
    counts.logged += parse_number(ini_value(path, "Dailytotal", std::to_string(d)).value_or("0")).value_or(0);
  }
  return counts;
}

TEST(StorageFaults, NoSingleFailedCallOfATrainingDayLosesAChangeAndTheUserIsToldOnce) {
  const std::string seed = history_of(3, 31, 3);
  // A day on a working disk counts the calls a day makes and what it leaves.
  const auto play = [&](FileSystemCalls& calls, const std::filesystem::path& folder) {
    // The seed is written by the test's own helper and not through `calls`, so the counts hold
    // only what the app itself does.
    write_file(folder / "savedata.ini", seed);
    HeadlessOptions options;
    options.data_dir = folder;
    HeadlessSession session(options, calls);
    play_day_rated_too_easy(session);
    // Long enough for a change that failed at the last replacement to be tried again.
    session.tick(90);
    return session.events();
  };
  TempDir clean;
  // Nothing fails in this run: no call is of the kind "none", and a count is at least 1 when it is
  // compared with 0.
  FailingCalls counting("none", 0);
  play(counting, clean.path());
  const DayCounts expected = counts_in(clean.path() / "savedata.ini");
  ASSERT_EQ(expected.day, "4");
  int failed_writes = 0;
  // One whole day is played for each call the clean run counted: three calls of a kind would give
  // three runs, failing the first, the second and the third. Every run starts from the same seed
  // and plays the same day, so the numbering carries over from the clean run.
  for (const auto& [kind, count] : counting.calls) {
    for (int at = 1; at <= count; ++at) {
      SCOPED_TRACE(kind + " #" + std::to_string(at));
      TempDir dir;
      FailingCalls calls(kind, at);
      const Json events = play(calls, dir.path());
      const DayCounts now = counts_in(dir.path() / "savedata.ini");
      EXPECT_EQ(now.day, expected.day);
      EXPECT_EQ(now.total, expected.total);
      EXPECT_EQ(now.logged, expected.logged);
      int told = 0;
      bool failed = false;
      for (const Json& e : events) {
        // Messages are added up rather than flagged, so a second telling fails the test just as a
        // missing one does.
        told += e.at("kind") == "message" && e.at("text") == unsaved_message ? 1 : 0;
        failed = failed || (e.at("kind") == "log" && e.at("text").get<std::string>().find("could not be written") !=
                                                           std::string::npos);
      }
      // The message and the log line must go together: a run whose log reports no failed write
      // must not trouble the user either.
      EXPECT_EQ(told, failed ? 1 : 0);
      failed_writes += failed ? 1 : 0;
    }
  }
  EXPECT_GT(failed_writes, 10) << "the faults reached too few replacements to show anything";
}

TEST(StorageFaults, WhatIsNoRegularFileCannotBeReadAndIsNeverReplaced) {
  struct Case {
    std::string name;
    // A plain function pointer is enough because the lambdas capture nothing. An ASSERT inside one
    // returns from that lambda only, so the test itself goes on.
    void (*make)(const std::filesystem::path&);
  };
  const std::vector<Case> cases{
      {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
      {"a link to a folder",
       [](const std::filesystem::path& p) {
         // The link's target is relative and resolves from the folder that holds the link, which
         // is why the folder is made beside it.
         std::filesystem::create_directory(p.parent_path() / "elsewhere");
         std::filesystem::create_symlink("elsewhere", p);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::filesystem::path path = dir.path() / "savedata.ini";
    c.make(path);
    // symlink_status looks at the entry itself and does not follow a link. Where mkfifo succeeds
    // but leaves a regular file, the expectations below would not apply.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path))) {
      std::cerr << "not checked: this system made a regular file for " << c.name << '\n';
      continue;
    }
    DirectoryStorage storage(dir.path());
    EXPECT_EQ(storage.probe("savedata.ini").state, FileState::Unreadable);
    EXPECT_FALSE(storage.read("savedata.ini"));  // returns at once: a FIFO with no writer would block
    RecordedLog log;
    StillClock clock;
    SaveFile file(storage, log, clock);
    {
      SaveAccess access = file.open();
      access.write(save::Day, 1);
    }
    file.flush();
    // Comparing the whole log shows that opening, writing and flushing together report the problem
    // exactly once.
    EXPECT_EQ(log.lines, std::vector<std::string>{"savedata.ini cannot be read; this change was not saved"});
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
  }
}

TEST(StorageFaults, AReplacementKeepsTheModeAndWritesThroughALink) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "synced");
  const std::filesystem::path target = dir.path() / "synced" / "history.ini";
  write_file(target, "[save1]\nDay = 1\n");
  ::chmod(target.c_str(), 0640);
  const std::filesystem::path data = dir.path() / "data";
  std::filesystem::create_directory(data);
  // The target is resolved from inside `data`, so it leads up and over to `synced`. The file and
  // its link thus sit in different folders.
  std::filesystem::create_symlink("../synced/history.ini", data / "savedata.ini");
  DirectoryStorage storage(data);
  // A rename onto the link's own name would put a regular file in its place and leave the target
  // at Day = 1. The next two checks catch both.
  ASSERT_EQ(storage.replace("savedata.ini", "[save1]\nDay = 2\n"), FileNow::AsAsked);
  EXPECT_TRUE(std::filesystem::is_symlink(data / "savedata.ini"));
  EXPECT_EQ(read_file(target), "[save1]\nDay = 2\n");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The mask drops the file type bits. 0640 is chosen because it differs from the 0600 that
  // mkstemp gives a temporary, so a mode that was not carried over shows.
  EXPECT_EQ(st.st_mode & 07777, 0640U);
  EXPECT_EQ(names_in(dir.path() / "synced"), std::vector<std::string>{"history.ini"});
  // A new file is the user's alone.
  ASSERT_EQ(storage.replace("other.ini", "x"), FileNow::AsAsked);
  ASSERT_EQ(::stat((data / "other.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600U);
}

TEST(StorageFaults, TheLockHolderRemovesTheRecordsLeftoverTemporariesAndNothingElse) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "synced");
  // The link's target is not created in this test, so the leftover beside it must be found from
  // where the link points, without a file being there.
  std::filesystem::create_symlink("synced/history.ini", dir.path() / "savedata.ini");
  // The prefix, the file's name, a dash and six characters, the number that mkstemp fills in.
  const std::string ours = std::string(temporary_prefix) + "savedata.ini-Ab12Cd";
  const std::string beside_target = std::string(temporary_prefix) + "history.ini-Zz99Yy";
  // Beside the record's file, another program's replacement in flight.
  const std::string other_file = std::string(temporary_prefix) + "notes.csv-Qq11Rr";
  // Only the first name is a leftover. The second has the record's name but not the prefix, and
  // the last is a copy of a user's damaged record, which must survive.
  for (const std::string& name : {ours, std::string("savedata.ini.XXXXXX"), std::string("notes.txt"),
                                  std::string("savedata.ini.damaged-20260101-000000")}) {
    write_file(dir.path() / name, "x");
  }
  write_file(dir.path() / "synced" / beside_target, "x");
  write_file(dir.path() / "synced" / other_file, "x");
  std::filesystem::create_directory(dir.path() / (std::string(temporary_prefix) + "a-folder"));
  DirectoryStorage storage(dir.path());
  // Opening a folder removes nothing: it may be an export's, where the app's replacement is in flight.
  EXPECT_EQ(names_in(dir.path()).size(), 7U);
  EXPECT_EQ(names_in(dir.path() / "synced").size(), 2U);
  storage.remove_leftovers("savedata.ini");
  // Six of the seven entries stay: only `ours` is gone. The folder stays although its name begins
  // with the prefix.
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{std::string(temporary_prefix) + "a-folder", "notes.txt",
                                                             "savedata.ini", "savedata.ini.XXXXXX",
                                                             "savedata.ini.damaged-20260101-000000", "synced"}));
  EXPECT_EQ(names_in(dir.path() / "synced"), std::vector<std::string>{other_file});
}

TEST(StorageFaults, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProcess) {
  if (!can_fork()) GTEST_SKIP() << "this system cannot start a process";
  TempDir dir;
  // The limit and the signal setting hold for a whole process, so they are changed in a child and
  // the test runner keeps its own.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal ends the process. Restoring that before the storage is made rules out
    // an inherited setting, so the child survives only if the storage sees to it.
    static_cast<void>(std::signal(SIGXFSZ, SIG_DFL));
    DirectoryStorage storage(dir.path());
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered, to 16 bytes against the 4096 written below; the hard limit
    // keeps the value just read.
    limit.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The child reports through its exit code: 0 when the replacement was refused, 1 when it
    // claimed success. It leaves by _exit, so it neither carries on as a second test runner nor
    // runs exit handlers.
    const FileNow written = storage.replace("savedata.ini", std::string(4096, 'x'));
    ::_exit(written == FileNow::AsAsked ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // Neither a cut-off savedata.ini nor a temporary may remain.
  EXPECT_TRUE(names_in(dir.path()).empty());
}

TEST(FolderLock, OneAppAtATimeOwnsAFolder) {
  TempDir dir;
  if (!locks_exclude(dir.path())) GTEST_SKIP() << "this system's file locks exclude nothing";
  {
    const FolderLock first(dir.path() / "data");
    EXPECT_EQ(first.claim(), FolderClaim::Owned);
    // Both locks live in one process, so a claim has to exclude another lock object and not merely
    // another process.
    const FolderLock second(dir.path() / "data");
    EXPECT_EQ(second.claim(), FolderClaim::InUse);
    const FolderLock other(dir.path() / "other");
    EXPECT_EQ(other.claim(), FolderClaim::Owned);
  }
  // The locks above ended with their block, and the folder they used can be claimed again.
  const FolderLock after(dir.path() / "data");
  EXPECT_EQ(after.claim(), FolderClaim::Owned);
}

TEST(FolderLock, TwoFoldersWhoseRecordIsOneFileAreOneRecord) {
  TempDir dir;
  if (!locks_exclude(dir.path())) GTEST_SKIP() << "this system's file locks exclude nothing";
  struct Case {
    std::string name;
    std::string first_link;   // where the first folder's savedata.ini points; empty: a file of its own
    std::string second_link;  // where the second folder's points
  };
  // In the third case the second folder's link leads to the first folder's, which leads on to
  // synced/history.ini, so one step of following is not enough. In the last case the shared file
  // does not exist, so the two records can be matched only by where their links lead.
  const std::vector<Case> cases{
      {"both link to a file elsewhere", "../synced/history.ini", "../synced/history.ini"},
      {"one links to the other's", "", "../first/savedata.ini"},
      {"a link to a link", "../synced/history.ini", "../first/savedata.ini"},
      {"both link to a file not yet made", "../synced/new.ini", "../synced/new.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir root;
    for (const char* folder : {"first", "second", "synced"}) std::filesystem::create_directory(root.path() / folder);
    write_file(root.path() / "synced" / "history.ini", "[save1]\nDay = 1\n");
    if (c.first_link.empty()) {
      write_file(root.path() / "first" / "savedata.ini", "[save1]\nDay = 1\n");
    } else {
      std::filesystem::create_symlink(c.first_link, root.path() / "first" / "savedata.ini");
    }
    std::filesystem::create_symlink(c.second_link, root.path() / "second" / "savedata.ini");
    {
      const FolderLock first(root.path() / "first");
      EXPECT_EQ(first.claim(), FolderClaim::Owned);
      const FolderLock second(root.path() / "second");
      EXPECT_EQ(second.claim(), FolderClaim::InUse);
    }
    // With the first lock gone the same folder can be claimed, which shows that the refusal came
    // from the other folder's claim and not from the link.
    const FolderLock alone(root.path() / "second");
    EXPECT_EQ(alone.claim(), FolderClaim::Owned);
  }
}

}  // namespace
}  // namespace armcoach::testing
