// The cashier hints: PanelTutoPago in the level-1 cashier scene, and TutorialVuelto's shared
// toggle over its sequences of arrival, first touch and till closing.
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

#include <string>
#include <vector>

#include "caja_test_support.h"
#include "cashier/cajonde100.h"
#include "cashier/cliente_pago.h"
#include "cashier/panel_tuto_pago.h"
#include "cashier/tutorial_vuelto.h"
#include "engine/modules.h"

namespace {

using caja_test::Caja;

bool Activo(Caja& c, const char* n) { return c.Objeto(n)->activeSelf(); }

TEST(PanelTutoPagoTest, APressBeforeTheHintShowsHidesNothingAndTheHintThenStaysUntilTheNextPress) {
  Caja c;
  c.Segundos(2.6);  // the customer is at the counter (2.5 s)
  EXPECT_FALSE(Activo(c, "ManoDinero"));
  c.Segundos(0.3);
  c.Presionar(c.BilleteCliente());  // within the first second: the hint is not shown yet
  c.Soltar();
  EXPECT_FALSE(Activo(c, "ManoDinero"));
  c.Segundos(0.8);
  EXPECT_TRUE(Activo(c, "ManoDinero"));
  EXPECT_TRUE(Activo(c, "DragTheMoney"));
  c.Segundos(2);
  EXPECT_TRUE(Activo(c, "ManoDinero"));  // stays
  c.Presionar(c.BilleteCliente());
  EXPECT_FALSE(Activo(c, "ManoDinero"));
  EXPECT_FALSE(Activo(c, "DragTheMoney"));
  c.Soltar();
}

TEST(PanelTutoPagoTest, TheChangeHintShowsTheFrameAfterTheTillClosesAndGoesWithTheChange) {
  caja_test::Registro r;
  Caja c;
  c.bandeja()->vueltoADar = 50;
  c.HastaQueElBilleteSeVea();
  c.Arrastrar(c.BilleteCliente(), c.CentroCaja());
  while (r.Cuantos("Cajonde100.todosBilletesEnCaja") == 0) c.Frame();
  EXPECT_FALSE(Activo(c, "ManoVuelto"));
  c.Frames(2);
  EXPECT_TRUE(Activo(c, "ManoVuelto"));
  EXPECT_TRUE(Activo(c, "DragTheChange"));
  c.Arrastrar(c.Cambio("Billete50"), c.CentroBandeja());
  c.Frames(2);
  EXPECT_FALSE(Activo(c, "ManoVuelto"));
  EXPECT_FALSE(Activo(c, "DragTheChange"));
}

// The two panels on their own, with the signals raised by hand and touches by the pointer.
struct Paneles : test_support::MundoDePrueba {
  eng::GameObject* uno = nullptr;
  eng::GameObject* dos = nullptr;
  TutorialVuelto* t = nullptr;
  Paneles() {
    uno = w.CreateObject("PanelUno");
    dos = w.CreateObject("PanelDos");
    uno->SetActive(false);
    dos->SetActive(false);
    t = w.CreateObject("Tutorial")->AddComponent<TutorialVuelto>();
    t->PanelUno = uno;
    t->PanelDos = dos;
    w.Step(dt);
  }
  void Toque() {
    auto& in = *w.GetModule<eng::InputState>();
    in.PointerDown(0, eng::Vec2(540, 900));
    w.Step(dt);
    in.PointerUp(0, eng::Vec2(540, 900));
    w.Step(dt);
  }
  void Segundos(double s) { w.Advance(s, dt); }
  // "PanelUno shown, PanelDos hidden, toggle on" as "1 0 1".
  std::string Estado() const {
    return std::to_string(uno->activeSelf()) + " " + std::to_string(dos->activeSelf()) + " " + std::to_string(t->prender);
  }
};

TEST(TutorialVueltoTest, ArrivalThenFirstTouchThenTillClosing) {
  Paneles p;
  ClientePago::LlegaAlMostrador.Raise();
  EXPECT_EQ(p.Estado(), "1 0 1");
  p.Toque();
  EXPECT_EQ(p.Estado(), "0 0 0");
  p.Segundos(1.05);
  EXPECT_EQ(p.Estado(), "0 1 1");
  Cajonde100::todosBilletesEnCaja.Raise();
  p.Segundos(0.9);
  EXPECT_EQ(p.Estado(), "0 1 1");
  p.Segundos(0.15);
  EXPECT_EQ(p.Estado(), "0 0 0");
}

TEST(TutorialVueltoTest, AFirstTouchBeforeTheArrivalRunsTheSharedToggleAsItStands) {
  Paneles p;
  p.Toque();
  EXPECT_EQ(p.Estado(), "1 0 1");  // PanelUno shows at once
  p.Segundos(1.05);
  EXPECT_EQ(p.Estado(), "1 0 0");  // PanelDos "hidden": it was not shown
  ClientePago::LlegaAlMostrador.Raise();
  EXPECT_EQ(p.Estado(), "1 0 1");  // PanelUno shown again
}

TEST(TutorialVueltoTest, LaterTouchesChangeNeitherPanel) {
  Paneles p;
  ClientePago::LlegaAlMostrador.Raise();
  p.Toque();
  p.Segundos(1.05);
  const std::string antes = p.Estado();
  for (int i = 0; i < 3; ++i) {
    p.Toque();
    p.Segundos(1.1);
  }
  EXPECT_EQ(p.Estado(), antes);
  EXPECT_TRUE(p.t->prender1);
  EXPECT_TRUE(p.t->prender2);
}

}  // namespace
