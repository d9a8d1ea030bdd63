#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <utility>

#include "platform/sdl/held_stderr.h"

namespace armcoach {

SdlAudio::SdlAudio(std::filesystem::path sounds, Log& log) : sounds_(std::move(sounds)), log_(log) {}

SdlAudio::~SdlAudio() { close(); }

bool SdlAudio::open() {
  if (device_ != Device::Closed) return device_ == Device::Open;
  {
    // Without a sound card the sound library writes lines of its own; the app's one line says it all.
    HeldStderr held;
    // A short buffer keeps the click close to the press.
    const bool opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) == 0;
    device_ = opened ? Device::Open : Device::Missing;
    if (!opened) held.drop();
  }
  if (device_ == Device::Missing) {
    log_.line(std::string("armcoach: no sound: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  return device_ == Device::Open;
}

void SdlAudio::close() {
  if (device_ != Device::Open) return;
  Mix_HaltChannel(-1);
  // A chunk is in the format of the device it was loaded for, and the next device may have another; a
  // sound that would not load stays known as such.
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (it->second == nullptr) {
      ++it;
      continue;
    }
    Mix_FreeChunk(it->second);
    it = chunks_.erase(it);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = Device::Closed;
}

void SdlAudio::play(std::string_view sound) {
  if (!open()) return;
  quiet_for_ = 0;
  auto it = chunks_.find(sound);
  if (it == chunks_.end()) {
    const std::string path = (sounds_ / (std::string(sound) + ".wav")).string();
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) log_.line("armcoach: no sound " + path + ": " + Mix_GetError());
    it = chunks_.emplace(std::string(sound), chunk).first;
  }
  if (it->second != nullptr) Mix_PlayChannel(-1, it->second, 0);
}

void SdlAudio::plan(const std::vector<PlannedSound>& sounds) {
  planned_in_.reset();
  for (const PlannedSound& s : sounds) planned_in_ = std::min(planned_in_.value_or(s.in_ticks), s.in_ticks);
}

void SdlAudio::tick() {
  if (planned_in_ && --*planned_in_ <= open_ahead_ticks) {
    planned_in_.reset();
    quiet_for_ = 0;
    open();
    return;
  }
  if (device_ != Device::Open) return;
  if (Mix_Playing(-1) > 0) {
    quiet_for_ = 0;
  } else if (++quiet_for_ >= quiet_ticks) {
    close();
  }
}

}  // namespace armcoach
