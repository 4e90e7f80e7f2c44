// Trigger contacts: once per overlap, an exit for every way a contact can end, and nothing the
// broadphase could miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <utility>

#include "engine/physics/physics_world.h"
#include "physics_test_support.h"
#include "platform/scenes.h"

namespace {

using eng::BoxCollider;
using eng::SphereCollider;
using eng::Vec3;
using physics_test::Probe;
using Strings = std::vector<std::string>;

class TriggerTest : public ::testing::Test, public physics_test::WorldFixture {
 public:
  void SetUp() override {
    tool = Make<BoxCollider>("tool", Vec3(0), true, &toolProbe);
    hair = Make<SphereCollider>("hair", Vec3(5, 0, 0), false, &hairProbe);
    hair->radius = 0.1f;
    Frame();
  }
  void Touch() {
    hair->transform()->SetPosition(Vec3(0.55f, 0, 0));  // 0.05 inside the box's face
    Frame();
  }
  void Away() {
    hair->transform()->SetPosition(Vec3(5, 0, 0));
    Frame();
  }
  BoxCollider* tool = nullptr;
  SphereCollider* hair = nullptr;
  Probe* toolProbe = nullptr;
  Probe* hairProbe = nullptr;
};

TEST_F(TriggerTest, EnterOncePerOverlapBothSidesHearIt) {
  EXPECT_EQ(toolProbe->Take(), Strings{});
  Touch();
  EXPECT_EQ(toolProbe->Take(), Strings{"enter:hair"});
  EXPECT_EQ(hairProbe->Take(), Strings{"enter:tool"});
  for (int i = 0; i < 5; ++i) {
    hair->transform()->SetPosition(Vec3(0.5f - 0.1f * static_cast<float>(i), 0, 0));  // still inside
    Frame();
  }
  EXPECT_EQ(toolProbe->Take(), Strings{});
  EXPECT_EQ(hairProbe->Take(), Strings{});
}

TEST_F(TriggerTest, ContactsComeFromTheLastFramesPositions) {
  // Moved during a frame's updates, the contact shows at the next frame's physics stage.
  hair->transform()->SetPosition(Vec3(0.55f, 0, 0));
  EXPECT_EQ(toolProbe->Take(), Strings{});
  Frame();
  EXPECT_EQ(toolProbe->Take(), Strings{"enter:hair"});
}

TEST_F(TriggerTest, JustOutsideIsNoContact) {
  hair->transform()->SetPosition(Vec3(0.61f, 0, 0));
  Frame();
  hair->transform()->SetPosition(Vec3(0.65f, 0.65f, 0));  // inside the box's corner region only
  Frame();
  EXPECT_EQ(toolProbe->Take(), Strings{});
}

struct Ending {
  const char* name;
  std::function<void(TriggerTest&)> act;
  Strings toolHears, hairHears;
};

class TriggerEndingTest : public TriggerTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(TriggerEndingTest, EveryWayOfEndingSendsTheExitToWhoIsStillThere) {
  Touch();
  toolProbe->Take();
  hairProbe->Take();
  // A case may destroy the hair, and its probe with it: what it heard is read only while it lives.
  Strings hairHeard;
  eng::Ref<physics_test::Probe> hairAlive(hairProbe);
  hairProbe->onExit = [&hairHeard](const std::string& s) { hairHeard.push_back(s); };
  GetParam().act(*this);
  Frame();
  EXPECT_EQ(toolProbe->Take(), GetParam().toolHears);
  if (hairAlive) hairAlive->Take();
  EXPECT_EQ(hairHeard, GetParam().hairHears);
  Frame();  // and nothing more afterwards
  EXPECT_EQ(toolProbe->Take(), Strings{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerEndingTest,
    ::testing::Values(
        Ending{"HairMovesAway", [](TriggerTest& t) { t.hair->transform()->SetPosition(Vec3(3, 0, 0)); },
               {"exit:hair"}, {"exit:tool"}},
        Ending{"ToolMovesAway", [](TriggerTest& t) { t.tool->transform()->SetPosition(Vec3(0, 3, 0)); },
               {"exit:hair"}, {"exit:tool"}},
        Ending{"HairColliderDisabled", [](TriggerTest& t) { t.hair->SetEnabled(false); },
               {"exit:hair"}, {"exit:tool"}},
        Ending{"HairObjectDeactivated", [](TriggerTest& t) { t.hair->gameObject()->SetActive(false); },
               {"exit:hair"}, {}},
        Ending{"HairDestroyed", [](TriggerTest& t) { eng::Destroy(t.hair->gameObject()); },
               {"exit:hair"}, {}},
        Ending{"HairColliderDestroyed", [](TriggerTest& t) { eng::Destroy(t.hair); },
               {"exit:hair"}, {"exit:tool"}},
        Ending{"ToolColliderDisabled", [](TriggerTest& t) { t.tool->SetEnabled(false); },
               {"exit:hair"}, {"exit:tool"}},
        Ending{"ToolObjectDeactivated", [](TriggerTest& t) { t.tool->gameObject()->SetActive(false); },
               {}, {"exit:tool"}},
        Ending{"ToolStopsBeingATrigger", [](TriggerTest& t) { t.tool->isTrigger = false; },
               {"exit:hair"}, {"exit:tool"}},
        Ending{"ToolShrinks", [](TriggerTest& t) { t.tool->size = Vec3(0.2f); },
               {"exit:hair"}, {"exit:tool"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, SwitchedBackOnWhileOverlappingEntersAgain) {
  Touch();
  toolProbe->Take();
  hair->gameObject()->SetActive(false);
  Frame();
  EXPECT_EQ(toolProbe->Take(), Strings{"exit:hair"});
  hair->gameObject()->SetActive(true);
  Frame();
  EXPECT_EQ(toolProbe->Take(), Strings{"enter:hair"});
  // Off and on again within one frame ends nothing.
  hair->SetEnabled(false);
  hair->SetEnabled(true);
  Frame();
  EXPECT_EQ(toolProbe->Take(), Strings{});
}

TEST_F(TriggerTest, DisabledComponentsHearNothing) {
  toolProbe->SetEnabled(false);
  Touch();
  EXPECT_EQ(toolProbe->Take(), Strings{});
  EXPECT_EQ(hairProbe->Take(), Strings{"enter:tool"});
}

// The tool's one listener is kept from contact to contact: switched off, joined by another,
// or destroyed, each is heard of at the next contact.
TEST_F(TriggerTest, WhoHearsTheToolIsFoundAgainAsComponentsComeAndGo) {
  Touch();
  Away();
  EXPECT_EQ(toolProbe->Take(), (Strings{"enter:hair", "exit:hair"}));
  toolProbe->SetEnabled(false);
  Touch();
  toolProbe->SetEnabled(true);
  Away();
  EXPECT_EQ(toolProbe->Take(), Strings{"exit:hair"});
  Probe* second = tool->gameObject()->AddComponent<Probe>();
  Touch();
  EXPECT_EQ(toolProbe->Take(), Strings{"enter:hair"});
  EXPECT_EQ(second->Take(), Strings{"enter:hair"});
  world.Destroy(toolProbe);
  Away();
  EXPECT_EQ(second->Take(), Strings{"exit:hair"});
  Touch();
  EXPECT_EQ(second->Take(), Strings{"enter:hair"});
  world.Destroy(second);
  Away();
  Touch();
  EXPECT_EQ(hairProbe->Take(), (Strings{"enter:tool", "exit:tool", "enter:tool", "exit:tool", "enter:tool", "exit:tool",
                                        "enter:tool", "exit:tool", "enter:tool"}));
}

TEST_F(TriggerTest, SolidsDoNotTouchAndNeitherDoPartsOfOneBody) {
  tool->isTrigger = false;
  Touch();
  EXPECT_EQ(toolProbe->Take(), Strings{});

  // A trigger and a collider below the same Rigidbody are one piece.
  tool->isTrigger = true;
  eng::GameObject* holder = world.CreateObject("holder");
  holder->AddComponent<eng::Rigidbody>();
  tool->transform()->SetParent(holder->transform());
  hair->transform()->SetParent(holder->transform());
  Frame();
  Frame();
  EXPECT_EQ(toolProbe->Take(), Strings{});
  EXPECT_EQ(hairProbe->Take(), Strings{});
}

TEST_F(TriggerTest, AColliderMovedUnderTheToolsBodyIsPartOfIt) {
  // The hair is taken into the tool's body as the tool jumps onto it: one piece, no contact;
  // handed back to its own parent, it is a hair under the tool again.
  tool->gameObject()->AddComponent<eng::Rigidbody>();
  eng::GameObject* head = world.CreateObject("head");
  hair->transform()->SetParent(head->transform());
  Frame();
  hair->transform()->SetParent(tool->transform());
  tool->transform()->SetPosition(Vec3(5, 0, 0));
  hair->transform()->SetPosition(Vec3(5, 0, 0));
  Frame();
  Frame();
  EXPECT_EQ(toolProbe->Take(), Strings{});
  EXPECT_EQ(hairProbe->Take(), Strings{});
  hair->transform()->SetParent(head->transform());
  hair->transform()->SetPosition(Vec3(5.2f, 0, 0));
  Frame();
  EXPECT_EQ(toolProbe->Take(), Strings{"enter:hair"});
  EXPECT_EQ(hairProbe->Take(), Strings{"enter:tool"});
}

TEST_F(TriggerTest, ABodyAttachedOrDestroyedLaterIsHeardOf) {
  // The tool and the hair hang from one holder; the hair first meets another trigger on its own,
  // so that it has looked at its body (none) before the body comes and goes.
  eng::GameObject* holder = world.CreateObject("holder");
  tool->transform()->SetParent(holder->transform());
  hair->transform()->SetParent(holder->transform());
  Probe* gateProbe = nullptr;
  Make<BoxCollider>("gate", Vec3(0, 5, 0), true, &gateProbe);
  Frame();
  hair->transform()->SetPosition(Vec3(0, 5, 0));
  Frame();
  EXPECT_EQ(hairProbe->Take(), Strings{"enter:gate"});
  // With a body on the holder, the hair jumping onto the tool is part of it.
  eng::Rigidbody* body = holder->AddComponent<eng::Rigidbody>();
  Touch();
  EXPECT_EQ(hairProbe->Take(), Strings{"exit:gate"});
  EXPECT_EQ(toolProbe->Take(), Strings{});
  // Without it they are two things again: taken away and brought back, the hair enters.
  Away();
  world.Destroy(body);
  Frame();
  Touch();
  EXPECT_EQ(toolProbe->Take(), Strings{"enter:hair"});
  EXPECT_EQ(hairProbe->Take(), Strings{"enter:tool"});
}

TEST_F(TriggerTest, TwoTriggersHearEachOtherOnce) {
  hair->isTrigger = true;
  Touch();
  EXPECT_EQ(toolProbe->Take(), Strings{"enter:hair"});
  EXPECT_EQ(hairProbe->Take(), Strings{"enter:tool"});
}

TEST_F(TriggerTest, ATriggerThatSwitchesItselfOffInAContactHearsNoMore) {
  // As a tool whose last counted hair completes the step and hides the tool.
  std::vector<SphereCollider*> hairs;
  for (int i = 0; i < 3; ++i) {
    Probe* p = nullptr;
    hairs.push_back(Make<SphereCollider>("h" + std::to_string(i), Vec3(0.1f * static_cast<float>(i), 0, 0), false, &p));
    hairs.back()->radius = 0.05f;
  }
  int enters = 0;
  toolProbe->onEnter = [&](eng::Collider& other) {
    ++enters;
    eng::Destroy(other.gameObject());
    tool->gameObject()->SetActive(false);
  };
  Frame();
  EXPECT_EQ(enters, 1);
  Frame();
  Frame();
  EXPECT_EQ(enters, 1);
}

TEST_F(TriggerTest, ADestroyedHairLeavesWithAnExitAtTheEndOfTheFrame) {
  // The clipper destroys each hair it cuts, inside the contact.
  toolProbe->onEnter = [](eng::Collider& other) { eng::Destroy(other.gameObject()); };
  Touch();
  EXPECT_EQ(toolProbe->Take(), (Strings{"enter:hair", "exit:hair"}));
  EXPECT_EQ(eng::FindObject("hair"), nullptr);
  Frame();
  EXPECT_EQ(toolProbe->Take(), Strings{});
}

TEST_F(TriggerTest, ContactsOfAColliderDestroyedAtOnceInsideABatchEndThere) {
  // Two hairs enter in one step; hearing the first, the tool destroys both at once: the first
  // hair's own enter and the second's whole contact (its enter still to go) become exits now.
  Probe* p0 = nullptr;
  Probe* p1 = nullptr;
  eng::GameObject* h0 = Make<SphereCollider>("h0", Vec3(0.2f, 0, 0), false, &p0)->gameObject();
  eng::GameObject* h1 = Make<SphereCollider>("h1", Vec3(-0.2f, 0, 0), false, &p1)->gameObject();
  Strings otherHeard;
  p0->onExit = p1->onExit = [&otherHeard](const std::string& s) { otherHeard.push_back(s); };
  p0->onEnter = p1->onEnter = [&otherHeard](eng::Collider& c) { otherHeard.push_back(c.gameObject()->name); };
  bool destroyed = false;
  toolProbe->onEnter = [&](eng::Collider&) {
    if (std::exchange(destroyed, true)) return;
    world.DestroyImmediate(h0);
    world.DestroyImmediate(h1);
  };
  Frame();
  EXPECT_EQ(toolProbe->Take(), (Strings{"enter:h0", "exit:h0", "exit:h1"}));
  EXPECT_EQ(otherHeard, Strings{});
  Frame();
  EXPECT_EQ(toolProbe->Take(), Strings{});
}

// Enough still things, far off, for the hair near the tool to settle into their own tree.
void FarStillHair(physics_test::WorldFixture& f) {
  for (int i = 0; i < 100; ++i)
    f.Make<SphereCollider>("far" + std::to_string(i), Vec3(0.3f * static_cast<float>(i), 0, 10))->radius = 0.1f;
}

// The same inside a batch when the hair stands still among many and the tool comes to it (the
// tool's sweep then holds those contacts): hearing the first enter, the tool destroys one hair
// whose enter is still to go, and switches another off. The first becomes an exit now; the
// second never entered and never leaves, until it is switched on again under the tool.
TEST(TriggerSweep, ContactsEndedOrCalledOffInsideABatchOverStillHair) {
  physics_test::WorldFixture f;
  FarStillHair(f);
  std::vector<SphereCollider*> h;
  for (int i = 0; i < 4; ++i) {
    h.push_back(f.Make<SphereCollider>("h" + std::to_string(i), Vec3(5.2f + 0.2f * static_cast<float>(i), 0, 0)));
    h.back()->radius = 0.05f;
  }
  Probe* toolProbe = nullptr;
  auto* tool = f.Make<BoxCollider>("tool", Vec3(4, 0, 3), true, &toolProbe);
  for (int i = 0; i < 20; ++i) f.Frame();
  eng::Transform* t = tool->transform();
  for (const float x : {4.1f, 4.2f}) {  // on the move, among still things
    t->SetPosition(Vec3(x, 0, 3));
    f.Frame();
  }
  bool acted = false;
  toolProbe->onEnter = [&](eng::Collider&) {
    if (std::exchange(acted, true)) return;
    f.world.DestroyImmediate(h[1]->gameObject());
    h[2]->gameObject()->SetActive(false);
  };
  t->SetPosition(Vec3(5.5f, 0, 0));  // over all four
  f.Frame();
  EXPECT_EQ(toolProbe->Take(), (Strings{"enter:h0", "exit:h1", "enter:h3"}));
  eng::PhysicsWorld* physics = f.world.GetModule<eng::PhysicsWorld>();
  EXPECT_EQ(physics->touchingPairs(), 2u);
  f.Frame();
  EXPECT_EQ(toolProbe->Take(), Strings{});
  h[2]->gameObject()->SetActive(true);
  f.Frame();
  EXPECT_EQ(toolProbe->Take(), Strings{"enter:h2"});
  t->SetPosition(Vec3(5.6f, 0, 0));  // trembling over them changes nothing
  f.Frame();
  EXPECT_EQ(toolProbe->Take(), Strings{});
  EXPECT_EQ(physics->touchingPairs(), 3u);
  t->SetPosition(Vec3(5.5f, 0, 3));
  f.Frame();
  EXPECT_EQ(toolProbe->Take(), (Strings{"exit:h0", "exit:h2", "exit:h3"}));
  EXPECT_EQ(physics->touchingPairs(), 0u);
}

// A tool over still hair that is destroyed or switched off: every hair hears its exit.
TEST(TriggerSweep, AToolGoneFromOverStillHairLeavesEveryHair) {
  for (const bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "destroyed" : "switched off");
    physics_test::WorldFixture f;
    FarStillHair(f);
    Strings heard;
    for (int i = 0; i < 3; ++i) {
      Probe* p = nullptr;
      f.Make<SphereCollider>("h" + std::to_string(i), Vec3(5.2f + 0.3f * static_cast<float>(i), 0, 0), false, &p)
          ->radius = 0.05f;
      p->onExit = [&heard, i](const std::string& s) { heard.push_back(std::to_string(i) + s); };
    }
    auto* tool = f.Make<BoxCollider>("tool", Vec3(4, 0, 3), true);
    for (int i = 0; i < 20; ++i) f.Frame();
    eng::Transform* t = tool->transform();
    for (const Vec3 at : {Vec3(4.1f, 0, 3), Vec3(4.2f, 0, 3), Vec3(5.5f, 0, 0), Vec3(5.6f, 0, 0)}) {
      t->SetPosition(at);
      f.Frame();
    }
    if (destroyed)
      eng::Destroy(tool);
    else
      tool->SetEnabled(false);
    f.Frame();
    EXPECT_EQ(heard, (Strings{"0exit:tool", "1exit:tool", "2exit:tool"}));
    EXPECT_EQ(f.world.GetModule<eng::PhysicsWorld>()->touchingPairs(), 0u);
  }
}

// A moving tool keeps its contacts with still hair in its own list: a hair that starts moving
// inside it, stops and settles again, or a tool that stops long enough to settle and sets off
// again, changes nothing it hears; only leaving ends a contact, once.
using HairList = std::vector<SphereCollider*>;
struct Handover {
  const char* name;
  std::function<void(physics_test::WorldFixture&, eng::Transform* tool, const HairList&)> act;
};

// Moves every hair but the first few aside, so that they settle again together (with
// whatever else stands still by then).
void StirTheFarHair(physics_test::WorldFixture& f, const HairList& hairs) {
  for (size_t i = 10; i < hairs.size(); ++i) {
    eng::Transform* t = hairs[i]->transform();
    t->SetPosition(t->position() + Vec3(0, 0, 1));
  }
  f.Frame();
  for (int i = 0; i < 40; ++i) f.Frame();
}

class TriggerHandoverTest : public ::testing::TestWithParam<Handover> {};

TEST_P(TriggerHandoverTest, ContactsCarryOverWhateverTreeTheyAreIn) {
  physics_test::WorldFixture f;
  HairList hairs;
  for (int i = 0; i < 100; ++i) {  // enough still things to settle into their own tree
    hairs.push_back(f.Make<SphereCollider>("h" + std::to_string(i), Vec3(0.3f * static_cast<float>(i), 0, 0)));
    hairs.back()->radius = 0.1f;
  }
  Probe* toolProbe = nullptr;
  auto* tool = f.Make<BoxCollider>("tool", Vec3(-2, 0, 0), true, &toolProbe);
  tool->size = Vec3(0.2f);
  for (int i = 0; i < 20; ++i) f.Frame();
  eng::Transform* t = tool->transform();
  t->SetPosition(Vec3(0.05f, 0, 0));  // over h0 only
  f.Frame();
  EXPECT_EQ(toolProbe->Take(), Strings{"enter:h0"});
  GetParam().act(f, t, hairs);
  EXPECT_EQ(toolProbe->Take(), Strings{});
  t->SetPosition(Vec3(-2, 0, 0));
  f.Frame();
  EXPECT_EQ(toolProbe->Take(), Strings{"exit:h0"});
  f.Frame();
  EXPECT_EQ(toolProbe->Take(), Strings{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerHandoverTest,
    ::testing::Values(
        Handover{"ToolTrembles",
                 [](physics_test::WorldFixture& f, eng::Transform* tool, const HairList&) {
                   for (int i = 0; i < 10; ++i) {
                     tool->SetPosition(Vec3(0.05f + 0.01f * static_cast<float>(i % 3), 0, 0));
                     f.Frame();
                   }
                 }},
        Handover{"HairMovesInsideTheTool",
                 [](physics_test::WorldFixture& f, eng::Transform*, const HairList& hairs) {
                   for (int i = 1; i <= 6; ++i) {
                     hairs[0]->transform()->SetPosition(Vec3(0.05f * static_cast<float>(i % 3), 0.1f, 0));
                     f.Frame();
                   }
                 }},
        Handover{"HairMovesThenSettles",
                 [](physics_test::WorldFixture& f, eng::Transform*, const HairList& hairs) {
                   hairs[0]->transform()->SetPosition(Vec3(0.1f, 0, 0));
                   StirTheFarHair(f, hairs);
                 }},
        Handover{"ToolSettlesThenMovesOn",
                 [](physics_test::WorldFixture& f, eng::Transform* tool, const HairList& hairs) {
                   StirTheFarHair(f, hairs);
                   tool->SetPosition(Vec3(0.08f, 0, 0));
                   f.Frame();
                   tool->SetPosition(Vec3(0.02f, 0, 0));
                   f.Frame();
                 }},
        Handover{"ToolTurns",
                 [](physics_test::WorldFixture& f, eng::Transform* tool, const HairList&) {
                   for (int i = 1; i <= 4; ++i) {
                     tool->SetEulerAngles(Vec3(0, 15.f * static_cast<float>(i), 0));
                     f.Frame();
                   }
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// A wide tool that leaves half a row of hairs for the other half in one step: every exit,
// then every enter, each in the order the hairs were made, wherever they stand.
TEST(TriggerOrder, ABigBatchGoesOutExitsFirstThenEntersInOrderOfRegistration) {
  for (const int hairs : {40, 160}) {  // batches sorted a few bits and a byte at a time
    SCOPED_TRACE(std::to_string(hairs) + " hairs");
    physics_test::WorldFixture f;
    Probe* toolProbe = nullptr;
    eng::BoxCollider* tool = f.Make<BoxCollider>("tool", Vec3(3, 0, 0), true, &toolProbe);
    tool->size = Vec3(6, 1, 1);
    std::vector<int> place(static_cast<size_t>(hairs));
    for (int i = 0; i < hairs; ++i) place[static_cast<size_t>(i)] = i;
    std::mt19937 random(5);
    std::shuffle(place.begin(), place.end(), random);
    std::vector<std::string> names;
    std::vector<float> xs;
    for (int i = 0; i < hairs; ++i) {
      names.push_back("h" + std::to_string(i));
      xs.push_back(0.13f + 11.8f * static_cast<float>(place[static_cast<size_t>(i)]) / static_cast<float>(hairs));
      f.Make<SphereCollider>(names.back(), Vec3(xs.back(), 0, 0))->radius = 0.01f;
    }
    f.Frames(20);  // the hairs settle among the still things
    toolProbe->Take();
    tool->transform()->SetPosition(Vec3(9, 0, 0));
    f.Frame();
    Strings exits, enters;  // the tool went from [0, 6] to [6, 12] along x
    for (size_t i = 0; i < names.size(); ++i) {
      const bool before = xs[i] - 0.01f <= 6.f, after = xs[i] + 0.01f >= 6.f;
      if (before && !after) exits.push_back("exit:" + names[i]);
      if (after && !before) enters.push_back("enter:" + names[i]);
    }
    ASSERT_GT(exits.size(), static_cast<size_t>(hairs) * 3 / 8);
    ASSERT_GT(enters.size(), static_cast<size_t>(hairs) * 3 / 8);
    Strings expected = exits;
    expected.insert(expected.end(), enters.begin(), enters.end());
    EXPECT_EQ(toolProbe->Take(), expected);
  }
}

// A tool sweeping along a row of hairs among many colliders elsewhere: every overlap shows up
// exactly when the geometry says so, however the tree reshapes itself.
TEST(TriggerBroadphase, SweepSeesEveryContactAndNoOther) {
  physics_test::WorldFixture f;
  constexpr int kHairs = 200;
  constexpr float kSpacing = 0.1f, kRadius = 0.02f, kHalf = 0.05f;
  std::vector<Probe*> probes;
  for (int i = 0; i < kHairs; ++i) {
    Probe* p = nullptr;
    auto* s = f.Make<SphereCollider>("hair" + std::to_string(i), Vec3(kSpacing * static_cast<float>(i), 0, 0), false, &p);
    s->radius = kRadius;
    probes.push_back(p);
  }
  for (int i = 0; i < 300; ++i) {  // clutter far away
    auto* s = f.Make<SphereCollider>("far", Vec3(static_cast<float>(i % 17), 10.f + static_cast<float>(i / 17), 0));
    s->radius = 0.3f;
  }
  Probe* toolProbe = nullptr;
  auto* tool = f.Make<BoxCollider>("tool", Vec3(-1, 0, 0), true, &toolProbe);
  tool->size = Vec3(2 * kHalf);
  std::set<int> inside;
  int enters = 0, exits = 0;
  for (float x = -0.5f; x < kSpacing * kHairs + 0.5f; x += 0.013f) {
    tool->transform()->SetPosition(Vec3(x, 0, 0));
    f.Frame();
    std::set<int> expected;
    for (int i = 0; i < kHairs; ++i)
      if (std::fabs(kSpacing * static_cast<float>(i) - x) <= kHalf + kRadius - 1e-4f) expected.insert(i);
    for (const std::string& e : toolProbe->Take()) {
      const int i = std::stoi(e.substr(e.find("hair") + 4));
      if (e.rfind("enter:", 0) == 0) {
        EXPECT_TRUE(inside.insert(i).second) << "entered twice: " << i;
        ++enters;
      } else {
        EXPECT_EQ(inside.erase(i), 1u) << "left without entering: " << i;
        ++exits;
      }
    }
    // Contacts at the very edge may go either way; away from it they must agree.
    for (int i = 0; i < kHairs; ++i) {
      const float gap = std::fabs(kSpacing * static_cast<float>(i) - x) - (kHalf + kRadius);
      if (std::fabs(gap) > 1e-4f) {
        EXPECT_EQ(inside.count(i), expected.count(i)) << "hair " << i << " at x " << x;
      }
    }
  }
  EXPECT_EQ(enters, kHairs);
  EXPECT_EQ(exits, kHairs);
}

}  // namespace
