// Sounds through SDL_mixer, each loaded once from assets/sounds/<name>.wav. Without an audio device the
// app runs silent.
#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <string>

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

 private:
  std::filesystem::path sounds_;
  Log& log_;
  bool open_ = false;
  // A sound that would not load stays here as null, so it is reported once.
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
};

}  // namespace armcoach
