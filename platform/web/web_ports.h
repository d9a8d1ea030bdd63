// The app's ports on the browser's own facilities, each a call into the page's JavaScript (its host object):
// Web Audio for the click, window.open for links, the browser's local time and time zone, its idea of
// the system, the Screen Wake Lock, crypto's random numbers, the console, the page's modal and toast,
// notifications, the share sheet and IndexedDB.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/web/web_sharing.h"
#include "platform/web/web_storage.h"
#include "runtime/ports/audio.h"
#include "runtime/ports/browser.h"
#include "runtime/ports/clock.h"
#include "runtime/ports/device.h"
#include "runtime/ports/dialogs.h"
#include "runtime/ports/frame.h"
#include "runtime/ports/log.h"
#include "runtime/ports/notifications.h"
#include "runtime/ports/random.h"

namespace armcoach {

// Only web addresses leave the app: a link of another scheme (javascript:, file:, an app's own) is
// never opened.
constexpr bool is_web_link(std::string_view url) {
  const auto starts = [url](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      const char c = url[i] >= 'A' && url[i] <= 'Z' ? static_cast<char>(url[i] - 'A' + 'a') : url[i];
      if (c != scheme[i]) return false;
    }
    return true;
  };
  return starts("https://") || starts("http://");
}
static_assert(is_web_link("https://www.korvel.example/community"));
static_assert(is_web_link("HTTP://example.org/"));
static_assert(!is_web_link("javascript:alert(1)"));
static_assert(!is_web_link("https://"));
static_assert(!is_web_link("ftp://example.org/"));
static_assert(!is_web_link(" https://example.org/"));

// The page plays a rest's cues from their plan, scheduled ahead on its audio clock, which runs on while the
// page's timers are held back.
class WebAudio final : public Audio {
 public:
  void play(std::string_view sound) override;
  void vibrate(int milliseconds) override;
  void plan(const std::vector<PlannedSound>& sounds) override;
};

class WebBrowser final : public Browser {
 public:
  explicit WebBrowser(Log& log) : log_(log) {}
  void open_url(std::string_view url) override;

 private:
  Log& log_;
};

class WebClock final : public Clock {
 public:
  DateTime now() override;
  [[nodiscard]] CalendarDate date_of(DateTime t) const override;
  [[nodiscard]] TimeOfDay time_of_day(DateTime t) const override;
  // The browser's Date keeps the hour on the wall across a change to or from summer time.
  [[nodiscard]] DateTime add_days(DateTime t, int days) const override;
};

// The system is the one the page tells apart by the browser's own report, at the start.
class WebDevice final : public Device {
 public:
  explicit WebDevice(Os os) : os_(os) {}
  [[nodiscard]] Os os() const override { return os_; }
  void keep_screen_on() override;
  // The page's prefers-reduced-motion, as it stands now.
  [[nodiscard]] Motion motion() const override;

 private:
  Os os_;
};

class WebRandom final : public Random {
 public:
  std::size_t pick(std::size_t count) override;
};

class WebLog final : public Log {
 public:
  void line(std::string_view text) override;
};

// The question as a modal over the page, its answer read by read_number when the user confirms it;
// messages as a toast that leaves the app running.
class WebDialogs final : public Dialogs {
 public:
  void ask_integer(RequestId id, std::string_view prompt, std::int64_t initial) override;
  void show_message(std::string_view text) override;
};

// Each reminder is kept by the page when it is scheduled; the page shows it at its time while it is
// open, and at every start shows those that fell due.
class WebNotifications final : public Notifications {
 public:
  void schedule(const Reminder& reminder) override;
};

// The frame handed to the page as one value: its calls, the calls whose areas changed since the frame the page
// was handed before (`changes`), its bands as the page's buttons, its title and texts read out and how, what
// is to be said aloud (of every tick since the last frame handed over), and what the page offers beside it.
void present(const Frame& frame, const std::vector<DrawCall>& changed, std::string_view announcement);
// One database write of one file.
void persist(const StoredFile& file);
// Whether the browser has a share sheet, and opening it.
bool has_share_sheet();
void open_share_sheet(RequestId id, const ShareSheet& sheet);

}  // namespace armcoach
