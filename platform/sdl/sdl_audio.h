// Sounds through SDL_mixer, each loaded from assets/sounds/<name>.wav. The sound device is opened for the
// first sound and closed again once the app has been quiet a while, so an idle app keeps no audio thread
// busy mixing silence; a planned sound has it opened a little ahead, so that opening does not delay it.
// Without a device the app runs silent.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ports/audio.h"
#include "runtime/ports/log.h"

namespace armcoach {

class SdlAudio final : public Audio {
 public:
  SdlAudio(std::filesystem::path sounds, Log& log);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  SdlAudio(SdlAudio&&) = delete;
  SdlAudio& operator=(SdlAudio&&) = delete;

  void play(std::string_view sound) override;
  void plan(const std::vector<PlannedSound>& sounds) override;
  // One tick of the app: the device closes after `quiet_ticks` ticks without a sound playing, and opens
  // `open_ahead_ticks` before a planned one.
  void tick();

  // Five seconds: the presses of a training day come closer together than that, so they keep it open.
  static constexpr std::int64_t quiet_ticks = 150;
  static constexpr int open_ahead_ticks = 15;

  enum class Device { Closed, Open, Missing };
  [[nodiscard]] Device device() const { return device_; }

 private:
  bool open();
  void close();

  std::filesystem::path sounds_;
  Log& log_;
  Device device_ = Device::Closed;
  std::int64_t quiet_for_ = 0;
  // Ticks until the next planned sound.
  std::optional<int> planned_in_;
  // A sound that would not load stays here as null, so it is reported once.
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
};

}  // namespace armcoach
