/*
 * Stands between the app and the platform's ports: a request is first appended to one shared list
 * as a value and then passed on with the same arguments. Because all ports share that list,
 * requests to different ports keep their order among themselves until take() empties it.
 */
#include "runtime/recorder.h"

namespace armcoach {

// The values go by position, so they must follow the order of the fields in Ports. Those fields
// are references, so this Recorder must outlive the Ports it hands out.
Ports Recorder::ports() {
  return {*this, platform_.storage, platform_.clock, *this, platform_.random, *this, *this, *this, *this, *this, *this};
}

void Recorder::play(std::string_view sound) {
  // The record owns a copy of the text, since the view may end with the call while the record
  // waits for take().
  record(asked::Sound{std::string(sound)});
  platform_.audio.play(sound);
}

void Recorder::vibrate(int milliseconds) {
  record(asked::Vibration{milliseconds});
  platform_.audio.vibrate(milliseconds);
}

void Recorder::plan(const std::vector<PlannedSound>& sounds) {
  record(asked::SoundPlan{sounds});
  platform_.audio.plan(sounds);
}

void Recorder::ask_integer(RequestId id, std::string_view prompt, std::int64_t initial) {
  record(asked::Question{id, std::string(prompt), initial});
  platform_.dialogs.ask_integer(id, prompt, initial);
}

void Recorder::show_message(std::string_view text) {
  record(asked::Message{std::string(text)});
  platform_.dialogs.show_message(text);
}

void Recorder::open_url(std::string_view url) {
  record(asked::OpenUrl{std::string(url)});
  platform_.browser.open_url(url);
}

void Recorder::keep_screen_on() {
  record(asked::KeepScreenOn{});
  platform_.device.keep_screen_on();
}

void Recorder::schedule(const Reminder& reminder) {
  record(asked::Notification{reminder});
  platform_.notifications.schedule(reminder);
}

void Recorder::line(std::string_view text) {
  record(asked::LogLine{std::string(text)});
  platform_.log.line(text);
}

// Facebook's init, told from the one of Ads by having no arguments.
void Recorder::init() {
  record(asked::FacebookInit{});
  platform_.facebook.init();
}

void Recorder::login(const std::vector<std::string>& permissions) {
  record(asked::FacebookLogin{permissions});
  platform_.facebook.login(permissions);
}

void Recorder::send(RequestId id, const GraphRequest& request) {
  // The record leaves out the id, which only the platform gets, to answer with.
  record(asked::GraphSend{request});
  platform_.facebook.send(id, request);
}

void Recorder::init(std::string_view first, std::string_view second) {
  record(asked::AdsInit{std::string(first), std::string(second)});
  platform_.ads.init(first, second);
}

void Recorder::add_banner() {
  record(asked::Banner{});
  platform_.ads.add_banner();
}

void Recorder::load_interstitial() {
  record(asked::LoadInterstitial{});
  platform_.ads.load_interstitial();
}

void Recorder::show_interstitial() {
  record(asked::ShowInterstitial{});
  platform_.ads.show_interstitial();
}

// Comes from the runtime and not from a port call, so it is recorded and passed on to nobody.
void Recorder::entered(Scene scene, Opening opening) {
  if (opening == Opening::Restart) {
    // A restart is kept without its scene.
    record(asked::Restart{});
  } else {
    record(asked::EnteredScene{scene});
  }
}

}  // namespace armcoach
