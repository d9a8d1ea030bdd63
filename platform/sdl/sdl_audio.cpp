#include "platform/sdl/sdl_audio.h"

#include <utility>

#include "platform/sdl/held_stderr.h"

namespace armcoach {

SdlAudio::SdlAudio(std::filesystem::path sounds, Log& log) : sounds_(std::move(sounds)), log_(log) {
  {
    // Without a sound card the sound library writes lines of its own; the app's one line says it all.
    HeldStderr held;
    // A short buffer keeps the click close to the press.
    open_ = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) == 0;
    if (!open_) held.drop();
  }
  if (!open_) log_.line(std::string("armcoach: no sound: ") + Mix_GetError());
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
}

void SdlAudio::play(std::string_view sound) {
  if (!open_) return;
  auto it = chunks_.find(sound);
  if (it == chunks_.end()) {
    const std::string path = (sounds_ / (std::string(sound) + ".wav")).string();
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) log_.line("armcoach: no sound " + path + ": " + Mix_GetError());
    it = chunks_.emplace(std::string(sound), chunk).first;
  }
  if (it->second != nullptr) Mix_PlayChannel(-1, it->second, 0);
}

}  // namespace armcoach
