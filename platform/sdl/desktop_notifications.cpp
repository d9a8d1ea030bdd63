/*
 * Gives each reminder to the session's scheduler and records it, with the route it took, in one
 * file in storage. Scheduling appends to that file; showing what is due splits the list by time
 * and writes back what is left. Both read the file afresh and replace it whole, so no list is held
 * between calls.
 */
#include "platform/sdl/desktop_notifications.h"

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <ctime>

#include "app/identity.h"

// posix_spawn hands it to the child. POSIX has the program declare it; glibc declares it too, under _GNU_SOURCE.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace armcoach {

namespace {

// The bare "--" ends the options, so a title such as "-5 kg" is taken as text.
std::vector<std::string> notify_command(const Reminder& r) {
  return {"notify-send", "--app-name=" + std::string(app_name), "--hint=string:x-armcoach-tag:" + r.tag, "--",
          r.title, r.body};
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
  // A child ended by a signal has no exit status and counts as -1, so callers need only compare
  // with 0.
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
  const Route route = hand_to_scheduler(reminder) ? Route::SystemTimer : Route::NextStart;
  std::vector<KeptReminder> reminders = kept();
  reminders.push_back({reminder, route});
  keep(reminders);
}

bool DesktopNotifications::hand_to_scheduler(const Reminder& r) {
  // This "--" closes systemd-run's own options; the notify-send command after it brings its own.
  std::vector<std::string> argv{"systemd-run", "--user", "--quiet", "--collect",
                                "--on-calendar=" + calendar_time(r.at), "--timer-property=AccuracySec=1min", "--"};
  for (std::string& a : notify_command(r)) argv.push_back(std::move(a));
  return spawn_(argv) == 0;
}

void DesktopNotifications::show_due(DateTime now, Dialogs& dialogs) {
  const std::vector<KeptReminder> reminders = kept();
  const DueSplit due = split_due(reminders, now);
  // Compares what stays, not what is shown, so the file is rewritten whenever an entry leaves the
  // list, shown or not.
  if (due.later.size() == reminders.size()) return;
  for (const Reminder& r : due.to_show) {
    if (spawn_(notify_command(r)) != 0) dialogs.show_message(r.title + "\n" + r.body);
  }
  keep(due.later);
}

std::vector<KeptReminder> DesktopNotifications::kept() {
  const auto text = storage_.read(reminders_file);
  return text ? read_kept_reminders(*text) : std::vector<KeptReminder>{};
}

void DesktopNotifications::keep(const std::vector<KeptReminder>& reminders) {
  // A failed write is only logged; a timer already set stays set.
  if (storage_.replace(reminders_file, kept_reminders_text(reminders)) != FileNow::AsAsked) {
    log_.line("armcoach: cannot keep the reminder in the data folder");
  }
}

}  // namespace armcoach
