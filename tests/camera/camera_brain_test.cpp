// Virtual cameras and the brain: the highest priority is shown, blends take their duration with
// the eased weights, a cut is at once; orbiting bodies and the composer place the shot.
#include <gtest/gtest.h>

#include "../physics/physics_test_support.h"
#include "platform/camera.h"

namespace {

using eng::BlendStyle;
using eng::Camera;
using eng::CameraBrain;
using eng::Vec3;
using eng::VirtualCamera;

constexpr float kDt = 0.25f;  // a coarse step makes the blend's frames easy to count

void ExpectVec(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class BrainTest : public ::testing::Test, public physics_test::WorldFixture {
 protected:
  void SetUp() override {
    eng::GameObject* g = world.CreateObject("Main Camera");
    g->tag = "MainCamera";
    cam = g->AddComponent<Camera>();
    brain = g->AddComponent<CameraBrain>();
    a = MakeVcam("orbit", Vec3(0, 0, -10), 40, 1);
    b = MakeVcam("closeup", Vec3(4, 0, -2), 80, 0);
    Step();
  }
  VirtualCamera* MakeVcam(const std::string& name, Vec3 pos, float fov, int priority) {
    eng::GameObject* g = world.CreateObject(name);
    g->transform()->SetPosition(pos);
    auto* v = g->AddComponent<VirtualCamera>();
    v->fieldOfView = fov;
    v->priority = priority;
    return v;
  }
  void Step() { world.Step(kDt); }
  Vec3 Pos() const { return cam->transform()->position(); }

  Camera* cam = nullptr;
  CameraBrain* brain = nullptr;
  VirtualCamera* a = nullptr;
  VirtualCamera* b = nullptr;
};

TEST_F(BrainTest, TheFirstShotIsCutTo) {
  ExpectVec(Pos(), Vec3(0, 0, -10));
  EXPECT_EQ(cam->fieldOfView, 40);
  EXPECT_EQ(brain->activeVirtualCamera(), a);
  EXPECT_TRUE(a->IsLive());
  EXPECT_FALSE(b->IsLive());
  EXPECT_FALSE(brain->isBlending());
}

struct BlendCase {
  BlendStyle style;
  float halfWayWeight;
};

class BrainBlendTest : public BrainTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BrainBlendTest, ReachesTheHigherPriorityCameraAfterItsDuration) {
  brain->defaultBlend = {GetParam().style, 1.0f};
  b->priority = 2;
  Step();  // the change is seen: still the old pose
  ExpectVec(Pos(), Vec3(0, 0, -10));
  EXPECT_TRUE(brain->isBlending());
  Step();
  Step();  // half of the duration
  const float w = GetParam().halfWayWeight;
  ExpectVec(Pos(), glm::mix(Vec3(0, 0, -10), Vec3(4, 0, -2), w));
  EXPECT_NEAR(cam->fieldOfView, 40 + 40 * w, 1e-3f);
  Step();
  EXPECT_TRUE(brain->isBlending());
  Step();  // the whole duration
  ExpectVec(Pos(), Vec3(4, 0, -2));
  EXPECT_NEAR(cam->fieldOfView, 80, 1e-4f);
  EXPECT_FALSE(brain->isBlending());
  EXPECT_EQ(brain->activeVirtualCamera(), b);
}

INSTANTIATE_TEST_SUITE_P(Styles, BrainBlendTest,
                         ::testing::Values(BlendCase{BlendStyle::EaseInOut, 0.5f},
                                           BlendCase{BlendStyle::EaseIn, 0.25f},
                                           BlendCase{BlendStyle::EaseOut, 0.75f},
                                           BlendCase{BlendStyle::Linear, 0.5f}),
                         [](const auto& info) {
                           switch (info.param.style) {
                             case BlendStyle::EaseInOut: return std::string("EaseInOut");
                             case BlendStyle::EaseIn: return std::string("EaseIn");
                             case BlendStyle::EaseOut: return std::string("EaseOut");
                             case BlendStyle::Linear: return std::string("Linear");
                             default: return "Style" + std::to_string(static_cast<int>(info.param.style));
                           }
                         });

TEST_F(BrainTest, EaseInOutIsSlowAtBothEnds) {
  EXPECT_FLOAT_EQ(eng::BlendWeight(BlendStyle::EaseInOut, 0.f), 0.f);
  EXPECT_FLOAT_EQ(eng::BlendWeight(BlendStyle::EaseInOut, 1.f), 1.f);
  EXPECT_LT(eng::BlendWeight(BlendStyle::EaseInOut, 0.25f), 0.25f);
  EXPECT_GT(eng::BlendWeight(BlendStyle::EaseInOut, 0.75f), 0.75f);
  EXPECT_FLOAT_EQ(eng::BlendWeight(BlendStyle::Cut, 0.f), 1.f);
}

TEST_F(BrainTest, ACutOrAZeroDurationSwitchesAtOnce) {
  brain->defaultBlend.style = BlendStyle::Cut;  // the duration is left as it was
  b->priority = 2;
  Step();
  ExpectVec(Pos(), Vec3(4, 0, -2));
  EXPECT_EQ(cam->fieldOfView, 80);
  brain->defaultBlend = {BlendStyle::EaseIn, 0};
  b->priority = 0;
  Step();
  ExpectVec(Pos(), Vec3(0, 0, -10));
}

TEST_F(BrainTest, TheBlendInUseIsTheOneSetWhenTheChangeIsSeen) {
  // A handler raising a priority and another setting the blend, in either order, in one frame.
  b->priority = 2;
  brain->defaultBlend = {BlendStyle::Linear, 0.5f};
  Step();
  Step();
  ExpectVec(Pos(), glm::mix(Vec3(0, 0, -10), Vec3(4, 0, -2), 0.5f));
  brain->defaultBlend = {BlendStyle::Linear, 10};  // changing it mid-blend changes nothing
  Step();
  ExpectVec(Pos(), Vec3(4, 0, -2));
}

TEST_F(BrainTest, AChangeInTheMiddleOfABlendBlendsOnFromThePoseOnScreen) {
  brain->defaultBlend = {BlendStyle::Linear, 1};
  b->priority = 2;
  Step();
  Step();
  Step();
  const Vec3 mid = Pos();
  ExpectVec(mid, Vec3(2, 0, -6));
  b->priority = 0;
  Step();
  ExpectVec(Pos(), mid);
  Step();
  Step();
  ExpectVec(Pos(), glm::mix(mid, Vec3(0, 0, -10), 0.5f));
  Step();
  Step();
  ExpectVec(Pos(), Vec3(0, 0, -10));
}

TEST_F(BrainTest, TiesGoToTheNewestAndNoVirtualCameraLeavesTheCameraAlone) {
  brain->defaultBlend.style = BlendStyle::Cut;
  b->priority = 1;  // level with the orbit, and switched on after it
  Step();
  EXPECT_EQ(brain->activeVirtualCamera(), b);
  a->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(brain->activeVirtualCamera(), a);
  a->SetEnabled(false);
  b->SetEnabled(false);
  Step();
  EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
  cam->transform()->SetPosition(Vec3(9, 9, 9));
  cam->fieldOfView = 86;
  Step();
  ExpectVec(Pos(), Vec3(9, 9, 9));
  EXPECT_EQ(cam->fieldOfView, 86);
}

TEST_F(BrainTest, OrbitalBodyTurnsByItsHeadingBias) {
  eng::GameObject* head = world.CreateObject("head");
  head->transform()->SetPosition(Vec3(1, 2, 3));
  a->follow = head;
  a->lookAt = head;
  a->body = eng::CameraBody::Orbital;
  a->aim = eng::CameraAim::HardLookAt;
  a->orbital.followOffset = Vec3(0, 0, -5);
  ASSERT_NE(a->GetOrbitalBody(), nullptr);
  EXPECT_EQ(b->GetOrbitalBody(), nullptr);
  Step();
  ExpectVec(Pos(), Vec3(1, 2, -2));
  ExpectVec(cam->transform()->forward(), Vec3(0, 0, 1));
  // A quarter turn: seen from above, clockwise from behind the head to its left side.
  a->GetOrbitalBody()->headingBias = 90;
  Step();
  ExpectVec(Pos(), Vec3(-4, 2, 3));
  ExpectVec(cam->transform()->forward(), Vec3(1, 0, 0));
  // The virtual camera's own transform follows what it computes.
  ExpectVec(a->transform()->position(), Vec3(-4, 2, 3));
}

TEST_F(BrainTest, ComposerPutsTheTargetAtItsScreenHeight) {
  eng::GameObject* head = world.CreateObject("head");
  head->transform()->SetPosition(Vec3(0, 1, 0));
  a->lookAt = head;
  a->aim = eng::CameraAim::Composer;
  a->GetComposer()->screenY = 0.57f;
  a->fieldOfView = 80;
  Step();
  const Vec3 v = cam->WorldToViewportPoint(head->transform()->position());
  EXPECT_NEAR(v.x, 0.5f, 1e-4f);
  EXPECT_NEAR(v.y, 0.57f, 1e-4f);
  a->GetComposer()->screenX = 0.3f;
  a->GetComposer()->screenY = 0.5f;
  Step();
  EXPECT_NEAR(cam->WorldToViewportPoint(head->transform()->position()).x, 0.3f, 1e-4f);
}

}  // namespace

namespace {

// A blend between two cameras that look at one head goes round the head, the short way, at a
// distance that changes evenly; cameras that look at different things still blend straight.
TEST_F(BrainTest, ABlendBetweenTwoCamerasOnOneTargetGoesRoundIt) {
  eng::GameObject* head = world.CreateObject("head");
  eng::GameObject* other = world.CreateObject("other");
  head->transform()->SetPosition(Vec3(0, 1, 0));
  other->transform()->SetPosition(Vec3(0, 1, 0));
  a->transform()->SetPosition(Vec3(0, 1, 10));   // behind the head
  b->transform()->SetPosition(Vec3(0, 1, -6));   // in front of it
  for (VirtualCamera* v : {a, b}) {
    v->lookAt = head;
    v->aim = eng::CameraAim::HardLookAt;
  }
  Step();
  brain->defaultBlend = {eng::BlendStyle::Linear, 1.0f};
  a->priority = 0;
  b->priority = 1;
  Step();  // the change is seen
  Step();
  Step();  // half way
  EXPECT_NEAR(glm::length(Pos() - Vec3(0, 1, 0)), 8.0f, 1e-3f) << "round the head, not through it";
  EXPECT_NEAR(std::abs(Pos().x), 8.0f, 1e-3f) << "a quarter of the way round at half time";
  Step();
  Step();
  ExpectVec(Pos(), Vec3(0, 1, -6));

  // The same two poses, each camera on a target of its own: a straight line.
  b->lookAt = other;
  a->priority = 1;
  b->priority = 0;
  brain->defaultBlend = {eng::BlendStyle::Cut, 0};
  Step();
  brain->defaultBlend = {eng::BlendStyle::Linear, 1.0f};
  a->priority = 0;
  b->priority = 1;
  Step();
  Step();
  Step();
  ExpectVec(Pos(), Vec3(0, 1, 2));
}

}  // namespace
