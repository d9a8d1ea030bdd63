// What the app asked of its platform beyond drawing, kept once, in order, for whoever reads it: the
// headless driver's `events`, a script run on the desktop and the tests. The Recorder stands in front of
// a platform's ports, keeps each call that asks for something and passes it on; what the app only reads
// (the clock, storage, random choice, an SDK's status) goes straight through.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/ports/ports.h"
#include "runtime/runtime.h"
#include "runtime/scene.h"

namespace armcoach {

namespace asked {
struct Sound {
  std::string name;
};
struct Vibration {
  int milliseconds = 0;
};
struct SoundPlan {
  std::vector<PlannedSound> sounds;
};
struct OpenUrl {
  std::string url;
};
struct Question {
  RequestId id = 0;
  std::string prompt;
  std::int64_t initial = 0;
};
struct Message {
  std::string text;
};
struct Notification {
  Reminder reminder;
};
struct EnteredScene {
  Scene scene = Scene::Start;
};
struct Restart {};
struct KeepScreenOn {};
struct LogLine {
  std::string text;
};
struct FacebookInit {};
struct FacebookLogin {
  std::vector<std::string> permissions;
};
struct GraphSend {
  GraphRequest request;
};
struct AdsInit {
  std::string first;
  std::string second;
};
struct Banner {};
struct LoadInterstitial {};
struct ShowInterstitial {};
}  // namespace asked

using PlatformCall =
    std::variant<asked::Sound, asked::Vibration, asked::SoundPlan, asked::OpenUrl, asked::Question, asked::Message, asked::Notification,
                 asked::EnteredScene, asked::Restart, asked::KeepScreenOn, asked::LogLine, asked::FacebookInit,
                 asked::FacebookLogin, asked::GraphSend, asked::AdsInit, asked::Banner, asked::LoadInterstitial,
                 asked::ShowInterstitial>;

class Recorder final : public Audio,
                       public Dialogs,
                       public Browser,
                       public Device,
                       public Notifications,
                       public Facebook,
                       public Ads,
                       public Log,
                       public SceneObserver {
 public:
  explicit Recorder(const Ports& platform) : platform_(platform) {}

  // The platform's ports, with this in front of every one that it records.
  Ports ports();
  // The calls since the last take, which are then forgotten.
  std::vector<PlatformCall> take() { return std::exchange(calls_, {}); }

  // Audio
  void play(std::string_view sound) override;
  void vibrate(int milliseconds) override;
  void plan(const std::vector<PlannedSound>& sounds) override;
  // Dialogs
  void ask_integer(RequestId id, std::string_view prompt, std::int64_t initial) override;
  void show_message(std::string_view text) override;
  // Browser, Device, Notifications, Log
  void open_url(std::string_view url) override;
  [[nodiscard]] Os os() const override { return platform_.device.os(); }
  [[nodiscard]] Motion motion() const override { return platform_.device.motion(); }
  void keep_screen_on() override;
  void schedule(const Reminder& reminder) override;
  void line(std::string_view text) override;
  // Facebook
  void init() override;
  LoginStatus status() override { return platform_.facebook.status(); }
  void login(const std::vector<std::string>& permissions) override;
  void send(RequestId id, const GraphRequest& request) override;
  // Ads
  void init(std::string_view first, std::string_view second) override;
  void add_banner() override;
  void load_interstitial() override;
  bool interstitial_ready() override { return platform_.ads.interstitial_ready(); }
  [[nodiscard]] bool offers_interstitials() const override { return platform_.ads.offers_interstitials(); }
  void show_interstitial() override;
  // SceneObserver
  void entered(Scene scene, Opening opening) override;

 private:
  void record(PlatformCall call) { calls_.push_back(std::move(call)); }

  Ports platform_;
  std::vector<PlatformCall> calls_;
};

}  // namespace armcoach
