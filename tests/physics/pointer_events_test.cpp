// Pointer events on colliders: pressed, dragged every held frame, released; only while the
// collider is on; never through the UI.
#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "engine/physics/pointer_events.h"
#include "physics_test_support.h"
#include "platform/camera.h"

namespace {

using eng::BoxCollider;
using eng::Vec2;
using eng::Vec3;
using physics_test::Probe;
using Strings = std::vector<std::string>;

class PointerTest : public ::testing::Test, public physics_test::WorldFixture {
 protected:
  void SetUp() override {
    eng::GameObject* c = world.CreateObject("Main Camera");
    c->tag = "MainCamera";
    cam = c->AddComponent<eng::Camera>();
    bill = Make<BoxCollider>("bill", Vec3(0, 0, 5), false, &probe);
    Frame();
  }
  Vec2 Centre() const { return Vec2(540, 960); }
  eng::Camera* cam = nullptr;
  BoxCollider* bill = nullptr;
  Probe* probe = nullptr;
};

TEST_F(PointerTest, PressDragEveryHeldFrameRelease) {
  input().PointerDown(0, Centre());
  Frame();
  EXPECT_EQ(probe->Take(), Strings{"down"});
  input().PointerMove(Centre() + Vec2(300, 0));  // off the bill: the drag still goes to it
  Frame();
  Frame();
  EXPECT_EQ(probe->Take(), (Strings{"drag", "drag"}));
  input().PointerUp(0, Centre());
  Frame();
  EXPECT_EQ(probe->Take(), Strings{"up"});
  Frame();
  EXPECT_EQ(probe->Take(), Strings{});
  EXPECT_EQ(world.GetModule<eng::ColliderPointerEvents>()->pressed(), nullptr);
}

TEST_F(PointerTest, ATapIsDownThenUp) {
  input().PointerDown(0, Centre());
  input().PointerUp(0, Centre());
  Frame();
  Frame();
  EXPECT_EQ(probe->Take(), (Strings{"down", "up"}));
}

TEST_F(PointerTest, MissesTheUiAndOtherLayersDoNotReachTheCollider) {
  // A press beside the bill.
  input().PointerDown(0, Vec2(10, 10));
  Frame();
  input().PointerUp(0, Vec2(10, 10));
  Frame();
  EXPECT_EQ(probe->Take(), Strings{});

  // A press the UI keeps for itself.
  eng::SetPointerBlocker([](Vec2 p) { return p.y > 900; });
  input().PointerDown(0, Centre());
  Frame();
  Frame();
  input().PointerUp(0, Centre());
  Frame();
  EXPECT_EQ(probe->Take(), Strings{});
  eng::SetPointerBlocker(nullptr);

  // An object on "Ignore Raycast" in front is looked through; the closest other one is hit.
  Probe* frontProbe = nullptr;
  auto* front = Make<BoxCollider>("front", Vec3(0, 0, 3), false, &frontProbe);
  front->gameObject()->layer = eng::LayerMask::kIgnoreRaycast;
  input().PointerDown(0, Centre());
  Frame();
  EXPECT_EQ(probe->Take(), Strings{"down"});
  input().PointerUp(0, Centre());
  Frame();
  front->gameObject()->layer = 0;
  input().PointerDown(0, Centre());
  Frame();
  EXPECT_EQ(frontProbe->Take(), Strings{"down"});
  EXPECT_EQ(probe->Take(), Strings{"up"});
}

TEST_F(PointerTest, OnlyWhileTheColliderIsOn) {
  input().PointerDown(0, Centre());
  Frame();
  bill->SetEnabled(false);  // an accepted bill: the finger no longer moves it
  Frame();
  Frame();
  bill->SetEnabled(true);
  Frame();
  bill->SetEnabled(false);
  input().PointerUp(0, Centre());
  Frame();  // released while off: no release
  bill->SetEnabled(true);
  Frame();
  EXPECT_EQ(probe->Take(), (Strings{"down", "drag"}));

  // A collider switched off cannot be pressed either.
  bill->SetEnabled(false);
  input().PointerDown(0, Centre());
  Frame();
  EXPECT_EQ(probe->Take(), Strings{});
  input().PointerUp(0, Centre());
  Frame();
}

TEST_F(PointerTest, ABillDestroyedWhileHeldIsForgotten) {
  input().PointerDown(0, Centre());
  Frame();
  eng::Destroy(bill->gameObject());
  Frame();
  input().PointerUp(0, Centre());
  Frame();
  EXPECT_EQ(world.GetModule<eng::ColliderPointerEvents>()->pressed(), nullptr);
}

TEST_F(PointerTest, TheRayFollowsTheMainCameraAndTheScreenSize) {
  input().SetScreenSize(720, 1280);
  cam->transform()->SetPosition(Vec3(0, 0, 10));
  cam->transform()->SetEulerAngles(Vec3(0, 180, 0));  // looking back along -Z at the bill
  bill->transform()->SetPosition(Vec3(-2, 0, 5));     // to the camera's right now
  const Vec3 s = cam->WorldToScreenPoint(bill->transform()->position());
  EXPECT_GT(s.x, 360);
  input().PointerDown(0, Vec2(s));
  Frame();
  EXPECT_EQ(probe->Take(), Strings{"down"});
}

}  // namespace
