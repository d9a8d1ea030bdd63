#include "platform/sdl/desktop_notifications.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <ctime>
#include <sstream>

#include "app/identity.h"

// posix_spawn hands it to the child. POSIX has the program declare it; glibc declares it too, under _GNU_SOURCE.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace armcoach {

namespace {

std::vector<std::string> notify_command(const Reminder& r) {
  return {"notify-send", "--app-name=" + std::string(app_name), "--hint=string:x-armcoach-tag:" + r.tag, "--",
          r.title, r.body};
}

// The kept file has one reminder a line, its fields apart by tabs; a tab or line break inside a text
// would split it, so they become blanks.
std::string flat(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

}  // namespace

int spawn_and_wait(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // posix_spawn's argv is char* const[] for C's sake; it does not write through it.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, args.front(), nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string calendar_time(DateTime t) {
  const auto at = static_cast<std::time_t>(t);
  std::tm local{};
  localtime_r(&at, &local);
  std::array<char, 32> out{};
  if (std::strftime(out.data(), out.size(), "%Y-%m-%d %H:%M:%S", &local) == 0) return {};
  return out.data();
}

void DesktopNotifications::schedule(const Reminder& reminder) {
  if (hand_to_scheduler(reminder)) return;
  std::vector<Reminder> reminders = kept();
  reminders.push_back(reminder);
  keep(reminders);
}

bool DesktopNotifications::hand_to_scheduler(const Reminder& r) {
  std::vector<std::string> argv{"systemd-run", "--user", "--quiet", "--collect",
                                "--on-calendar=" + calendar_time(r.at), "--timer-property=AccuracySec=1min", "--"};
  for (std::string& a : notify_command(r)) argv.push_back(std::move(a));
  return spawn_(argv) == 0;
}

void DesktopNotifications::show_due(DateTime now, Dialogs& dialogs) {
  std::vector<Reminder> later;
  bool shown = false;
  for (const Reminder& r : kept()) {
    if (r.at > now) {
      later.push_back(r);
      continue;
    }
    shown = true;
    if (spawn_(notify_command(r)) != 0) dialogs.show_message(r.title + "\n" + r.body);
  }
  if (shown) keep(later);
}

std::vector<Reminder> DesktopNotifications::kept() {
  std::vector<Reminder> out;
  const auto text = storage_.read(reminders_file);
  if (!text) return out;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    // A line cut short would otherwise become a reminder with no title or body.
    if (std::count(line.begin(), line.end(), '\t') != 3) continue;
    std::array<std::string, 4> fields;
    std::istringstream in(line);
    for (std::string& f : fields) std::getline(in, f, '\t');
    Reminder r;
    const auto [end, error] = std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), r.at);
    if (error != std::errc{} || end != fields[0].data() + fields[0].size()) continue;
    r.title = fields[1];
    r.body = fields[2];
    r.tag = fields[3];
    out.push_back(std::move(r));
  }
  return out;
}

void DesktopNotifications::keep(const std::vector<Reminder>& reminders) {
  std::string text;
  for (const Reminder& r : reminders) {
    text += std::to_string(r.at) + '\t' + flat(r.title) + '\t' + flat(r.body) + '\t' + flat(r.tag) + '\n';
  }
  if (!storage_.replace(reminders_file, text)) log_.line("armcoach: cannot keep the reminder for later");
}

}  // namespace armcoach
