// The on/off switch's handle animation, and the menus' sound button.
#include <gtest/gtest.h>

#include "engine/audio/mixer.h"
#include "engine/modules.h"
#include "engine/prefs/memory_store.h"
#include "engine/world.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "presentation/sound_fx.h"
#include "presentation/sound_on_off_ctrl.h"
#include "presentation/switch_toggle.h"

namespace {

// Slides the switch's handle in a stepped world and taps the sound button against an in-memory
// pref store. Each switch test builds its objects with MakeSwitch and steps time, reading the
// handle's x and, in several tests, the background colour. A change of the toggle takes the first
// animation step itself, so world steps only carry the move on.
const eng::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const eng::Color kGreen{0, 1, 0, 1};

class SwitchToggleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::InstallEngineModules(w);
    w.Step(dt);
  }
  // Background image > handle (image, at x = -50); the switch object holds the toggle.
  SwitchToggle* MakeSwitch(bool startsOn = false) {
    auto* bg = w.CreateObject("Fondo");
    bg->AddComponent<eng::Image>()->color = kGrey;
    auto* h = w.CreateObject("Manija", bg->transform());
    handle = h->AddComponent<eng::RectTransform>();
    handle->SetAnchoredPosition({-50, 7});
    h->AddComponent<eng::Image>();
    // The switch stays inactive until FinishBuilding, so the start state, handle and colour are in
    // place when its component first runs.
    auto* g = w.CreateObject("Switch", nullptr, /*building=*/true);
    toggle = g->AddComponent<eng::Toggle>();
    toggle->SetIsOnWithoutNotify(startsOn);
    auto* s = g->AddComponent<SwitchToggle>();
    s->uiHandleRectTransform = handle;
    s->backgroundActiveColor = kGreen;
    w.FinishBuilding(g);
    background = bg->GetComponent<eng::Image>();
    return s;
  }
  float x() const { return handle->anchoredPosition().x; }
  // Distance covered at fraction t of the move, from 0 to 100, so a start at -50 ends at 50. At t
  // = 0.25 it is 100 * (0.375 - 0.09375 + 0.015625) = 29.6875, which puts the handle at -20.3125.
  static float Curve(float t) { return 100 * (1.5f * t - 1.5f * t * t + t * t * t); }

  eng::World w;
  eng::RectTransform* handle = nullptr;
  eng::Toggle* toggle = nullptr;
  eng::Image* background = nullptr;
  const float dt = 0.05f;  // four frames per animation
};

TEST_F(SwitchToggleTest, TheHandleSlidesToTheMirrorPositionAlongTheCurveAndTheBackgroundLightsUp) {
  SwitchToggle* s = MakeSwitch();
  EXPECT_EQ(s->backgroundDefaultColor, kGrey);
  toggle->SetIsOn(true);
  EXPECT_TRUE(s->isRunning);
  EXPECT_NEAR(x(), -50 + Curve(0.25f), 1e-3);  // the first step runs with the change
  w.Step(dt);
  EXPECT_NEAR(x(), -50 + Curve(0.5f), 1e-3);
  EXPECT_FLOAT_EQ(handle->anchoredPosition().y, 7);
  EXPECT_EQ(background->color, kGrey);
  // Two of the four quarters were left, so 0.2 s runs past the end; the colour changes only there,
  // as the halfway check above shows.
  w.Advance(0.2, dt);
  EXPECT_FLOAT_EQ(x(), 50);
  EXPECT_EQ(background->color, kGreen);
  EXPECT_FALSE(s->isRunning);

  toggle->SetIsOn(false);
  w.Advance(0.3, dt);
  EXPECT_FLOAT_EQ(x(), -50);
  EXPECT_EQ(background->color, kGrey);
}

TEST_F(SwitchToggleTest, ASecondChangeWithinTheAnimationIsDroppedAndTheColourFollowsTheFirst) {
  MakeSwitch();
  toggle->SetIsOn(true);
  w.Step(dt);
  toggle->SetIsOn(false);
  w.Advance(0.3, dt);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FLOAT_EQ(x(), 50);
  EXPECT_EQ(background->color, kGreen);
}

TEST_F(SwitchToggleTest, ASwitchThatStartsOnAnimatesAtOnce) {
  // The start state was set without notifying, so the move must come from the switch reading its
  // toggle as it wakes.
  SwitchToggle* s = MakeSwitch(/*startsOn=*/true);
  EXPECT_TRUE(s->isRunning);
  w.Advance(0.3, dt);
  EXPECT_FLOAT_EQ(x(), 50);
}

TEST_F(SwitchToggleTest, ASwitchHiddenHalfwayEndsItsMoveAndStillAnimatesLater) {
  SwitchToggle* s = MakeSwitch();
  toggle->SetIsOn(true);
  // Hiding jumps straight to the end position and colour, with no world step in between.
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isRunning);
  EXPECT_FLOAT_EQ(x(), 50);
  EXPECT_EQ(background->color, kGreen);
  s->gameObject()->SetActive(true);
  toggle->SetIsOn(false);
  EXPECT_TRUE(s->isRunning);
  w.Advance(0.3, dt);
  EXPECT_FLOAT_EQ(x(), -50);
}

TEST_F(SwitchToggleTest, ADestroyedSwitchNoLongerListens) {
  SwitchToggle* s = MakeSwitch();
  // Only the component goes; the toggle lives on and can still be flipped.
  w.Destroy(s);
  w.Step(dt);
  toggle->SetIsOn(true);
  w.Advance(0.3, dt);
  EXPECT_FLOAT_EQ(x(), -50);
}

TEST(SoundOnOffCtrlTest, AStoredTwoShowsOffAndOneTapTurnsTheSoundOn) {
  eng::MemoryStore store;
  eng::SetCurrentPrefStore(&store);
  // Neither 0 nor 1: it must read as off, and the taps then write plain 1 and 0.
  store.SetInt("isSoundOn", 2);
  {
    eng::World w;
    eng::InstallEngineModules(w);
    auto* fx = w.CreateObject("SoundFX")->AddComponent<SoundFX>();
    auto* g = w.CreateObject("BotonSonido", nullptr, /*building=*/true);
    auto* image = g->AddComponent<eng::Image>();
    auto* ctrl = g->AddComponent<SoundOnOffCtrl>();
    ctrl->soundOnSprite = "sonido_on";
    ctrl->soundOffSprite = "sonido_off";
    w.FinishBuilding(g);
    w.Step(eng::kFixedStep);
    EXPECT_FALSE(fx->GetIsSoundOn());
    EXPECT_EQ(image->sprite, "sonido_off");
    ctrl->TapSoundButton();
    EXPECT_EQ(image->sprite, "sonido_on");
    EXPECT_EQ(store.GetInt("isSoundOn", -1), 1);
    ctrl->TapSoundButton();
    EXPECT_EQ(image->sprite, "sonido_off");
    EXPECT_EQ(store.GetInt("isSoundOn", -1), 0);
  }
  // The store is a local, so the global pointer is cleared before it dies, and after the inner
  // scope has destroyed the world.
  eng::SetCurrentPrefStore(nullptr);
}

}  // namespace
