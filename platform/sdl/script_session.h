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
  Recorder& recorder() override { return recorder_; }
  void step(int ticks) override;
  bool answer(std::optional<RequestId> id, Outcome outcome, std::int64_t value) override;
  std::optional<std::optional<Fault>> own_command(const std::vector<std::string>& words) override;

  SdlCanvas& canvas() { return canvas_; }
  SdlDialogs& dialogs() { return dialogs_; }

 private:
  SdlWindow& window_;
  HeadlessPlatform fakes_;
  // The window's own troubles go to standard error, not into the recorded events.
  DesktopLog log_;
  SdlCanvas canvas_;
  SdlAudio audio_;
  SdlDialogs dialogs_;
  Recorder recorder_;
  std::unique_ptr<App> app_;
};

}  // namespace armcoach
