// Every port of the app as a fake with nothing behind it: time moves by exactly 1/30 s a tick, dialogs and
// SDKs answer only when told to, and the rest goes nowhere (a Recorder in front keeps what the app asked).
#pragma once

#include <filesystem>
#include <random>
#include <vector>

#include "app/preferences.h"
#include "language/languages.h"
#include "platform/posix/directory_storage.h"
#include "platform/posix/program_files.h"
#include "platform/posix/record_files.h"
#include "platform/shared/question_was.h"
#include "runtime/ports/ports.h"
#include "runtime/runtime.h"
#include "training_day/day_snapshot.h"

namespace armcoach {

class App;

// How the app speaks and looks: its language, from the compiled catalogues in `locale`, and its theme.
struct Appearance {
  Language language = languages.front();
  std::filesystem::path locale = built_locale();
  Theme theme = Theme::Light;
};

struct HeadlessOptions {
  std::filesystem::path data_dir = "armcoach-data";
  // Where settings.ini is read from.
  std::filesystem::path assets = built_assets();
  Appearance appearance;
  DateTime start = 1772701200;  // 2026-03-05T09:00:00
  Os os = Os::Android;
  std::uint64_t seed = 1;
  // Sound and vibration as the command line turned them, kept in the data folder's preferences file, which
  // gives the others; without them nothing is written there.
  GivenSwitches switches;
  // The record's options, done in this order instead of a script.
  std::vector<RecordRequest> record;
  // Off, so that a script's file accesses are the save file's alone.
  DayKeeping keep_day = DayKeeping::Off;
};

// Whether the fake ad network has an interstitial loaded (the script's `ad ready` and `ad notready`).
enum class AdLoaded { Ready, NotReady };

// The local time of the headless clock is UTC.
std::string format_time(DateTime t);
std::optional<DateTime> parse_time(std::string_view text);

class HeadlessPlatform final : public Audio,
                               public Clock,
                               public Dialogs,
                               public Random,
                               public Browser,
                               public Device,
                               public Notifications,
                               public Facebook,
                               public Ads,
                               public Log {
 public:
  // `calls` are the data folder's system calls: a test's can fail as a failing disk would.
  explicit HeadlessPlatform(const HeadlessOptions& options, FileSystemCalls& calls = system_calls());

  Ports ports();
  // The same with the sound and the dialogs of a window (the desktop's --script).
  Ports ports(Audio& audio, Dialogs& dialogs);
  // Hooks an app on these fakes up to them: their late answers reach its queue.
  void attach(App& app);
  // Where late answers go instead (a test's SDK that never answers).
  void set_answer_sink(AnswerSink sink) { sink_ = std::move(sink); }
  // The clock moves 1/30 s and the answers due by then arrive: what comes before each tick of the app.
  void advance();
  void tick(App& app);

  // Driver controls.
  void set_clock(DateTime t);
  void set_facebook_status(LoginStatus status) { fb_status_ = status; }
  void set_graph_result(Outcome outcome) { graph_result_ = outcome; }
  void set_ad(AdLoaded loaded) { ad_ = loaded; }
  // Answers an open question: the newest, or the one named. NotOpen when there is none such.
  QuestionWas answer_question(std::optional<RequestId> id, Outcome outcome, std::int64_t value);

  DirectoryStorage& storage() { return storage_; }

  // Audio
  void play(std::string_view /*sound*/) override {}
  // Clock
  DateTime now() override { return start_ + ticks_ / ticks_per_second; }
  [[nodiscard]] CalendarDate date_of(DateTime t) const override;
  [[nodiscard]] TimeOfDay time_of_day(DateTime t) const override;
  [[nodiscard]] DateTime add_days(DateTime t, int days) const override {
    return t + std::int64_t{days} * seconds_per_day;
  }
  // Dialogs
  void ask_integer(RequestId id, std::string_view prompt, std::int64_t initial) override;
  void show_message(std::string_view /*text*/) override {}
  // Random
  std::size_t pick(std::size_t count) override;
  // Browser, Device, Notifications, Log
  void open_url(std::string_view /*url*/) override {}
  [[nodiscard]] Os os() const override { return os_; }
  void keep_screen_on() override {}
  void schedule(const Reminder& /*reminder*/) override {}
  void line(std::string_view /*text*/) override {}
  // Facebook
  void init() override {}
  LoginStatus status() override { return fb_status_; }
  void login(const std::vector<std::string>& /*permissions*/) override {}
  void send(RequestId id, const GraphRequest& request) override;
  // Ads
  void init(std::string_view /*first*/, std::string_view /*second*/) override {}
  void add_banner() override {}
  void load_interstitial() override { interstitial_loading_ = true; }
  // A real SDK has nothing to show before it was asked to load something.
  bool interstitial_ready() override { return ad_ == AdLoaded::Ready && interstitial_loading_; }
  void show_interstitial() override {}

 private:
  // Hands the SDK answers that are due to the app (once a tick, like a real SDK's callbacks).
  void deliver_due_answers();

  DirectoryStorage storage_;
  DateTime start_;
  std::int64_t ticks_ = 0;
  Os os_;
  std::mt19937_64 random_;
  std::vector<RequestId> open_questions_;
  std::vector<AsyncAnswer> pending_answers_;
  AnswerSink sink_;
  LoginStatus fb_status_ = LoginStatus::Idle;
  Outcome graph_result_ = Outcome::Ok;
  AdLoaded ad_ = AdLoaded::NotReady;
  bool interstitial_loading_ = false;
};

}  // namespace armcoach
