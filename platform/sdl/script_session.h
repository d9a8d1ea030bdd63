// `armcoach --script FILE`: the driver's script run against the real window. Time moves exactly 1/30 s a
// tick on the headless fake clock, and the SDKs, links and reminders are the headless recording fakes, so
// a run is the same every time and prints what armcoach-headless prints; the canvas, the dialogs' panel
// and the sound are the window's own, and `screenshot PATH` writes the canvas as a PNG.
#pragma once

#include <filesystem>
#include <memory>

#include "app/app.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/script.h"
#include "platform/sdl/desktop_log.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_dialogs.h"
#include "platform/sdl/sdl_window.h"

namespace armcoach {

class DesktopScript final : public ScriptPlatform {
 public:
  DesktopScript(SdlWindow& window, const HeadlessOptions& options, const std::filesystem::path& assets);

  App& app() override { return *app_; }
  HeadlessPlatform& fakes() override { return fakes_; }
  void step(int ticks) override;
  bool answer(std::optional<RequestId> id, Outcome outcome, std::int64_t value) override;
  std::optional<std::optional<Fault>> own_command(const std::vector<std::string>& words) override;

  SdlCanvas& canvas() { return canvas_; }
  SdlDialogs& dialogs() { return dialogs_; }

 private:
  // Sounds and records each sound for `events`.
  class BothAudios final : public Audio {
   public:
    BothAudios(Audio& a, Audio& b) : a_(a), b_(b) {}
    void play(std::string_view sound) override { a_.play(sound), b_.play(sound); }

   private:
    Audio& a_;
    Audio& b_;
  };
  // Shows the panel and the messages, and records them for `events` and `answer`.
  class BothDialogs final : public Dialogs {
   public:
    BothDialogs(Dialogs& a, Dialogs& b) : a_(a), b_(b) {}
    void ask_integer(RequestId id, std::string_view prompt, std::int64_t initial) override {
      a_.ask_integer(id, prompt, initial), b_.ask_integer(id, prompt, initial);
    }
    void show_message(std::string_view text) override { a_.show_message(text), b_.show_message(text); }

   private:
    Dialogs& a_;
    Dialogs& b_;
  };

  SdlWindow& window_;
  HeadlessPlatform fakes_;
  // The window's own troubles go to standard error, not into the recorded events.
  DesktopLog log_;
  SdlCanvas canvas_;
  SdlAudio audio_;
  SdlDialogs dialogs_;
  BothAudios both_audios_;
  BothDialogs both_dialogs_;
  std::unique_ptr<App> app_;
};

}  // namespace armcoach
