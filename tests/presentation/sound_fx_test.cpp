// The sound player and the music: the sound setting, the shared looping source, the razor's
// rate limit, and the shared-instance rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/modules.h"
#include "engine/prefs/memory_store.h"
#include "engine/world.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "presentation/music_fx.h"
#include "presentation/sound_fx.h"

namespace {

// Runs the sound and music players against the null mixer, an in-memory preference store and two
// recorders, one for traced operations and one for log lines. MakeSoundFX and MakeMusicFX build
// the objects; the tests then call the players and compare the mixer's state and history with ops
// and logs. Source 0 carries the one-shots and source 1 the loop that the tools share. A stored
// setting has to be written before the player is built, and the music volume is read after a step.
class SoundFXTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::DefaultNullAudioBackend().Reset();
    eng::SetCurrentPrefStore(&store);
    eng::SetSoundTracer([this](std::string_view op) { ops.emplace_back(op); });
    eng::SetLogSink([this](std::string_view line) { logs.emplace_back(line); });
    eng::InstallEngineModules(w);
  }
  // The tracer and the sink capture this fixture, and the store is its member, so all three are
  // unhooked while it is still whole. Members die in reverse order: ops and logs go before the
  // world, and a trace during the world's destruction would write to a dead vector.
  void TearDown() override {
    eng::SetSoundTracer(nullptr);
    eng::SetLogSink(nullptr);
    eng::SetCurrentPrefStore(nullptr);
  }

  // The sound object as scenes author it: two sources, then the player with its clips.
  SoundFX* MakeSoundFX() {
    // The order of the components matters: the first source becomes index 0, for one-shots, and
    // the second index 1, for loops. The clip names are filled in before FinishBuilding wakes the
    // player.
    auto* g = w.CreateObject("SoundFX", nullptr, /*building=*/true);
    g->AddComponent<eng::AudioSource>();
    g->AddComponent<eng::AudioSource>();
    auto* fx = g->AddComponent<SoundFX>();
    fx->trim = "trim";
    fx->sprite = "sprite";
    fx->navaja = "navaja";
    fx->buttonTap = "buttonTap";
    fx->buttonReward = "buttonReward";
    fx->gameStart = "gameStart";
    fx->objectiveCompleted = "objectiveCompleted";
    fx->pinza = "pinza";
    fx->successPopup = "successPopup";
    fx->successStar = "successStar";
    fx->screenBonus = "screenBonus";
    fx->instagramScreen = "instagramScreen";
    fx->mascara = "mascara";
    fx->takePic = "takePic";
    fx->takeCash = "takeCash";
    fx->putCash = "putCash";
    w.FinishBuilding(g);
    return fx;
  }
  MusicFX* MakeMusicFX() {
    auto* g = w.CreateObject("MusicFX", nullptr, /*building=*/true);
    auto* s = g->AddComponent<eng::AudioSource>();
    s->clip = "music";
    s->loop = true;
    s->playOnAwake = true;
    // Authored at full volume, so a reading of 0.25 or 0 later can only come from the players
    // applying the setting.
    s->SetVolume(1.0f);
    auto* m = g->AddComponent<MusicFX>();
    w.FinishBuilding(g);
    return m;
  }
  // at() throws on an empty list, so effects and loop are for a registered player; a later copy
  // holds no sources.
  eng::AudioSource* effects(SoundFX* fx) { return fx->_audioSource.at(0).get(); }
  eng::AudioSource* loop(SoundFX* fx) { return fx->_audioSource.at(1).get(); }
  float musicVolume(MusicFX* m) { return eng::DefaultNullAudioBackend().Volume(m->_audioSource->id()); }
  std::string loopClip(SoundFX* fx) { return eng::DefaultNullAudioBackend().MainClip(loop(fx)->id()); }

  eng::MemoryStore store;
  eng::World w;
  std::vector<std::string> ops, logs;
  const float dt = eng::kFixedStep;
};

using PlayOp = void (SoundFX::*)();
// One row per one-shot. The op text is the expected trace and, where logged is true, the expected
// log line too; the photo and cash sounds are traced without being logged.
struct OneShotCase {
  const char* op;
  PlayOp fn;
  const char* clip;
  bool logged;
};
const OneShotCase kOneShots[] = {
    {"PlayPinza", &SoundFX::PlayPinza, "pinza", true},
    {"PlayBtTap", &SoundFX::PlayBtTap, "buttonTap", true},
    {"PlayBtReward", &SoundFX::PlayBtReward, "buttonReward", true},
    {"PlayGameStart", &SoundFX::PlayGameStart, "gameStart", true},
    {"PlayStepCompleted", &SoundFX::PlayStepCompleted, "objectiveCompleted", true},
    {"PlaySuccessPopup", &SoundFX::PlaySuccessPopup, "successPopup", true},
    {"PlaySuccessStar", &SoundFX::PlaySuccessStar, "successStar", true},
    {"PlayScreenBonus", &SoundFX::PlayScreenBonus, "screenBonus", true},
    {"PlayInstagramScreen", &SoundFX::PlayInstagramScreen, "instagramScreen", true},
    {"PlayNavaja", &SoundFX::PlayNavaja, "navaja", true},
    {"PlayTakePic", &SoundFX::PlayTakePic, "takePic", false},
    {"PlayTakeCash", &SoundFX::PlayTakeCash, "takeCash", false},
    {"PlayPutCash", &SoundFX::PlayPutCash, "putCash", false},
};
const PlayOp kLoops[] = {&SoundFX::PlayTrim, &SoundFX::PlaySprite, &SoundFX::PlayMascara};
// StopNavaja belongs here although the razor plays one-shots: it too must stop whatever runs on
// source 1.
const PlayOp kStops[] = {&SoundFX::StopTrim, &SoundFX::StopSprite, &SoundFX::StopMascara,
                         &SoundFX::StopNavaja};

TEST_F(SoundFXTest, FreshStoreSoundIsOnAndTheMusicPlaysAtAQuarter) {
  SoundFX* fx = MakeSoundFX();
  MusicFX* music = MakeMusicFX();
  w.Step(dt);
  EXPECT_EQ(fx->isSoundOn, 1);
  EXPECT_TRUE(fx->GetIsSoundOn());
  EXPECT_TRUE(music->_audioSource->isPlaying());
  EXPECT_FLOAT_EQ(musicVolume(music), 0.25f);
}

TEST_F(SoundFXTest, EachOneShotPlaysItsClipOnSourceZeroWithItsTraceAndLog) {
  SoundFX* fx = MakeSoundFX();
  for (const OneShotCase& c : kOneShots) {
    SCOPED_TRACE(c.op);
    // Each row starts from empty records, so the exact comparisons below also rule out a second
    // sound or an extra trace left by the same call.
    eng::DefaultNullAudioBackend().ClearHistory();
    ops.clear();
    logs.clear();
    (fx->*c.fn)();
    const auto& started = eng::DefaultNullAudioBackend().history();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].source, effects(fx)->id());
    EXPECT_TRUE(started[0].oneShot);
    EXPECT_EQ(started[0].clip, c.clip);
    EXPECT_EQ(ops, std::vector<std::string>{c.op});
    EXPECT_EQ(logs, c.logged ? std::vector<std::string>{c.op} : std::vector<std::string>{});
  }
}

TEST_F(SoundFXTest, OneShotsOverlapOnSourceZero) {
  SoundFX* fx = MakeSoundFX();
  fx->PlayBtTap();
  fx->PlayPutCash();
  fx->PlaySuccessStar();
  EXPECT_EQ(effects(fx)->oneShotsPlaying(), 3);
}

// Values of "isSoundOn" that mean off: 0, and anything but 1.
class SoundOffTest : public SoundFXTest, public ::testing::WithParamInterface<int> {};

TEST_P(SoundOffTest, EveryPlayIsSilentTheMusicIsMutedAndTheStopsStillStop) {
  // Stored before the player exists, because it takes its setting from the store when it is built
  // and started.
  store.SetInt("isSoundOn", GetParam());
  SoundFX* fx = MakeSoundFX();
  MusicFX* music = MakeMusicFX();
  w.Step(dt);
  EXPECT_FALSE(fx->GetIsSoundOn());
  EXPECT_FLOAT_EQ(musicVolume(music), 0.0f);

  // Cleared after the music has started on awake, so an entry found below could only come from the
  // calls that follow.
  eng::DefaultNullAudioBackend().ClearHistory();
  ops.clear();
  for (const OneShotCase& c : kOneShots) (fx->*c.fn)();
  for (PlayOp p : kLoops) (fx->*p)();
  EXPECT_TRUE(eng::DefaultNullAudioBackend().history().empty());
  EXPECT_TRUE(ops.empty());

  // A loop that was started while the sound was on is still stopped by each Stop operation.
  for (PlayOp stop : kStops) {
    // The source is started directly because the player refuses to start a loop while the sound is
    // off. It is started again for each Stop, so every one of them has something to stop.
    loop(fx)->clip = "trim";
    loop(fx)->loop = true;
    loop(fx)->Play();
    (fx->*stop)();
    EXPECT_FALSE(loop(fx)->isPlaying());
  }
  // The stops are traced even with the sound off, in the order of kStops; starting the source
  // directly leaves no trace.
  EXPECT_EQ(ops, (std::vector<std::string>{"StopTrim", "StopSprite", "StopMascara", "StopNavaja"}));

  // One tap turns the sound on: the music is back at a quarter at once, and it is saved.
  fx->ChangeSoundStatus();
  // Whichever off value was stored, 0, 2 or -1, one change leads to exactly 1.
  EXPECT_EQ(fx->isSoundOn, 1);
  EXPECT_FLOAT_EQ(musicVolume(music), 0.25f);
  EXPECT_EQ(store.GetInt("isSoundOn", -1), 1);
  fx->PlayBtTap();
  EXPECT_EQ(ops.back(), "PlayBtTap");
}

INSTANTIATE_TEST_SUITE_P(StoredValues, SoundOffTest, ::testing::Values(0, 2, -1));

TEST_F(SoundFXTest, ChangeSoundStatusTurnsOffMutesTheMusicAndSaves) {
  SoundFX* fx = MakeSoundFX();
  MusicFX* music = MakeMusicFX();
  w.Step(dt);
  fx->ChangeSoundStatus();
  EXPECT_EQ(fx->isSoundOn, 0);
  EXPECT_FLOAT_EQ(musicVolume(music), 0.0f);
  // The default of -1 differs from the expected 0, so a setting that was never saved fails here
  // instead of passing as off.
  EXPECT_EQ(store.GetInt("isSoundOn", -1), 0);
}

TEST_F(SoundFXTest, TheRazorPlaysAtTheFirstCallThenOncePerHalfSecond) {
  SoundFX* fx = MakeSoundFX();
  std::vector<long> frames;
  for (int i = 0; i < 120; ++i) {  // two seconds, asked every frame
    w.Step(dt);
    // A call refused by the rate limit leaves no trace, so growth of ops marks the frames where
    // the razor really sounded.
    const size_t before = ops.size();
    fx->PlayNavaja();
    if (ops.size() > before) frames.push_back(w.frameCount());
  }
  // With a gap of 30 frames the plays fall on frames 1, 31, 61 and 91, and the next would be 121,
  // past the end. That makes four; the upper bound leaves room for one more.
  ASSERT_GE(frames.size(), 4u);
  ASSERT_LE(frames.size(), 5u);
  EXPECT_EQ(frames.front(), 1);
  for (size_t i = 1; i < frames.size(); ++i) {
    const long gap = frames[i] - frames[i - 1];
    EXPECT_GE(gap, 30) << "played again before 0.5 s";
    // 0.5 s is 30 frames of 1/60 s; one extra frame is allowed because summed float steps may land
    // just short of the half second.
    EXPECT_LE(gap, 31);
  }
}

TEST_F(SoundFXTest, ALoopRequestWhileAnotherToolsLoopPlaysIsIgnored) {
  SoundFX* fx = MakeSoundFX();
  fx->PlayMascara();
  // Drops the trace of PlayMascara, so an empty list shows that the two refused requests were not
  // traced either.
  ops.clear();
  fx->PlayTrim();
  fx->PlaySprite();
  EXPECT_EQ(loopClip(fx), "mascara");
  EXPECT_TRUE(ops.empty());
  w.Advance(2.0);
  EXPECT_EQ(loopClip(fx), "mascara");  // loops go on
  EXPECT_TRUE(eng::DefaultNullAudioBackend().MainLoops(loop(fx)->id()));

  // The shared source has to be stopped before another tool's loop can take it.
  fx->StopMascara();
  fx->PlayTrim();
  EXPECT_EQ(loopClip(fx), "trim");
}

TEST_F(SoundFXTest, StepCompletedStopsTheToolLoopThenPlaysItsChime) {
  SoundFX* fx = MakeSoundFX();
  fx->PlaySprite();
  fx->PlayStepCompleted();
  EXPECT_FALSE(loop(fx)->isPlaying());
  // The chime is on source 0, so stopping the loop on source 1 does not cut it off.
  EXPECT_EQ(effects(fx)->oneShotsPlaying(), 1);
  fx->PlayTrim();  // source 1 is free for the next tool
  EXPECT_EQ(loopClip(fx), "trim");
}

TEST_F(SoundFXTest, TheFirstPlayersSurviveLoadsAndLaterCopiesStayUnregistered) {
  bool withCopies = false;
  // The flag is captured by reference and read at each load, so one builder serves both the load
  // with copies and the later one without.
  w.SetSceneBuilder([&](eng::World&, int) {
    if (withCopies) {
      MakeSoundFX();
      MakeMusicFX();
    }
    return true;
  });
  SoundFX* first = MakeSoundFX();
  MusicFX* firstMusic = MakeMusicFX();
  w.Step(dt);
  // Turned off before the load, so the registered music's volume can show whether the setting
  // outlived the scene change.
  first->ChangeSoundStatus();  // off

  withCopies = true;
  w.LoadSceneNow(1);
  w.Step(dt);
  ASSERT_EQ(SoundFX::Instance(), first);
  ASSERT_EQ(MusicFX::Instance(), firstMusic);
  auto copies = eng::FindObjectsOfType<SoundFX>();
  ASSERT_EQ(copies.size(), 2u);
  // The order of the search result is not relied on: the copy is whichever of the two is not the
  // first player.
  SoundFX* copy = copies[0] == first ? copies[1] : copies[0];
  EXPECT_TRUE(copy->_audioSource.empty());
  ops.clear();
  copy->PlayBtTap();
  EXPECT_TRUE(ops.empty());
  // The copy's scene start set the registered music from the (still off) setting.
  EXPECT_FLOAT_EQ(musicVolume(firstMusic), 0.0f);

  withCopies = false;
  w.LoadSceneNow(2);
  EXPECT_EQ(SoundFX::Instance(), first);
  // The copy went away with its scene, while the first player outlived both loads.
  EXPECT_EQ(eng::FindObjectsOfType<SoundFX>().size(), 1u);
}

}  // namespace
