// Reminders on a desktop: handed to the session's own scheduler (a transient systemd user timer that runs
// notify-send), so they arrive even when the app is closed. Each is also kept in a small file in the data
// folder: where there is no such scheduler it is shown from there at the next start once due, and the newest
// is what --calendar writes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "record/kept_reminders.h"
#include "runtime/ports/dialogs.h"
#include "runtime/ports/log.h"
#include "runtime/ports/notifications.h"
#include "runtime/ports/storage.h"

namespace armcoach {

// Runs a program found on PATH with exactly these arguments, no shell between; its exit status, or -1 when
// it could not be started.
using Spawn = std::function<int(const std::vector<std::string>& argv)>;
int spawn_and_wait(const std::vector<std::string>& argv);

// A date-time as systemd's calendar reads it, in local time: "2026-03-07 09:00:00".
std::string calendar_time(DateTime t);

class DesktopNotifications final : public Notifications {
 public:
  DesktopNotifications(Storage& storage, Spawn spawn, Log& log)
      : storage_(storage), spawn_(std::move(spawn)), log_(log) {}

  void schedule(const Reminder& reminder) override;
  // Shows the kept reminders that are due by `now` (as a desktop notification, else as a message in the
  // window) and keeps the others.
  void show_due(DateTime now, Dialogs& dialogs);

 private:
  bool hand_to_scheduler(const Reminder& r);
  std::vector<KeptReminder> kept();
  void keep(const std::vector<KeptReminder>& reminders);

  Storage& storage_;
  Spawn spawn_;
  Log& log_;
};

}  // namespace armcoach
