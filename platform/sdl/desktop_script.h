// `armcoach --script FILE`: the driver's script run against the real window. Time moves exactly 1/30 s a
// tick on the headless fake clock, and the SDKs, links and reminders are the headless fakes, so a run is the
// same every time and prints what armcoach-headless prints; the canvas, the dialogs' panel and the sound are
// the window's own, `screenshot PATH` writes the canvas as a PNG, and `key NAME` gives the window a key
// as a keyboard would, and runs one tick.
#pragma once

#include <filesystem>

#include "platform/script/headless_platform.h"
#include "platform/script/script.h"
#include "platform/sdl/desktop_app.h"
#include "platform/sdl/sdl_dialogs.h"
#include "platform/sdl/sdl_window.h"

namespace armcoach {

class DesktopScript final : public ScriptPlatform {
 public:
  DesktopScript(SdlWindow& window, const HeadlessOptions& options, const std::filesystem::path& assets);

  App& app() override { return desktop_.app(); }
  HeadlessPlatform& fakes() override { return fakes_; }
  Recorder& recorder() override { return *desktop_.recorder(); }
  void step(int ticks) override;
  QuestionWas answer(std::optional<RequestId> id, Outcome outcome, std::int64_t value) override;
  std::optional<std::optional<Fault>> own_command(const std::vector<std::string>& words) override;

  [[nodiscard]] Desktop& desktop() { return desktop_; }
  [[nodiscard]] SdlDialogs& dialogs() { return dialogs_; }

 private:
  HeadlessPlatform fakes_;
  SdlDialogs dialogs_;
  Desktop desktop_;
  // A tick has run, so the window holds a frame.
  bool drawn_ = false;
};

}  // namespace armcoach
