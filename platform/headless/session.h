// The app on the headless platform, stepped by ticks: what armcoach-headless and the tests drive.
#pragma once

#include <memory>
#include <optional>

#include "app/app.h"
#include "language/catalogue.h"
#include "platform/script/headless_platform.h"
#include "platform/script/script.h"

namespace armcoach {

class HeadlessSession final : public ScriptPlatform {
 public:
  explicit HeadlessSession(const HeadlessOptions& options, FileSystemCalls& calls = system_calls());

  // ScriptPlatform
  App& app() override { return *app_; }
  HeadlessPlatform& fakes() override { return platform_; }
  Recorder& recorder() override { return recorder_; }
  void step(int ticks) override { tick(ticks); }
  QuestionWas answer(std::optional<RequestId> id, Outcome outcome, std::int64_t value) override {
    return platform_.answer_question(id, outcome, value);
  }

  void tick(int count = 1);

 private:
  HeadlessPlatform platform_;
  Recorder recorder_;
  // The words of the chosen language, which the app refers to; English needs none.
  std::optional<Catalogue> catalogue_;
  std::unique_ptr<App> app_;
  std::optional<DayKeeper> keeper_;
};

}  // namespace armcoach
