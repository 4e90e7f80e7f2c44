// A virtual camera turns its own object toward what it aims at: a target among its own children
// would turn with it, and the view would swing back and forth every frame.
#include <gtest/gtest.h>

#include <string>

#include "platform/camera.h"
#include "state/escenas.h"
#include "tests/cashier/caja_test_support.h"

namespace {

bool DentroDe(const eng::GameObject* objeto, const eng::Transform* raiz) {
  for (const eng::Transform* t = objeto->transform(); t; t = t->parent())
    if (t == raiz) return true;
  return false;
}

class ApuntarCamaras : public ::testing::TestWithParam<int> {};

TEST_P(ApuntarCamaras, NoCameraAimsAtOrFollowsItsOwnChild) {
  caja_test::Escena escena(GetParam());
  for (eng::GameObject* g : escena.w.AllObjects(true)) {
    auto* v = g->GetComponent<eng::VirtualCamera>();
    if (!v) continue;
    if (v->lookAt) {
      EXPECT_FALSE(DentroDe(v->lookAt.get(), g->transform())) << g->name << " aims at its own child";
    }
    if (v->follow) {
      EXPECT_FALSE(DentroDe(v->follow.get(), g->transform())) << g->name << " follows its own child";
    }
  }
}

// The hub, the upgrade scene, a level's three scenes, the chest room and a VIP intro.
INSTANTIATE_TEST_SUITE_P(Escenas, ApuntarCamaras,
                         ::testing::Values(escenas::kHub, escenas::kMejoraBarberia, escenas::kPrimeraIntro,
                                           escenas::kPrimeraIntro + 1, escenas::kPrimeraIntro + 2,
                                           escenas::kSalaDeCofres, escenas::kPrimeraVip),
                         [](const ::testing::TestParamInfo<int>& i) { return "Escena" + std::to_string(i.param); });

}  // namespace
