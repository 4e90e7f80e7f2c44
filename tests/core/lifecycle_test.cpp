// The lifecycle the engine drives, checked as call logs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/registry.h"
#include "platform/scenes.h"
#include "platform/timing.h"

namespace {

// Drives small worlds step by step and compares the order of lifecycle hooks with expected logs.
// Probe appends its hook calls to one shared log, and the fixture builds probes and hands the log
// over. Tests take the log between actions, so an expectation covers only what has happened since
// the last take. Delayed calls, timed sequences, scene loading, transforms and delayed destruction
// are also checked through counters, positions and references. Time moves only through Step and
// Advance, so deferred effects show after those calls.
std::vector<std::string> g_log;

// A component that logs its hooks under a tag. The tag is read when a hook runs, so it must be set
// before activation. onUpdate lets a test act from inside the frame, after the Update entry is
// logged.
struct Probe : eng::Component {
  std::string tag;
  std::function<void(Probe&)> onUpdate;
  void Awake() override { g_log.push_back(tag + ".Awake"); }
  void OnEnable() override { g_log.push_back(tag + ".OnEnable"); }
  void Start() override { g_log.push_back(tag + ".Start"); }
  void Update() override {
    g_log.push_back(tag + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { g_log.push_back(tag + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(tag + ".OnDestroy"); }
  void Ping() { g_log.push_back(tag + ".Ping"); }
};

struct LifecycleTest : ::testing::Test {
  void SetUp() override {
    g_log.clear();
    // Registry::Get() is shared by the tests, so old handlers are cleared before Ping is
    // registered again, or they would pile up with each SetUp.
    eng::Registry::Get().Add<Probe>("Probe").handlers.clear();
    eng::Registry::Get().Builder<Probe>().Handler("Ping", &Probe::Ping);
  }
  Probe* Add(eng::GameObject* g, std::string tag) {
    // Attach while inactive so the tag is set before any hook runs.
    const bool was = g->activeSelf();
    if (was) g->SetActive(false);
    // Drops the OnDisable entries that switching the object off may have logged, and with them
    // anything logged earlier; take the log before calling Add if it matters.
    g_log.clear();
    auto* p = g->AddComponent<Probe>();
    p->tag = std::move(tag);
    if (was) g->SetActive(true);
    return p;
  }
  std::vector<std::string> Take() { return std::exchange(g_log, {}); }
  eng::World w;
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivationNotBefore) {
  auto* g = w.CreateObject("a");
  g->SetActive(false);
  Add(g, "a");
  w.Step(0.1f);
  EXPECT_EQ(Take(), Log{});
  g->SetActive(true);
  EXPECT_EQ(Take(), (Log{"a.Awake", "a.OnEnable"}));
  w.Step(0.1f);
  EXPECT_EQ(Take(), (Log{"a.Start", "a.Update", "a.LateUpdate"}));
  g->SetActive(false);
  g->SetActive(true);
  EXPECT_EQ(Take(), (Log{"a.OnDisable", "a.OnEnable"}));  // created once only
}

TEST_F(LifecycleTest, ActivatingParentRunsParentFirstAndDeactivationInReverse) {
  auto* p = w.CreateObject("p");
  p->SetActive(false);
  auto* c = w.CreateObject("c", p->transform());
  Add(p, "p");
  auto* p2 = p->AddComponent<Probe>();
  p2->tag = "p2";
  Add(c, "c");
  Take();
  p->SetActive(true);
  // Each component finishes Awake and OnEnable before the next one begins, and the parent's
  // components come before the child's.
  EXPECT_EQ(Take(), (Log{"p.Awake", "p.OnEnable", "p2.Awake", "p2.OnEnable", "c.Awake", "c.OnEnable"}));
  p->SetActive(false);
  EXPECT_EQ(Take(), (Log{"c.OnDisable", "p2.OnDisable", "p.OnDisable"}));
}

TEST_F(LifecycleTest, DestroyDuringUpdateTakesEffectAtEndOfFrame) {
  auto* a = w.CreateObject("a");
  auto* b = w.CreateObject("b");
  // The Update of a runs again in the next frame, when b is gone; the Ref then tests false where a
  // raw pointer would dangle.
  eng::Ref<eng::GameObject> target(b);
  Add(a, "a")->onUpdate = [target](Probe&) {
    if (target) eng::Destroy(target.get());
  };
  Add(b, "b");
  Take();
  w.Step(0.1f);  // starts both; a destroys b during its Update
  const Log log = Take();
  // b is skipped after the destroy request, and torn down at the end of the frame.
  EXPECT_EQ(log, (Log{"a.Start", "b.Start", "a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
  w.Step(0.1f);
  EXPECT_EQ(Take(), (Log{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, SpawnedDuringUpdateIsActiveAtOnceAndStartsNextFrame) {
  auto* a = w.CreateObject("a");
  bool spawned = false;
  Add(a, "a")->onUpdate = [&](Probe&) {
    if (spawned) return;
    spawned = true;
    auto* n = w.CreateObject("n");
    n->SetActive(false);
    n->AddComponent<Probe>()->tag = "n";
    n->SetActive(true);
  };
  Take();
  w.Step(0.1f);
  EXPECT_EQ(Take(), (Log{"a.Start", "a.Update", "n.Awake", "n.OnEnable", "a.LateUpdate"}));
  w.Step(0.1f);
  // Pending starts run ahead of the updates in a frame, so n.Start precedes a.Update even though a
  // was created first.
  EXPECT_EQ(Take(), (Log{"n.Start", "a.Update", "n.Update", "a.LateUpdate", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, DelayedCallRunsWhileInactiveAndEndsWithComponent) {
  auto* a = w.CreateObject("a");
  Probe* p = Add(a, "a");
  w.Step(0.1f);
  Take();
  p->Invoke("Ping", 0.5f);
  a->SetActive(false);
  // Nine steps of 0.05 stop at 0.45, short of the 0.5 delay; the next 0.1 crosses it.
  w.Advance(0.45, 0.05f);
  EXPECT_EQ(Take(), Log{"a.OnDisable"});
  w.Advance(0.1, 0.05f);
  EXPECT_EQ(Take(), Log{"a.Ping"});  // runs although the object is inactive

  a->SetActive(true);
  p->Invoke("Ping", 0.5f);
  eng::Destroy(a);
  w.Advance(1.0, 0.05f);
  for (auto& l : Take()) EXPECT_NE(l, "a.Ping");
}

eng::Sequence Steps(Probe* p, int* stage) {
  *stage = 1;
  co_await eng::Wait(1.0f);
  *stage = 2;
  co_await eng::Wait(1.0f);
  *stage = 3;
}

TEST_F(LifecycleTest, TimedSequenceWaitsAndStopsWhenObjectBecomesInactive) {
  auto* a = w.CreateObject("a");
  Probe* p = Add(a, "a");
  int stage = 0;
  eng::StartSequence(p, Steps(p, &stage));
  EXPECT_EQ(stage, 1);  // runs to its first wait at once
  // 0.99 stays just short of the one-second wait, and the next 0.02 brings the total to 1.01.
  w.Advance(0.99, 0.01f);
  EXPECT_EQ(stage, 1);
  w.Advance(0.02, 0.01f);
  EXPECT_EQ(stage, 2);
  a->SetActive(false);
  a->SetActive(true);
  w.Advance(2.0, 0.01f);
  EXPECT_EQ(stage, 2);  // stopped by the deactivation, not resumed by the reactivation
  EXPECT_EQ(w.runningSequences(), 0u);
}

eng::Sequence SwitchesItselfOff(eng::GameObject* g, int* after) {
  co_await eng::Wait(0.1f);
  g->SetActive(false);  // stops this very sequence, safely
  ++*after;
  // With the object inactive this wait is not resumed, so after stays at 1 although the test
  // advances far beyond 0.2 seconds.
  co_await eng::Wait(0.1f);
  ++*after;
}

TEST_F(LifecycleTest, SequenceThatDeactivatesItsOwnObjectEndsCleanly) {
  auto* a = w.CreateObject("a");
  Probe* p = Add(a, "a");
  int after = 0;
  eng::StartSequence(p, SwitchesItselfOff(a, &after));
  w.Advance(1.0, 0.05f);
  EXPECT_EQ(after, 1);  // runs to its next suspension, then is freed
  EXPECT_EQ(w.runningSequences(), 0u);
}

TEST_F(LifecycleTest, SceneLoadDropsPendingCallsAndSequencesAndKeepsSurvivors) {
  w.SetSceneBuilder([](eng::World& world, int) {
    world.CreateObject("fresh");
    return true;
  });
  auto* a = w.CreateObject("a");
  Probe* p = Add(a, "a");
  auto* keep = w.CreateObject("keep");
  Probe* k = Add(keep, "k");
  eng::DontDestroyOnLoad(keep);
  int stage = 0;
  eng::StartSequence(p, Steps(p, &stage));
  // Still pending when the scene changes: two steps of 0.1 give 0.2 seconds, below both this 0.5
  // delay and the sequence's one-second wait.
  p->Invoke("Ping", 0.5f);
  w.Step(0.1f);
  Take();
  eng::Scenes::Load(7);
  EXPECT_EQ(eng::Scenes::ActiveIndex(), -1);  // not before the frame ends
  w.Step(0.1f);
  EXPECT_EQ(eng::Scenes::ActiveIndex(), 7);
  const Log log = Take();
  EXPECT_NE(std::find(log.begin(), log.end(), "a.OnDestroy"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "k.OnDestroy"), log.end());
  // Long enough for the call and both waits to have run out, had they survived the load.
  w.Advance(3.0);
  EXPECT_EQ(stage, 1);
  for (auto& l : Take()) EXPECT_NE(l, "a.Ping");
  EXPECT_NE(eng::FindObject("keep"), nullptr);
  EXPECT_NE(eng::FindObject("fresh"), nullptr);
  EXPECT_EQ(eng::FindObject("a"), nullptr);
  (void)k;
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabled) {
  auto* g = w.CreateObject("g");
  g->SetActive(false);
  auto* p = g->AddComponent<Probe>();
  p->tag = "p";
  p->SetEnabled(false);
  g->SetActive(true);
  EXPECT_EQ(Take(), Log{"p.Awake"});
  w.Step(0.1f);
  EXPECT_EQ(Take(), Log{});
  // Start has been held back until now, because the component was awake but disabled through the
  // previous step.
  p->SetEnabled(true);
  w.Step(0.1f);
  EXPECT_EQ(Take(), (Log{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST(TransformTest, WorldAndLocalValuesFollowTheParent) {
  eng::World w;
  auto* p = w.CreateObject("p");
  auto* c = w.CreateObject("c", p->transform());
  p->transform()->SetPosition({1, 2, 3});
  p->transform()->SetEulerAngles({0, 90, 0});
  p->transform()->SetLocalScale({2, 2, 2});
  // The parent's scale gives (0, 0, 2), its turn about Y makes that (2, 0, 0), and adding its
  // position yields (3, 2, 3).
  c->transform()->SetLocalPosition({0, 0, 1});
  const eng::Vec3 wp = c->transform()->position();
  EXPECT_NEAR(wp.x, 3, 1e-5);  // +Z of a parent turned 90 degrees about Y is +X
  EXPECT_NEAR(wp.y, 2, 1e-5);
  EXPECT_NEAR(wp.z, 3, 1e-5);
  EXPECT_NEAR(c->transform()->eulerAngles().y, 90, 1e-3);
  // Detaching with true keeps the world values, so the local scale goes from 1 to 2 to make up for
  // the lost parent.
  c->transform()->SetParent(nullptr, true);
  EXPECT_NEAR(c->transform()->position().x, 3, 1e-5);
  EXPECT_NEAR(c->transform()->localScale().x, 2, 1e-5);
  const eng::Vec3 e = eng::EulerFromQuat(eng::QuatFromEuler({30, 200, 10}));
  EXPECT_NEAR(e.x, 30, 1e-3);
  EXPECT_NEAR(e.y, 200, 1e-3);
  EXPECT_NEAR(e.z, 10, 1e-3);
}

}  // namespace

namespace {

TEST(DelayedDestroyTest, AnObjectGoesAfterItsDelayWithOrWithoutComponents) {
  eng::World w;
  eng::Ref<eng::GameObject> bare(w.CreateObject("bare"));
  eng::GameObject* busy = w.CreateObject("busy");
  busy->AddComponent<eng::Component>();
  eng::Ref<eng::GameObject> busyRef(busy);
  // Both are due at 0.5: the check at 0.4 finds them alive and the one at 0.6 finds them gone.
  eng::Destroy(bare.get(), 0.5f);
  eng::Destroy(busy, 0.5f);
  w.Advance(0.4, 0.05f);
  EXPECT_TRUE(bare);
  EXPECT_TRUE(busyRef);
  w.Advance(0.2, 0.05f);
  EXPECT_FALSE(bare);
  EXPECT_FALSE(busyRef);
}

}  // namespace
