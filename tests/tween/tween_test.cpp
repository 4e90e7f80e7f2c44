// Tweens driven frame by frame through a real world: timing, exact ends, loops, delays, and
// what happens when objects, callbacks and scene loads get in the way.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/modules.h"
#include "engine/world.h"
#include "platform/tween.h"

namespace {

using eng::Ease;
using eng::Tween;
using eng::TweenHandle;
using eng::Vec3;

// A component with a colour, as a renderer or a UI graphic would have.
class Swatch : public eng::Component, public eng::ColorTarget {
 public:
  // A colour tween reads its start from GetColor and writes through SetColor. It can be given this
  // component itself or just the object carrying it; the tests below do both.
  eng::Color GetColor() const override { return color; }
  void SetColor(eng::Color c) override { color = c; }
  // Starts white, which the halfway values in RotationsAndColourEndExactly count on.
  eng::Color color = eng::Color::White();
};

// Starts a tween from its first Update, the way game components do.
class StartsInUpdate : public eng::Component {
 public:
  int updates = 0;
  bool done = false;
  void Update() override {
    // The post-increment makes this true on the first Update only. Without it every frame would
    // start another move from wherever the object then stood, and `done` would no longer mark one
    // second after the first.
    if (updates++ == 0)
      Tween::MoveLocalX(gameObject(), 1.0f, 1.0f).OnComplete([this] { done = true; });
  }
};

// Gives each test a world of its own with the engine's modules in it. Nothing moves by itself: a
// tween advances only when the test calls Step or Advance, so each expected value follows from the
// step lengths added up.
class TweenTest : public ::testing::Test {
 protected:
  // The modules go in before any test body runs, so a tween made in the first line of a test
  // already has something to step it.
  TweenTest() { eng::InstallEngineModules(w); }
  eng::GameObject* Make(const char* name = "x") { return w.CreateObject(name); }
  // Steps until `done` is true or `limit` frames have run; returns the frames run.
  template <class Pred>
  int StepUntil(Pred done, float dt, int limit = 1000) {
    // The condition is tested before each step, so one that already holds runs no frame and
    // returns 0. One that never holds returns `limit` instead of hanging the test.
    int n = 0;
    while (!done() && n < limit) {
      w.Step(dt);
      ++n;
    }
    return n;
  }
  // Outlives the locals of the test body, which most callbacks capture by reference. Some tests
  // end with endless tweens still running, so nothing may step the world once the body has
  // returned.
  eng::World w;
};

// ---- eases

TEST(Eases, EndPointsAreExact) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InSine,
                 Ease::InBack, Ease::OutBack, Ease::OutBounce, Ease::Shake}) {
    SCOPED_TRACE(std::string(eng::EaseName(e)));
    EXPECT_EQ(eng::Evaluate(e, 0.0f), 0.0f);
    // Shake is the one ease that comes back to 0 at its end. Code that wants a tween's final value
    // cannot assume the eased fraction is 1.
    EXPECT_EQ(eng::Evaluate(e, 1.0f), e == Ease::Shake ? 0.0f : 1.0f);
    // Out of range clamps to the ends.
    EXPECT_EQ(eng::Evaluate(e, -0.5f), 0.0f);
    // Compared with the value at 1 rather than with 1 itself, so that the check holds for Shake
    // too.
    EXPECT_EQ(eng::Evaluate(e, 1.5f), eng::Evaluate(e, 1.0f));
    Ease back;
    // Name and ease must map both ways, so an ease whose name cannot be read back is caught here.
    ASSERT_TRUE(eng::EaseFromName(eng::EaseName(e), back));
    EXPECT_EQ(back, e);
  }
  Ease unused;
  EXPECT_FALSE(eng::EaseFromName("easeOutElastic", unused));
}

TEST(Eases, MidValues) {
  // Expected values worked out apart from the engine. InOutQuad at 0.25 is 2 * 0.25 * 0.25 =
  // 0.125, and at 0.75 it mirrors that as 1 - 0.125 = 0.875. InSine at 0.5 is 1 - cos(45 degrees)
  // = 0.2928932. The two Back eases leave the range 0 to 1 and mirror each other: 1 - 1.0876975 =
  // -0.0876975.
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.5f, 0.5f},      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},    {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::Shake, 0.25f, 1.0f},      {Ease::Shake, 0.5f, 0.0f},
      {Ease::Shake, 0.75f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(eng::EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(eng::Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

// ---- timing and exact ends

TEST_F(TweenTest, MoveReachesItsTargetExactlyAtItsDuration) {
  auto* g = Make();
  g->transform()->SetLocalPosition(Vec3(1, 1, 1));
  int completes = 0;
  Tween::MoveLocal(g, Vec3(0.3f, -2.7f, 5.1f), 1.0f).OnComplete([&] { ++completes; });
  // Three quarters of the duration: x should stand at 1 + (0.3 - 1) * 0.75 = 0.475, with no
  // completion yet.
  for (int i = 0; i < 3; ++i) w.Step(0.25f);
  EXPECT_EQ(completes, 0);
  EXPECT_NEAR(g->transform()->localPosition().x, 1 + (0.3f - 1) * 0.75f, 1e-6f);
  w.Step(0.25f);
  EXPECT_EQ(completes, 1);
  // Compared exactly, because adding the full distance to the start can round to a neighbour of
  // the target. The last step has to write the target itself.
  EXPECT_EQ(g->transform()->localPosition(), Vec3(0.3f, -2.7f, 5.1f));
  EXPECT_FALSE(Tween::IsTweening(g));
  // A step after the end must not raise the completion a second time.
  w.Step(0.25f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ValueTweensLastUpdateIsExactlyItsTargetWhenFramesDoNotDivideTheDuration) {
  auto* g = Make();
  std::vector<float> seen;
  int completes = 0;
  Tween::Value(g, 0.1f, 0.7f, 1.0f).OnUpdate([&](float v) { seen.push_back(v); }).OnComplete([&] {
    ++completes;
    EXPECT_EQ(seen.back(), 0.7f);  // the last update came before the completion
  });
  // Steps of 0.3 s reach 0.3, 0.6, 0.9 and 1.2 s, hence four updates. The fourth overshoots the
  // one-second duration and has to be held at 0.7.
  StepUntil([&] { return completes > 0; }, 0.3f);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NEAR(seen[0], 0.1f + 0.6f * 0.3f, 1e-6f);
  EXPECT_EQ(seen.back(), 0.7f);
  EXPECT_EQ(completes, 1);
}

// Five steps of 0.25 s are needed for a one-second tween here: the frame that creates it adds
// nothing, and the other four take x through 0.25, 0.5, 0.75 and 1.
TEST_F(TweenTest, ATweenStartedDuringUpdateCountsItsTimeFromThen) {
  auto* g = Make();
  auto* probe = g->AddComponent<StartsInUpdate>();
  w.Step(0.25f);  // created in this frame's Update: no time has passed for it yet
  EXPECT_EQ(g->transform()->localPosition().x, 0.0f);
  w.Step(0.25f);
  EXPECT_FLOAT_EQ(g->transform()->localPosition().x, 0.25f);
  w.Step(0.25f);
  w.Step(0.25f);
  EXPECT_FALSE(probe->done);
  w.Step(0.25f);  // one second after it was created
  EXPECT_TRUE(probe->done);
  EXPECT_EQ(g->transform()->localPosition().x, 1.0f);
}

TEST_F(TweenTest, DelayedTweenTakesItsStartValueWhenItStarts) {
  auto* g = Make();
  Tween::MoveLocal(g, Vec3(10, 0, 0), 1.0f).Delay(0.5f);
  w.Step(0.25f);
  EXPECT_EQ(g->transform()->localPosition(), Vec3(0, 0, 0));  // nothing written while waiting
  g->transform()->SetLocalPosition(Vec3(6, 2, 0));           // moved by someone else meanwhile
  w.Step(0.25f);                                              // the delay ends: start taken here
  EXPECT_EQ(g->transform()->localPosition(), Vec3(6, 2, 0));
  // Halfway from the start taken at the end of the delay: x = 6 + (10 - 6) * 0.5 = 8 and y = 2 +
  // (0 - 2) * 0.5 = 1. A start taken at creation would give x = 5 and y = 0.
  w.Step(0.5f);
  EXPECT_FLOAT_EQ(g->transform()->localPosition().x, 8.0f);
  EXPECT_FLOAT_EQ(g->transform()->localPosition().y, 1.0f);
  w.Step(0.5f);
  EXPECT_EQ(g->transform()->localPosition(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndAtTheNextTweenStep) {
  auto* g = Make();
  auto* swatch = g->AddComponent<Swatch>();
  swatch->color = eng::Color(0.5f, 0.5f, 0.5f, 1);
  bool done = false;
  // Passed the object, not the component; the colour still has to arrive in the Swatch on it.
  Tween::Color(g, eng::Color::White(), 0.0f).OnComplete([&] { done = true; });
  auto* other = Make("other");
  Tween::MoveLocalY(other, 4.0f, 0.0f).PingPong(1);  // there and back in no time: stays put
  w.Step(eng::kFixedStep);
  EXPECT_TRUE(done);
  EXPECT_EQ(swatch->color, eng::Color::White());
  EXPECT_EQ(other->transform()->localPosition().y, 0.0f);
  // Both tweens must be gone after one step; a duration of zero may not leave one waiting for time
  // to pass.
  EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(TweenTest, OneAxisMoveLeavesTheOtherAxesToOthers) {
  auto* g = Make();
  Tween::MoveLocalZ(g, -3.8f, 1.0f);
  for (int i = 1; i <= 4; ++i) {
    // Something else pushes x by 1 before each step. A tween that wrote back its whole starting
    // position would undo this, and x would end at 0 instead of 4.
    g->transform()->SetLocalPosition(g->transform()->localPosition() + Vec3(1, 0, 0));
    w.Step(0.25f);
  }
  EXPECT_EQ(g->transform()->localPosition(), Vec3(4, 0, -3.8f));
}

TEST_F(TweenTest, RotationsAndColourEndExactly) {
  auto* g = Make();
  auto* swatch = g->AddComponent<Swatch>();
  g->transform()->SetLocalEulerAngles(Vec3(0, 180, 0));
  Tween::RotateLocal(g, Vec3(90, 0, 0), 0.5f);
  Tween::Color(swatch, eng::Color::Red(), 1.0f);
  w.Step(0.5f);
  // The transform keeps its rotation normalised: the end is the target to within rounding.
  EXPECT_NEAR(std::abs(glm::dot(g->transform()->localRotation(), eng::QuatFromEuler(Vec3(90, 0, 0)))),
              1.0f, 1e-6f);
  // Taken halfway through the one-second fade from white to red: green is 1 + (0 - 1) * 0.5 = 0.5,
  // while red is 1 at both ends and stays there.
  const eng::Color half = swatch->color;
  EXPECT_FLOAT_EQ(half.g, 0.5f);
  EXPECT_FLOAT_EQ(half.r, 1.0f);
  w.Step(0.5f);
  EXPECT_EQ(swatch->color, eng::Color::Red());
}

// The object has no colour to write, yet the completion must still come at 0.5 s, so that game
// logic chained to it goes on.
TEST_F(TweenTest, ColourTweenOnSomethingWithoutColourStillKeepsItsTime) {
  auto* g = Make();
  bool done = false;
  Tween::Color(g, eng::Color::Red(), 0.5f).OnComplete([&] { done = true; });
  w.Step(0.25f);
  EXPECT_FALSE(done);
  w.Step(0.25f);
  EXPECT_TRUE(done);
}

// ---- ping-pong and loops

TEST_F(TweenTest, PingPongEndsWhereItBegan) {
  struct Case {
    Ease ease;
    int trips;
  } cases[] = {{Ease::Linear, 1}, {Ease::Linear, 2}, {Ease::OutBack, 1}, {Ease::Shake, 2},
               {Ease::InSine, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(eng::EaseName(c.ease)) + " x" + std::to_string(c.trips));
    auto* g = Make();
    g->transform()->SetLocalPosition(Vec3(0, 1.3f, 0));
    // Belongs to this case alone, and the callback holds a reference to it. The tween must
    // therefore be over before the loop moves on, which StepUntil sees to when the completion
    // arrives.
    bool done = false;
    Tween::MoveLocalY(g, 3.1f, 0.2f).Ease(c.ease).PingPong(c.trips).OnComplete([&] { done = true; });
    const int frames = StepUntil([&] { return done; }, eng::kFixedStep);
    // Each trip is there and back: two legs of 0.2 s.
    EXPECT_NEAR(frames / 60.0, 0.4 * c.trips, 1.5 / 60);
    // Exact for every ease and trip count, since the last leg always ends on the start value, even
    // when the ease overshoots or swings on the way.
    EXPECT_EQ(g->transform()->localPosition().y, 1.3f);
  }
}

TEST_F(TweenTest, PingPongGoesThereAndComesBack) {
  auto* g = Make();
  std::vector<float> seen;
  Tween::Value(g, 0, 8, 1.0f).PingPong(1).OnUpdate([&](float v) { seen.push_back(v); });
  // Two legs of one second take eight steps; the ninth must add no value. The turn falls on the
  // fourth step and shows the far end, 8, exactly once.
  for (int i = 0; i < 9; ++i) w.Step(0.25f);
  EXPECT_EQ(seen, (std::vector<float>{2, 4, 6, 8, 6, 4, 2, 0}));
}

TEST_F(TweenTest, ShakePingPongOfARotationReturnsToTheStartRotation) {
  auto* g = Make();
  const eng::Quat start = eng::QuatFromEuler(Vec3(0, 30, 0));
  g->transform()->SetLocalRotation(start);
  bool done = false;
  Tween::RotateLocal(g, Vec3(0, 32, 0), 0.2f).Ease(Ease::Shake).PingPong(1).OnComplete([&] {
    done = true;
  });
  float widest = 0;  // degrees away from the start rotation
  const int frames = StepUntil([&] {
    // The angle between two unit quaternions is 2 * acos(|dot|). The sign is dropped because q and
    // -q are the same rotation, and the cap at 1 keeps rounding from handing acos a value it
    // answers with NaN.
    const float d = std::min(1.0f, std::abs(glm::dot(g->transform()->localRotation(), start)));
    widest = std::max(widest, 2.0f * std::acos(d) * eng::kRad2Deg);
    return done;
  }, eng::kFixedStep);
  EXPECT_NEAR(frames / 60.0, 0.4, 1.5 / 60);  // 0.2 s there, 0.2 s back
  EXPECT_EQ(g->transform()->localRotation(), start);
  // Shake reaches a full 1 a quarter of the way through, so the swing should touch the target, 32
  // - 30 = 2 degrees away. The bounds allow a tenth either side.
  EXPECT_GT(widest, 1.8f);  // it did swing, as far as the target
  EXPECT_LT(widest, 2.2f);
}

TEST_F(TweenTest, LoopRestartsFromItsStartEachCycle) {
  auto* g = Make();
  std::vector<float> seen;
  int completes = 0;
  Tween::Value(g, 0, 4, 1.0f).Loop(2).OnUpdate([&](float v) { seen.push_back(v); }).OnComplete([&] {
    ++completes;
  });
  for (int i = 0; i < 10; ++i) w.Step(0.25f);
  // A step landing on the boundary between cycles shows the new cycle's start, so the fourth value
  // is 0 and not 4. Only the last cycle shows its end. A ping-pong differs: it does show its far
  // end at the turn.
  EXPECT_EQ(seen, (std::vector<float>{1, 2, 3, 0, 1, 2, 3, 4}));
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ASpinRestartsAndKeepsTurning) {
  auto* g = Make();
  // A full 360 degrees is the same rotation as none, so blending between the two end rotations
  // would not move at all. The tween has to go by angle.
  Tween::RotateAroundLocal(g, Vec3(0, 0, 1), 360, 1.0f).LoopForever();
  auto angleAboutZ = [&] { return g->transform()->localEulerAngles().z; };
  w.Step(0.25f);
  EXPECT_NEAR(angleAboutZ(), 90, 1e-3f);
  w.Step(0.5f);
  EXPECT_NEAR(angleAboutZ(), 270, 1e-3f);  // the long way round, not the shortest
  w.Step(0.5f);
  EXPECT_NEAR(angleAboutZ(), 90, 1e-3f);  // a new cycle from the start
  EXPECT_TRUE(Tween::IsTweening(g));
}

TEST_F(TweenTest, ALongFrameLandsWhereShortFramesWould) {
  auto* a = Make("looping");
  auto* b = Make("ping-pong");
  // -1 lies outside the tweened range, so an update that never ran cannot pass for a value.
  float loopValue = -1, pingValue = -1;
  Tween::Value(a, 0, 1, 0.25f).LoopForever().OnUpdate([&](float v) { loopValue = v; });
  Tween::Value(b, 0, 1, 0.25f).PingPongForever().OnUpdate([&](float v) { pingValue = v; });
  auto* c = Make("finite loop");
  auto* d = Make("finite ping-pong");
  c->transform()->SetLocalPosition(Vec3(0, 0, 0));
  d->transform()->SetLocalPosition(Vec3(2, 0, 0));
  int completes = 0;
  // Three cycles take 0.75 s and two trips 1.0 s, so both finish inside the one-second step below.
  // Each must complete once and rest at its proper end: the loop on its target, 5, the ping-pong
  // on its start, 2.
  Tween::MoveLocalX(c, 5.0f, 0.25f).Loop(3).OnComplete([&] { ++completes; });
  Tween::MoveLocalX(d, 7.0f, 0.25f).PingPong(2).OnComplete([&] { ++completes; });

  w.Step(0.1f);
  EXPECT_NEAR(loopValue, 0.4f, 1e-5f);
  w.Step(1.0f);  // four whole cycles and a bit
  EXPECT_NEAR(loopValue, 0.4f, 1e-5f);
  EXPECT_NEAR(pingValue, 0.4f, 1e-5f);  // 1.1 s = two trips and 0.1 s out
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(c->transform()->localPosition().x, 5.0f);
  EXPECT_EQ(d->transform()->localPosition().x, 2.0f);
  // Now at 1.15 s: both are 0.15 s into a 0.25 s leg, and 0.15 / 0.25 = 0.6.
  w.Step(0.05f);
  EXPECT_NEAR(loopValue, 0.6f, 1e-5f);
  EXPECT_NEAR(pingValue, 0.6f, 1e-5f);
}

TEST_F(TweenTest, AHugeFrameOnAForeverLoopStaysCheapAndInPhase) {
  auto* g = Make();
  float value = -1;
  Tween::Value(g, 0, 1, 0.001f).LoopForever().OnUpdate([&](float v) { value = v; });
  w.Step(3600.0f);  // three million cycles: skipped, not walked one by one
  // Only the range is checked. 0.001f is not exactly a thousandth, and over millions of cycles
  // that error makes the exact phase not worth predicting.
  EXPECT_GE(value, 0.0f);
  EXPECT_LE(value, 1.0f);
  EXPECT_TRUE(Tween::IsTweening(g));
}

// ---- cancelling

TEST_F(TweenTest, CancelAllStopsEveryTweenWithoutCallbacks) {
  auto* a = Make("a");
  auto* b = Make("b");
  int calls = 0;
  Tween::MoveLocal(a, Vec3(1, 0, 0), 1.0f).OnComplete([&] { ++calls; });
  Tween::Scale(a, 2.0f, 1.0f).OnUpdate([&](float) { ++calls; });
  Tween::Value(b, 0, 1, 1.0f).PingPongForever().OnUpdate([&](float) { ++calls; });
  w.Step(0.25f);
  // The step above has run one update each for the scale and the value tween. The two seconds that
  // follow the cancel would have carried the finite tweens past their ends, so a missed one would
  // raise the count.
  const int before = calls;
  const Vec3 pos = a->transform()->localPosition();
  Tween::CancelAll();
  EXPECT_EQ(Tween::RunningCount(), 0);
  EXPECT_FALSE(Tween::IsTweening(a));
  EXPECT_FALSE(Tween::IsTweening(b));
  w.Advance(2.0, 0.25f);
  EXPECT_EQ(calls, before);
  EXPECT_EQ(a->transform()->localPosition(), pos);
}

TEST_F(TweenTest, CancelOfOneObjectLeavesTheOthers) {
  auto* a = Make("a");
  auto* b = Make("b");
  Tween::MoveLocalX(a, 1.0f, 1.0f);
  Tween::MoveLocalX(b, 1.0f, 1.0f);
  Tween::Cancel(a);
  w.Advance(1.0, 0.25f);
  EXPECT_EQ(a->transform()->localPosition().x, 0.0f);
  EXPECT_EQ(b->transform()->localPosition().x, 1.0f);
}

TEST_F(TweenTest, CallbacksMayCancelAndStartTweens) {
  auto* g = Make();
  auto* other = Make("other");
  int otherCompletes = 0, chainedCompletes = 0, selfUpdates = 0;
  bool selfCompleted = false;

  // Cancels itself from its own update.
  TweenHandle self = Tween::Value(other, 0, 1, 1.0f);
  self.OnUpdate([&](float) {
    ++selfUpdates;
    self.Cancel();
  }).OnComplete([&] { selfCompleted = true; });

  // Finishes in the same step as the next one, earlier in the walk: cancels everything (the
  // next one included, whose completion must then not run) and chains a new tween.
  Tween::Value(g, 0, 1, 0.5f).OnComplete([&] {
    // The order matters: cancelling after the new tween was started would take that one away as
    // well.
    Tween::CancelAll();
    Tween::MoveLocalX(g, 3.0f, 0.5f).OnComplete([&] { ++chainedCompletes; });
  });
  Tween::Value(other, 0, 1, 0.5f).OnComplete([&] { ++otherCompletes; });

  w.Step(0.5f);
  EXPECT_EQ(otherCompletes, 0);
  EXPECT_EQ(selfUpdates, 1);
  EXPECT_FALSE(self.IsRunning());
  EXPECT_TRUE(Tween::IsTweening(g));  // the chained tween
  w.Step(0.25f);
  // Half of the chained tween's 0.5 s, so 3 * 0.5 = 1.5: it got no time from the step whose
  // completion created it.
  EXPECT_FLOAT_EQ(g->transform()->localPosition().x, 1.5f);
  w.Step(0.25f);
  EXPECT_EQ(chainedCompletes, 1);
  EXPECT_EQ(g->transform()->localPosition().x, 3.0f);
  EXPECT_EQ(selfUpdates, 1);
  EXPECT_FALSE(selfCompleted);
}

TEST_F(TweenTest, ACompletionMayCancelItsOwnObjectsOtherTweens) {
  auto* g = Make();
  // Made first, so it has already moved in the step that cancels it. It stops at 0.5 s of 2 s: 5 *
  // 0.25 = 1.25.
  Tween::MoveLocalY(g, 5.0f, 2.0f);
  Tween::MoveLocalX(g, 1.0f, 0.5f).OnComplete([&] { Tween::Cancel(g); });
  w.Advance(3.0, 0.25f);
  EXPECT_EQ(g->transform()->localPosition().x, 1.0f);
  EXPECT_FLOAT_EQ(g->transform()->localPosition().y, 1.25f);
}

TEST_F(TweenTest, AStaleHandleNeverReachesTheTweenThatReusedItsPlace) {
  auto* g = Make();
  TweenHandle first = Tween::MoveLocalX(g, 1.0f, 0.25f);
  w.Step(0.25f);
  EXPECT_FALSE(first.IsRunning());
  TweenHandle second = Tween::MoveLocalY(g, 1.0f, 1.0f);
  first.Cancel();
  // Neither call may touch the second tween. A delay of 5 reaching it would also show below, where
  // y has to arrive after one second.
  first.Delay(5).OnComplete([] { FAIL() << "a finished tween's handle reached another tween"; });
  EXPECT_TRUE(second.IsRunning());
  w.Advance(1.0, 0.25f);
  EXPECT_EQ(g->transform()->localPosition().y, 1.0f);
  EXPECT_FALSE(TweenHandle().IsRunning());
}

// ---- objects and scenes going away

TEST_F(TweenTest, ATweenOnAnObjectDestroyedMidwayStopsWithoutCallbacks) {
  auto* g = Make();
  int calls = 0;
  Tween::MoveLocal(g, Vec3(1, 1, 1), 1.0f).OnUpdate([&](float) { ++calls; }).OnComplete([&] {
    ++calls;
  });
  w.Step(0.25f);
  EXPECT_EQ(calls, 1);
  w.Destroy(g);  // goes at the end of the next frame
  w.Step(0.25f);
  // Sampled after the frame that removes the object, so the test does not settle whether that
  // frame still runs an update, only that later ones do not.
  const int atDestroy = calls;
  w.Advance(1.0, 0.25f);
  EXPECT_EQ(calls, atDestroy);
  EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(TweenTest, DestroyingTheColourComponentOrTheOwnerDropsTheTween) {
  auto* g = Make();
  auto* swatch = g->AddComponent<Swatch>();
  auto* owner = g->AddComponent<eng::Component>();
  bool colourDone = false, ownedDone = false;
  Tween::Color(swatch, eng::Color::Red(), 1.0f).OnComplete([&] { colourDone = true; });
  // The moved object stays alive; only the component named as owner goes. That alone must end the
  // tween.
  Tween::MoveLocalX(Make("shared"), 1.0f, 1.0f).Owner(owner).OnComplete([&] { ownedDone = true; });
  w.Step(0.25f);
  w.Destroy(swatch);
  w.Destroy(owner);
  w.Advance(2.0, 0.25f);
  EXPECT_FALSE(colourDone);
  EXPECT_FALSE(ownedDone);
  EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(TweenTest, SceneUnloadDropsTheScenesTweensAndKeepsTheSurvivors) {
  w.LoadSceneNow(1);
  auto* sceneObj = Make("in scene");
  auto* survivor = Make("survivor");
  w.DontDestroyOnLoad(survivor);
  auto* ownedBySceneObj = sceneObj->AddComponent<eng::Component>();
  bool sceneDone = false, survivorDone = false, ownedDone = false;
  Tween::Value(sceneObj, 0, 1, 1.0f).OnComplete([&] { sceneDone = true; });
  Tween::MoveLocalX(survivor, 2.0f, 1.0f).OnComplete([&] { survivorDone = true; });
  // Its target survives the load but its owner does not, so it must be dropped while the other
  // tween on the same object carries on.
  Tween::Scale(survivor, 3.0f, 1.0f).Owner(ownedBySceneObj).OnComplete([&] { ownedDone = true; });
  w.Step(0.25f);
  w.RequestLoad(2);
  w.Step(0.25f);  // the load happens at the end of this frame
  EXPECT_EQ(w.activeScene().buildIndex, 2);
  w.Advance(1.0, 0.25f);
  EXPECT_FALSE(sceneDone);
  EXPECT_FALSE(ownedDone);
  EXPECT_TRUE(survivorDone);
  EXPECT_EQ(survivor->transform()->localPosition().x, 2.0f);
  EXPECT_EQ(Tween::RunningCount(), 0);
}

TEST_F(TweenTest, TweensKeepRunningOnInactiveObjects) {
  auto* g = Make();
  bool done = false;
  Tween::MoveLocalX(g, 1.0f, 0.5f).OnComplete([&] { done = true; });
  g->SetActive(false);
  w.Advance(0.5, 0.25f);
  EXPECT_TRUE(done);
  EXPECT_EQ(g->transform()->localPosition().x, 1.0f);
}

TEST_F(TweenTest, NullTargetsGiveHandlesThatDoNothing) {
  TweenHandle h = Tween::MoveLocal(nullptr, Vec3(1, 1, 1), 1.0f);
  bool called = false;
  h.Delay(1).Ease(Ease::OutBack).PingPong(2).OnComplete([&] { called = true; });
  w.Advance(2.0, 0.25f);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_FALSE(called);
  // Asking about a null object is allowed and answers false.
  EXPECT_FALSE(Tween::IsTweening(nullptr));
}

}  // namespace
