// The sound device: opened for the first sound, closed once the app has been quiet for a while and opened
// again for the next sound; a machine without one is told once and the app stays silent.
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/posix/program_files.h"
#include "training_day/rest_cues.h"
#include "tests/recorded_log.h"

namespace armcoach {
namespace {

// SDL reads the driver's name when the sound opens.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
  AudioDriver(const AudioDriver&) = delete;
  AudioDriver& operator=(const AudioDriver&) = delete;
  AudioDriver(AudioDriver&&) = delete;
  AudioDriver& operator=(AudioDriver&&) = delete;
};

// The click played out: a sound plays in real time, however fast the test ticks.
void wait_for_silence() {
  for (int waited = 0; Mix_Playing(-1) > 0 && waited < 2000; waited += 10) SDL_Delay(10);
  ASSERT_EQ(Mix_Playing(-1), 0);
}

TEST(SdlAudio, TheDeviceOpensForASoundAndClosesWhenQuiet) {
  const AudioDriver silent("dummy");
  testing::RecordedLog log;
  SdlAudio audio(built_assets() / "sounds", log);
  EXPECT_EQ(audio.device(), SdlAudio::Device::Closed);
  for (int i = 0; i < 100; ++i) audio.tick();
  EXPECT_EQ(audio.device(), SdlAudio::Device::Closed);  // nothing played, nothing opened

  audio.play("click");
  ASSERT_EQ(audio.device(), SdlAudio::Device::Open) << (log.lines.empty() ? "" : log.lines.front());
  // Ticks while the click still sounds do not count as quiet.
  for (int i = 0; i < SdlAudio::quiet_ticks; ++i) audio.tick();
  EXPECT_EQ(audio.device(), SdlAudio::Device::Open);
  wait_for_silence();
  for (int i = 0; i < SdlAudio::quiet_ticks - 20; ++i) audio.tick();
  audio.play("click");  // a press before the device closed keeps it open for as long again
  wait_for_silence();
  for (int i = 0; i < SdlAudio::quiet_ticks - 1; ++i) audio.tick();
  EXPECT_EQ(audio.device(), SdlAudio::Device::Open);
  audio.tick();
  EXPECT_EQ(audio.device(), SdlAudio::Device::Closed);

  audio.play("click");
  EXPECT_EQ(audio.device(), SdlAudio::Device::Open);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(SdlAudio, WithoutADeviceItSaysSoOnceAndStaysSilent) {
  const AudioDriver missing("no-such-driver");
  testing::RecordedLog log;
  SdlAudio audio(built_assets() / "sounds", log);
  for (int i = 0; i < 3; ++i) {
    audio.play("click");
    audio.tick();
  }
  EXPECT_EQ(audio.device(), SdlAudio::Device::Missing);
  ASSERT_EQ(log.lines.size(), 1U);
  EXPECT_EQ(log.lines.front().rfind("armcoach: no sound: ", 0), 0U) << log.lines.front();
}

TEST(SdlAudio, ASoundFileThatWillNotLoadIsToldOnceAcrossDevices) {
  const AudioDriver silent("dummy");
  testing::RecordedLog log;
  SdlAudio audio(built_assets() / "sounds", log);
  audio.play("no-such-sound");
  for (int i = 0; i < SdlAudio::quiet_ticks; ++i) audio.tick();
  ASSERT_EQ(audio.device(), SdlAudio::Device::Closed);
  audio.play("no-such-sound");
  EXPECT_EQ(audio.device(), SdlAudio::Device::Open);
  ASSERT_EQ(log.lines.size(), 1U);
  EXPECT_NE(log.lines.front().find("no-such-sound.wav"), std::string::npos) << log.lines.front();
}

TEST(SdlAudio, APlannedSoundOpensTheDeviceALittleAheadOfIt) {
  const AudioDriver silent("dummy");
  testing::RecordedLog log;
  SdlAudio audio(built_assets() / "sounds", log);
  audio.plan({{"rest_tick", 100}, {"rest_over", 130}});
  for (int i = 0; i < 100 - SdlAudio::open_ahead_ticks - 1; ++i) audio.tick();
  EXPECT_EQ(audio.device(), SdlAudio::Device::Closed);
  audio.tick();
  EXPECT_EQ(audio.device(), SdlAudio::Device::Open);
  // A plan withdrawn opens nothing.
  SdlAudio other(built_assets() / "sounds", log);
  other.plan({{"rest_tick", 20}});
  other.plan({});
  for (int i = 0; i < 40; ++i) other.tick();
  EXPECT_EQ(other.device(), SdlAudio::Device::Closed);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// Every sound the rest screen plays is a WAV of the assets that the sound library takes.
TEST(SdlAudio, EveryCueOfTheRestIsASoundOfTheAssets) {
  const AudioDriver silent("dummy");
  testing::RecordedLog log;
  SdlAudio audio(built_assets() / "sounds", log);
  for (const RestCue& cue : rest_cues) {
    if (!cue.sound.empty()) audio.play(cue.sound);
  }
  EXPECT_EQ(audio.device(), SdlAudio::Device::Open);
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
}  // namespace armcoach
