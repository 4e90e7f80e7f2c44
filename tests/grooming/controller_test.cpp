// The grooming controller: the barbershop around the customer, and the cream count it passes
// on when the clipper is put in hand.
#include <gtest/gtest.h>

#include "grooming/controller.h"
#include "grooming_test_support.h"
#include "services/ads_manager.h"

namespace {

using aseo_test::Mundo;
using aseo_test::Oyente;

class ControllerTest : public ::testing::Test {
 protected:
  // The shared instance outlives a single test, so it is cleared on both sides: no test inherits
  // an ads manager or leaves one behind.
  void SetUp() override { eng::SharedInstance<AdsManager>::Reset(); }
  void TearDown() override { eng::SharedInstance<AdsManager>::Reset(); }
  // Call this before adding the controller, which looks for the template as it starts. The flag is
  // captured by value because the resolver is still used after this function returns.
  void ConAdsManager(bool conPlantilla) {
    m.w.SetTemplateResolver([conPlantilla](std::string_view path) -> eng::TemplateRef {
      if (conPlantilla && path == "Levels/BarberiaModular") return std::make_shared<test_support::PlantillaVacia>("Levels/BarberiaModular", "BarberiaModular");
      return nullptr;
    });
    m.w.CreateObject("AdsManager")->AddComponent<AdsManager>();
  }
  Mundo m;
};

TEST_F(ControllerTest, SpawnsTheModularBarbershopWhereTheCustomerSits) {
  ConAdsManager(true);
  m.w.CreateObject("Controller")->AddComponent<Controller>();
  m.Frame();
  eng::GameObject* b = m.w.Find("BarberiaModular", false);
  ASSERT_NE(b, nullptr);
  const eng::Vec3 p = b->transform()->position();
  EXPECT_FLOAT_EQ(p.x, 2.887f);
  EXPECT_FLOAT_EQ(p.y, 0.718f);
  EXPECT_FLOAT_EQ(p.z, 0.691f);
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(b->transform()->rotation(), eng::Quat(1, 0, 0, 0))), 1.0f, 1e-6f);
}

TEST_F(ControllerTest, WithoutTheTemplateTheSceneGoesOnWithoutTheBarbershop) {
  ConAdsManager(false);
  auto* c = m.w.CreateObject("Controller")->AddComponent<Controller>();
  m.Frame();
  // Inactive objects are searched too, so a hidden barbershop would also fail the test.
  EXPECT_EQ(m.w.Find("BarberiaModular", true), nullptr);
  EXPECT_TRUE(c->isActiveAndEnabled());
}

TEST_F(ControllerTest, PassesTheLastCreamCountOnWhenTheClipperIsPutInHand) {
  auto* c = m.w.CreateObject("Controller")->AddComponent<Controller>();
  m.Frame();
  Oyente<int> pasados(Controller::PasarPelos);
  // The count is only stored here. It is passed on when the clipper's event is raised, so the
  // listener hears 42 exactly once.
  c->PelosBlancos(42);
  AfeitarMaquina::AfeitadoraPuesta.Raise();
  ASSERT_EQ(pasados.veces(), 1u);
  EXPECT_EQ(std::get<0>(pasados.oidos[0]), 42);
}

}  // namespace
