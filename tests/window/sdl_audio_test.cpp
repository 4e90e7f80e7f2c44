// The window's mixer: with no sound device it falls back to SDL's dummy driver in the program
// itself, and it plays what the sources ask (overlapping one-shots, loops, volume, stop).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/audio/sdl_audio.h"
#include "platform/audio.h"

namespace eng {
namespace {

// Runs with SDL_AUDIODRIVER naming a driver that does not exist: the device cannot open, which
// is what a machine without sound looks like to SDL.
class NoSoundDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("SDL_AUDIODRIVER", "no-such-sound-driver", 1);
  }
  void TearDown() override {
    if (had_) setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  bool had_ = false;
  std::string old_;
};

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

TEST_F(NoSoundDevice, FallsBackToTheDummyDriverAndStillPlays) {
  SdlAudioBackend audio;
  ASSERT_TRUE(audio.Open()) << "even the dummy driver failed";
  EXPECT_EQ(audio.driver(), "dummy");
  audio.PauseDevice(true);  // mix by hand below

  const int rate = audio.sampleRate();
  audio.Play(1, "trim", /*loop=*/true, 1.0f);
  audio.PlayOneShot(2, "buttonTap", 1.0f, 1.0f);
  audio.PlayOneShot(2, "buttonTap", 1.0f, 0.5f);
  EXPECT_TRUE(audio.IsPlaying(1));
  EXPECT_EQ(audio.OneShotsPlaying(2), 2) << "one-shots overlap";

  std::vector<float> buf(static_cast<size_t>(rate) / 10 * 2);
  audio.Mix(buf.data(), rate / 10);
  EXPECT_GT(Peak(buf), 0.01f) << "nothing was heard";

  // Past the tap's length the one-shots are over; the loop goes on.
  const int frames = static_cast<int>(AudioClipLength("trim") * rate * 2.5f);
  std::vector<float> longer(static_cast<size_t>(frames) * 2);
  audio.Mix(longer.data(), frames);
  EXPECT_EQ(audio.OneShotsPlaying(2), 0);
  EXPECT_TRUE(audio.IsPlaying(1));

  audio.SetVolume(1, 0.0f);
  audio.Mix(buf.data(), rate / 10);
  EXPECT_LT(Peak(buf), 1e-6f) << "volume 0 is silent";

  audio.Stop(1);
  EXPECT_FALSE(audio.IsPlaying(1));
  audio.Close();
}

TEST_F(NoSoundDevice, ANonLoopingClipEndsAfterItsLength) {
  SdlAudioBackend audio;
  ASSERT_TRUE(audio.Open());
  audio.PauseDevice(true);
  const int rate = audio.sampleRate();
  audio.Play(7, "successPopup", /*loop=*/false, 1.0f);
  const int almost = static_cast<int>(AudioClipLength("successPopup") * rate * 0.9f);
  std::vector<float> buf(static_cast<size_t>(rate) * 6);  // 3 s of stereo
  audio.Mix(buf.data(), almost);
  EXPECT_TRUE(audio.IsPlaying(7));
  audio.Mix(buf.data(), rate / 5);
  EXPECT_FALSE(audio.IsPlaying(7));
  // An unknown clip lasts as long as the game thinks it does (and plays something).
  audio.Play(8, "not-a-clip", false, 1.0f);
  EXPECT_TRUE(audio.IsPlaying(8));
  audio.Mix(buf.data(), static_cast<int>(AudioClipLength("not-a-clip") * rate) + 10);
  EXPECT_FALSE(audio.IsPlaying(8));
}

TEST(SdlAudioMix, ManyOverlappingShotsStayWithinRange) {
  SdlAudioBackend audio;  // never opened: mixing needs no device
  for (int i = 0; i < 40; ++i) audio.PlayOneShot(3, "putCash", 1.0f, 1.0f);
  std::vector<float> buf(4800 * 2);
  audio.Mix(buf.data(), 4800);
  EXPECT_LE(Peak(buf), 1.0f);
  EXPECT_GT(Peak(buf), 0.5f);
}

}  // namespace
}  // namespace eng
