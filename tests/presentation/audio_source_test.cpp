// Audio sources on the silent mixer: clips end by their length, loops keep going, one-shots
// overlap, Stop and switching a source off silence it.
#include <gtest/gtest.h>

#include "engine/audio/clips.h"
#include "engine/audio/mixer.h"
#include "engine/modules.h"
#include "engine/world.h"
#include "platform/audio.h"

namespace {

// Drives audio source components in a world that the tests step by hand, and checks them twice:
// through the source's own state and through the null backend, which is asked by source id. That
// backend is one shared instance, so it is reset before each test. MakeSource only sets the clip
// and the loop flag; sound begins with Play, PlayOneShot or an object that plays on awake.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::DefaultNullAudioBackend().Reset();
    eng::InstallEngineModules(w);
  }
  eng::AudioSource* MakeSource(const char* clip, bool loop) {
    auto* s = w.CreateObject("fuente")->AddComponent<eng::AudioSource>();
    s->clip = clip;
    s->loop = loop;
    return s;
  }
  eng::NullAudioBackend& mixer() { return eng::DefaultNullAudioBackend(); }
  eng::World w;
  const float dt = eng::kFixedStep;
};

TEST_F(AudioSourceTest, ANonLoopingClipStopsAfterItsLengthALoopKeepsPlaying) {
  auto* once = MakeSource("buttonTap", false);  // 0.08 s
  auto* looped = MakeSource("trim", true);
  once->Play();
  looped->Play();
  w.Step(dt);
  w.Step(dt);
  w.Step(dt);
  w.Step(dt);
  EXPECT_TRUE(once->isPlaying());  // 4 frames = 0.067 s < 0.08 s
  // The fifth frame brings the time to 5/60 = 0.083 s, just past the clip's 0.08 s.
  w.Step(dt);
  EXPECT_FALSE(once->isPlaying());
  w.Advance(3.0);
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_EQ(mixer().MainClip(looped->id()), "trim");
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndWithTheirOwnClips) {
  auto* s = MakeSource("", false);
  s->PlayOneShot("buttonTap");  // 0.08 s
  s->PlayOneShot("navaja");     // 0.25 s
  EXPECT_EQ(s->oneShotsPlaying(), 2);
  EXPECT_FALSE(s->isPlaying());  // a one-shot is not the source's main clip
  // 0.1 s lies between the two lengths, so only the shorter clip has ended; the next 0.2 s makes
  // 0.3 s and passes 0.25 s.
  w.Advance(0.1);
  EXPECT_EQ(s->oneShotsPlaying(), 1);
  w.Advance(0.2);
  EXPECT_EQ(s->oneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, StopSilencesTheLoopAndEveryOneShot) {
  auto* s = MakeSource("sprite", true);
  s->Play();
  s->PlayOneShot("takePic");
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->oneShotsPlaying(), 0);
}

TEST_F(AudioSourceTest, MuteKeepsPlayingAtVolumeZeroAndUnmuteRestoresTheVolume) {
  auto* s = MakeSource("music", true);
  s->SetVolume(0.25f);
  s->Play();
  s->SetMute(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(mixer().Volume(s->id()), 0.0f);
  s->SetMute(false);
  EXPECT_FLOAT_EQ(mixer().Volume(s->id()), 0.25f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithItsObjectAndSwitchingOffStopsIt) {
  // Building mode lets clip, loop and playOnAwake be set before the object wakes in
  // FinishBuilding.
  auto* g = w.CreateObject("musica", nullptr, /*building=*/true);
  auto* s = g->AddComponent<eng::AudioSource>();
  s->clip = "music";
  s->loop = true;
  s->playOnAwake = true;
  w.FinishBuilding(g);
  EXPECT_TRUE(s->isPlaying());
  g->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  g->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, EverySynthesisedClipRendersItsLengthAndLoopsStartAndEndSilent) {
  for (const eng::ClipRecipe& r : eng::ClipTable()) {
    SCOPED_TRACE(r.name);
    const auto samples = eng::SynthesiseClip(r, 48000);
    // Adding 0.5 rounds to the nearest sample instead of truncating: 0.08 s at 48000 Hz gives 3840
    // samples.
    ASSERT_EQ(samples.size(), static_cast<size_t>(r.seconds * 48000 + 0.5f));
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
    EXPECT_FLOAT_EQ(eng::AudioClipLength(r.name), r.seconds);
  }
  for (const char* loop : {"trim", "sprite", "mascara", "music"}) {
    const auto samples = eng::SynthesiseClip(*eng::FindClipRecipe(loop), 48000);
    // Both ends must be near zero, or the jump where the loop wraps would be heard as a click.
    EXPECT_NEAR(samples.front(), 0.0f, 0.02f) << loop;
    EXPECT_NEAR(samples.back(), 0.0f, 0.02f) << loop;
  }
}

}  // namespace
