// The hint glow: a pulse that runs until it is switched off, and the switch-off that stops
// every tween of the scene.
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

#include "cashier/brillo_cabello.h"
#include "cashier/cajonde100.h"
#include "cashier/mover_billetes.h"
#include "engine/modules.h"
#include "grooming/afeitar_maquina.h"
#include "engine/world.h"
#include "platform/render.h"
#include "platform/tween.h"

namespace {

constexpr float dt = eng::kFixedStep;

struct Brillos : test_support::MundoDePrueba {
  eng::SpriteRenderer* a = nullptr;
  eng::SpriteRenderer* b = nullptr;
  Brillos() {
    a = Brillante("A");
    b = Brillante("B");
  }
  eng::SpriteRenderer* Brillante(const char* n) {
    eng::GameObject* g = w.CreateObject(n);
    auto* s = g->AddComponent<eng::SpriteRenderer>();
    g->AddComponent<BrilloCabello>();
    return s;
  }
};

// The clipper in hand starts it on the hair; the till opening starts it on the change bills.
TEST(BrilloCabelloTest, ThePulseStartsOnEitherSignalAndNeverStopsByItself) {
  for (eng::Event<>* inicio : {&AfeitarMaquina::AfeitadoraPuesta, &Cajonde100::todosBilletesEnCaja}) {
    Brillos s;
    inicio->Raise();
    float minimo = 1, maximo = 0;
    for (int i = 0; i < 10 * 60; ++i) {
      s.w.Step(dt);
      if (i > 8 * 60) {
        minimo = std::min(minimo, s.a->color.r);
        maximo = std::max(maximo, s.a->color.r);
      }
    }
    // Still swinging between its own colour and half brightness after ten seconds.
    EXPECT_LT(minimo, 0.52f) << inicio->name();
    EXPECT_GT(maximo, 0.98f) << inicio->name();
    EXPECT_EQ(s.a->color.g, s.a->color.r);
  }
}

TEST(BrilloCabelloTest, SwitchingOffStopsEveryTweenAndLeavesEveryGlowWhite) {
  Brillos s;
  eng::GameObject* otro = s.w.CreateObject("Herramienta");
  eng::Tween::MoveLocalX(otro, 5.0f, 2.0f);
  Cajonde100::todosBilletesEnCaja.Raise();
  s.w.Advance(0.5, dt);
  ASSERT_LT(s.a->color.r, 0.9f);
  const float x = otro->transform()->localPosition().x;
  MoverBilletes::onApagarBrillo.Raise();
  EXPECT_EQ(s.a->color, eng::Color::White());
  EXPECT_EQ(s.b->color, eng::Color::White());
  s.w.Advance(1.0, dt);
  EXPECT_EQ(s.a->color, eng::Color::White());
  EXPECT_EQ(s.b->color, eng::Color::White());
  EXPECT_EQ(otro->transform()->localPosition().x, x);  // the tool's move stopped too
  EXPECT_EQ(eng::Tween::RunningCount(), 0);
}

}  // namespace
