// armcoach-headless killed at random moments of a run of many training days: every file a kill leaves is
// whole and a state the app went through, and the next start clears what the killed write left behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/posix/directory_storage.h"
#include "programme/number_text.h"
#include "programme/save_file.h"
#include "programme/save_text.h"
#include "tests/script_support.h"
#include "tests/support.h"

namespace armcoach::testing {
namespace {

// Starts the driver with `args`, `script` as its standard input and its output and errors thrown away.
pid_t start_driver(const std::vector<std::string>& args, const std::filesystem::path& script) {
  std::vector<char*> argv{const_cast<char*>(ARMCOACH_HEADLESS)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  // kill() of a pid that is no child's (a failed fork's -1) would signal every process there is.
  if (child < 0) throw std::system_error(errno, std::generic_category(), "fork");
  if (child == 0) {
    const int in = ::open(script.c_str(), O_RDONLY);
    const int out = ::open("/dev/null", O_WRONLY);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execv(ARMCOACH_HEADLESS, argv.data());
    ::_exit(127);
  }
  return child;
}

// The exit status of a started driver; -1 when a signal ended it.
int wait_for(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the driver on `folder` with `script` as its standard input; kills it after `after` unless it is done.
// True when it ran to its end with status 0.
bool run_driver(const std::filesystem::path& folder, const std::filesystem::path& script,
                std::optional<std::chrono::microseconds> after) {
  const pid_t child = start_driver({"--data-dir", folder.string()}, script);
  if (after) {
    std::this_thread::sleep_for(*after);
    ::kill(child, SIGKILL);
  }
  return wait_for(child) == 0;
}

bool any_key(std::string_view /*section*/, std::string_view /*key*/) { return false; }

struct Seen {
  double day = 0;
  double total = 0;
  double logged = 0;  // the sum of the day totals
};

Seen read_history(const std::string& text) {
  const SaveText saved(text, any_key);
  const auto number = [&](std::string_view section, const std::string& key) {
    const std::optional<std::string_view> value = saved.value(section, key);
    return value ? parse_number(*value).value_or(-1) : 0;
  };
  Seen seen{number("save1", "Day"), number("save1", "Total"), 0};
  for (int d = 0; d < seen.day; ++d) seen.logged += number("Dailytotal", std::to_string(d));
  return seen;
}

int temporaries_in(const std::filesystem::path& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    count += entry.path().filename().string().starts_with(temporary_prefix) ? 1 : 0;
  }
  return count;
}

// The script both studies run: a number of days, each trained and rated too easy, so every day moves on.
constexpr int days_a_run = 8;
std::filesystem::path days_script(const TempDir& dir) {
  std::filesystem::path script = dir.path() / "days.script";
  std::string days;
  for (int d = 0; d < days_a_run; ++d) days += day_rated_too_easy();
  write_file(script, days);
  return script;
}

// A record past its fitness question, where the script's days begin.
constexpr char seed[] = "[save1]\nFirsttime = 0\nProgress = 111\n";

TEST(CrashTest, AKillAtAnyMomentLeavesAWholeFileThatNeverGoesBack) {
  if (!can_fork()) GTEST_SKIP() << "this system cannot start a process";
  // ARMCOACH_CRASH_KILLS runs a longer study than the default that CI runs.
  const char* wanted = std::getenv("ARMCOACH_CRASH_KILLS");
  const int kills = wanted == nullptr ? 40 : std::atoi(wanted);
  TempDir dir;
  const std::filesystem::path script = days_script(dir);

  // One run without a kill shows how long the script takes, and that it trains every day of it.
  const std::filesystem::path timed = dir.path() / "timed";
  std::filesystem::create_directory(timed);
  write_file(timed / "savedata.ini", seed);
  const auto began = std::chrono::steady_clock::now();
  ASSERT_TRUE(run_driver(timed, script, std::nullopt));
  const auto length = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began);
  ASSERT_EQ(read_history(read_file(timed / "savedata.ini")).day, days_a_run);

  const std::filesystem::path folder = dir.path() / "data";
  std::filesystem::create_directory(folder);
  write_file(folder / "savedata.ini", seed);
  std::mt19937 random(20260305);
  std::uniform_int_distribution<std::int64_t> moment(0, length.count());
  Seen last;
  int torn = 0;
  int went_back = 0;
  int total_below_log = 0;
  int left_after_start = 0;
  for (int k = 0; k < kills; ++k) {
    // The temporaries of the killed run before are gone once this run has opened the folder.
    run_driver(folder, script, std::chrono::microseconds(moment(random)));
    const std::string text = read_file(folder / "savedata.ini");
    if (!check_save_text(text).whole) ++torn;
    const Seen now = read_history(text);
    if (now.day < last.day || now.total < last.total) ++went_back;
    if (now.total < now.logged) ++total_below_log;
    left_after_start += temporaries_in(folder) > 1 ? 1 : 0;
    last = now;
  }
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(went_back, 0);
  EXPECT_EQ(total_below_log, 0);
  EXPECT_EQ(left_after_start, 0);
  // The days trained between the kills are all in the file.
  EXPECT_GT(last.day, 0);
  const std::filesystem::path quit = dir.path() / "quit.script";
  write_file(quit, "quit\n");
  ASSERT_TRUE(run_driver(folder, quit, std::nullopt));
  EXPECT_EQ(temporaries_in(folder), 0);
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("savedata.ini.damaged-")) << entry.path();
  }
  std::cout << kills << " kills over runs of " << length.count() / 1000 << " ms; the file reached day " << last.day
            << "\n";
}

// While the app trains on a folder, a second app starts on another folder whose savedata.ini links to the same
// file, and exports from a third folder write into the app's own, one after another: no day trained is lost.
TEST(CrashTest, ExportsIntoTheAppsFolderAndASecondFolderOnTheSameFileLoseNoDay) {
  if (!can_fork()) GTEST_SKIP() << "this system cannot start a process";
  constexpr int rounds = 5;
  TempDir dir;
  const std::filesystem::path script = days_script(dir);
  const std::filesystem::path nothing = dir.path() / "empty.script";
  write_file(nothing, "");
  const std::filesystem::path data = dir.path() / "data";
  const std::filesystem::path twin = dir.path() / "twin";
  std::filesystem::create_directory(data);
  std::filesystem::create_directory(twin);
  write_file(data / "savedata.ini", seed);
  std::filesystem::create_symlink("../data/savedata.ini", twin / "savedata.ini");
  const std::string exporter = (dir.path() / "exporter").string();
  int runs = 0;
  int exports = 0;
  for (int round = 0; round < rounds; ++round) {
    const pid_t app = start_driver({"--data-dir", data.string()}, script);
    const pid_t second = start_driver({"--data-dir", twin.string()}, script);
    for (int alive = 2; alive > 0;) {
      const std::string csv = (data / ("log-" + std::to_string(exports++) + ".csv")).string();
      wait_for(start_driver({"--data-dir", exporter, "--export-csv", csv}, nothing));
      alive = 0;
      for (const pid_t child : {app, second}) {
        siginfo_t info{};
        // Looks without reaping, so that wait_for reads its status after.
        ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT);
        alive += info.si_pid == 0 ? 1 : 0;
      }
    }
    for (const pid_t child : {app, second}) runs += wait_for(child) == 0 ? 1 : 0;
  }
  const Seen seen = read_history(read_file(data / "savedata.ini"));
  EXPECT_EQ(seen.day, runs * days_a_run) << "days lost to a second app on the same record or to an export";
  EXPECT_EQ(seen.total, seen.logged);
  EXPECT_GE(runs, rounds);
  EXPECT_EQ(temporaries_in(data), 0);
  std::cout << runs << " runs of " << 2 * rounds << " started, " << exports << " exports into the app's folder\n";
}

}  // namespace
}  // namespace armcoach::testing
