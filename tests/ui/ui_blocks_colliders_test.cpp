// A press on the interface is the interface's: the collider under a button hears nothing.
#include <gtest/gtest.h>

#include "engine/input_state.h"
#include "engine/modules.h"
#include "engine/world.h"
#include "platform/camera.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace {

// Taps the same spot twice, before and after a button covers it, and counts how many presses reach
// the box collider behind. The counter is shared by all three taps, so the expected totals run 1,
// 1, 2: a covered press leaves it unchanged and a press beside the button adds one.
struct Tocado : eng::Component {
  int downs = 0;
  void OnPointerDown() override { ++downs; }
};

TEST(UiBlocksColliders, PressOnTheInterfaceDoesNotReachTheColliderBelow) {
  eng::World world;
  eng::InstallEngineModules(world);
  auto* input = world.GetModule<eng::InputState>();
  input->SetScreenSize(540, 960);
  // Down and up each get their own step, so the world handles the press before the release
  // arrives.
  auto tap = [&](eng::Vec2 p) {
    input->PointerDown(0, p);
    world.Step(eng::kFixedStep);
    input->PointerUp(0, p);
    world.Step(eng::kFixedStep);
  };
  eng::GameObject* cam = world.CreateObject("Camara");
  cam->tag = "MainCamera";
  cam->AddComponent<eng::Camera>();
  eng::GameObject* box = world.CreateObject("Caja");
  box->transform()->SetLocalPosition(eng::Vec3(0, 0, 5));
  box->AddComponent<eng::BoxCollider>()->size = eng::Vec3(3, 3, 1);
  auto* hits = box->AddComponent<Tocado>();
  tap({270, 480});
  EXPECT_EQ(hits->downs, 1);

  eng::GameObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<eng::Canvas>();
  eng::GameObject* button = world.CreateObject("Encima", canvas->transform());
  // At half scale this covers 150 × 100 pixels, x 195 to 345 and y 430 to 530, so y 300 misses it.
  button->AddComponent<eng::RectTransform>()->sizeDelta = eng::Vec2(300, 200);
  button->AddComponent<eng::Image>();
  button->AddComponent<eng::Button>();
  tap({270, 480});
  EXPECT_EQ(hits->downs, 1);
  // Beside the button the collider still hears the press.
  tap({270, 300});
  EXPECT_EQ(hits->downs, 2);
}

}  // namespace
