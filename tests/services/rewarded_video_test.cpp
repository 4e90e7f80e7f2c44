// Rewarded videos: the values come back unchanged, a video ends a frame after it is offered,
// the scripted outcomes, the window's stand-in, and the game's one convention.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/modules.h"
#include "engine/services/services.h"
#include "engine/world.h"
#include "platform/ads.h"
#include "services/video_recompensado.h"

namespace {

// Holds the three values one call of a done handler received, so a test can compare them with what
// was offered.
struct Ended {
  std::string status, text;
  int number;
};

// Each test must call Install before it offers a video: until then the world has no modules and
// services is null. Handlers from Record append to ended, while traced holds the matching service
// records.
class RewardedVideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::SetServiceTracer([this](const nlohmann::ordered_json& j) {
      // Other service records are left out so that the size of traced is the number of videos that
      // ended.
      if (j["kind"] == "ad") traced.push_back(j);
    });
  }
  void TearDown() override { eng::SetServiceTracer(nullptr); }
  void Install(bool headless) {
    eng::ModuleOptions o;
    o.headless = headless;
    eng::InstallEngineModules(w, o);
    services = w.GetModule<eng::ServicesModule>();
  }
  // Each call returns a handler that appends to the same list, so the order of ended is the order
  // in which the videos finished. The handler points at the fixture and must not outlive it.
  eng::Ads::RewardedDone Record() {
    return [this](std::string s, std::string t, int n) { ended.push_back({s, t, n}); };
  }
  eng::World w;
  eng::ServicesModule* services = nullptr;
  std::vector<Ended> ended;
  std::vector<nlohmann::ordered_json> traced;
  const float dt = eng::kFixedStep;
};

TEST_F(RewardedVideoTest, TheTextAndNumberComeBackUnchangedOneFrameAfterTheOffer) {
  Install(true);
  w.Step(dt);
  eng::Ads::ShowRewarded(Record(), "gained", 100);
  eng::Ads::ShowRewarded(Record(), "", 0);
  // Both offers wait for the next Step, and that one Step finishes both in the order they were
  // made.
  EXPECT_TRUE(ended.empty()) << "never inside the offer";
  w.Step(dt);
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(ended[0].status, "success");
  EXPECT_EQ(ended[0].text, "gained");
  EXPECT_EQ(ended[0].number, 100);
  EXPECT_EQ(ended[1].text, "");
  EXPECT_EQ(ended[1].number, 0);
  ASSERT_EQ(traced.size(), 2u);
  EXPECT_EQ(traced[1], (nlohmann::ordered_json{{"kind", "ad"}, {"text", ""}, {"number", 0}, {"status", "success"}}));
}

TEST_F(RewardedVideoTest, ScriptedOutcomesAreUsedInOrderAndTheLastRepeats) {
  Install(true);
  // Five offers meet three outcomes: the first three use them in turn, and the fourth and fifth
  // get "success" again because the list does not wrap round.
  services->SetVideoOutcomes({"failed", "skipped", "success"});
  for (int i = 0; i < 5; ++i) {
    eng::Ads::ShowRewarded(Record(), "gained", 100);
    w.Step(dt);
  }
  std::vector<std::string> statuses;
  for (auto& e : ended) statuses.push_back(e.status);
  EXPECT_EQ(statuses, (std::vector<std::string>{"failed", "skipped", "success", "success", "success"}));
}

TEST_F(RewardedVideoTest, AVideoOfferedFromItsOwnHandlerEndsOnALaterFrame) {
  Install(true);
  services->SetVideoOutcomes({"failed", "success"});
  eng::Ads::ShowRewarded(
      [this](std::string s, std::string t, int n) {
        ended.push_back({s, t, n});
        // This offer is made while the first one is being finished. It has to wait for the next
        // Step; if the same pass took it up, ended would already hold two entries after one Step.
        eng::Ads::ShowRewarded(Record(), "again", 1);  // "try again"
      },
      "gained", 100);
  w.Step(dt);
  ASSERT_EQ(ended.size(), 1u);
  w.Step(dt);
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(ended[1].status, "success");
  EXPECT_EQ(ended[1].text, "again");
}

TEST_F(RewardedVideoTest, TheHandlerOfADestroyedOffererIsDropped) {
  Install(true);
  auto* g = w.CreateObject("boton");
  auto* owner = g->AddComponent<eng::Component>();
  // The last argument ties the handler to a component. Loading the scene destroys that component
  // while the video is still waiting, so the handler must not run.
  eng::Ads::ShowRewarded(Record(), "gained", 100, owner);
  w.LoadSceneNow(1);  // its scene goes before the video ends
  w.Step(dt);
  w.Step(dt);
  EXPECT_TRUE(ended.empty());
  // The video itself still ends and is traced once; only its handler is dropped.
  EXPECT_EQ(traced.size(), 1u);
}

TEST_F(RewardedVideoTest, TheWindowStandInEndsWithSuccessWhenWatchedToTheEnd) {
  Install(false);
  eng::Ads::ShowRewarded(Record(), "gained", 100);
  EXPECT_TRUE(eng::Ads::IsShowing());
  EXPECT_FLOAT_EQ(eng::Ads::SecondsLeft(), eng::kStandInVideoSeconds);
  w.Advance(1.0, dt);
  // The tolerance allows for rounding that builds up over many small float steps.
  EXPECT_NEAR(eng::Ads::SecondsLeft(), eng::kStandInVideoSeconds - 1.0f, 1e-3);
  // One second has already passed, so advancing by the full length overshoots the end by a second.
  // Rounding cannot leave the video unfinished, and the single entry shows that the handler runs
  // just once.
  w.Advance(eng::kStandInVideoSeconds, dt);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].status, "success");
  EXPECT_FALSE(eng::Ads::IsShowing());
}

TEST_F(RewardedVideoTest, TheWindowStandInSkippedEndsWithAnotherStatusAndOnlyOneShowsAtATime) {
  Install(false);
  eng::Ads::ShowRewarded(Record(), "gained", 100);
  w.Step(dt);
  eng::Ads::ShowRewarded(Record(), "second", 7);  // while the first shows
  w.Step(dt);
  // The second offer is refused and ends first, without disturbing the video on screen.
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].status, "not ready");
  EXPECT_EQ(ended[0].text, "second");
  eng::Ads::Skip();
  w.Step(dt);
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_EQ(ended[1].status, "skipped");
  // The number 100 identifies the skipped video as the first offer, not the refused one with 7.
  EXPECT_EQ(ended[1].number, 100);
}

TEST_F(RewardedVideoTest, TheConventionGrantsOnlyOnSuccessAndOffersGainedAnd100) {
  Install(true);
  services->SetVideoOutcomes({"failed", "closed", "success"});
  int granted = 0;
  for (int i = 0; i < 3; ++i) {
    MostrarVideoRecompensado(nullptr, [&] { ++granted; });
    w.Step(dt);
    // The outcomes arrive as failed, closed, success, so granted reads 0, 0, 1 after the three
    // steps.
    EXPECT_EQ(granted, i == 2 ? 1 : 0);
  }
  for (auto& t : traced) {
    EXPECT_EQ(t["text"], "gained");
    EXPECT_EQ(t["number"], 100);
  }
  // The reward multiplier's way: an empty text and 0.
  MostrarVideoRecompensado(nullptr, [&] { ++granted; }, "", 0);
  // The scripted list is used up and its last entry repeats, so this fourth video also succeeds
  // and granted goes from 1 to 2.
  w.Step(dt);
  EXPECT_EQ(granted, 2);
  EXPECT_EQ(traced.back()["text"], "");
  EXPECT_EQ(traced.back()["number"], 0);
}

}  // namespace
