// Making change in the level-1 cashier scene, by the finger: the customer's 100 into the till,
// then change bills onto the tray; the change due is 30.
#include <gtest/gtest.h>

#include "cashier/canas_vuelto.h"
#include "cashier/mover_billetes.h"
#include "cashier/cliente_pago.h"
#include "caja_test_support.h"
#include "platform/tween.h"

namespace {

using caja_test::Caja;
using caja_test::ColliderEncendido;
using caja_test::Registro;

std::string TextoDelContador(Caja& c) { return c.Primero<CanasVuelto>()->texto->text; }

TEST(CambioTest, TwentyThenTenCompletesAndTheCounterShowsThirtyTenZero) {
  Registro r;
  Caja c;
  c.HastaAbrirLaCaja();
  EXPECT_EQ(TextoDelContador(c), "$ 30");
  c.Arrastrar(c.Cambio("Billete20_1"), c.CentroBandeja());
  c.Segundos(0.6);  // lands after half a second
  EXPECT_EQ(TextoDelContador(c), "$ 10");
  c.Arrastrar(c.Cambio("Billete10_1"), c.CentroBandeja());
  c.Segundos(0.6);
  EXPECT_EQ(TextoDelContador(c), "$ 0");
  EXPECT_EQ(r.Argumentos("Vuelto.actualizarTexto"), (std::vector<int>{30, 10, 0}));
  EXPECT_EQ(r.Argumentos("BilleteVuelto.SumarValor"), (std::vector<int>{20, 10}));
  EXPECT_EQ(c.bandeja()->vuelto, 30);
  EXPECT_EQ(r.Cuantos("Vuelto.terminoVuelto"), 1u);
  EXPECT_FALSE(ColliderEncendido(c.Objeto("Bandeja")));  // the tray takes nothing more
}

TEST(CambioTest, AFiftyWhenThirtyIsDueIsRefusedAndStaysDraggable) {
  Registro r;
  Caja c;
  c.HastaAbrirLaCaja();
  eng::GameObject* cincuenta = c.Cambio("Billete50");
  const eng::Vec3 casa = cincuenta->transform()->localPosition();
  c.Presionar(cincuenta);
  c.LlevarA(cincuenta, c.CentroBandeja());
  EXPECT_TRUE(cincuenta->GetComponent<BilleteVuelto>()->_checkTween);  // the red shake runs
  c.Soltar();
  c.Segundos(0.5);
  EXPECT_EQ(c.bandeja()->vuelto, 0);
  EXPECT_EQ(r.Cuantos("BilleteVuelto.SumarValor"), 0u);
  EXPECT_TRUE(cincuenta->activeInHierarchy());
  EXPECT_TRUE(ColliderEncendido(cincuenta));
  EXPECT_LT(glm::length(cincuenta->transform()->localPosition() - casa), 1e-4f);  // back in its place
  EXPECT_FALSE(cincuenta->GetComponent<BilleteVuelto>()->_checkTween);
  // Still the finger's: it lifts again.
  c.Presionar(cincuenta);
  EXPECT_GT(cincuenta->transform()->position().y, 0.84f);
  c.Soltar();
}

TEST(CambioTest, WithFiftyDueASingleFiftyCompletesAtOnceWithoutFlight) {
  Registro r;
  Caja c;
  c.bandeja()->vueltoADar = 50;  // before the scene's first frame: every bill copies it
  c.HastaAbrirLaCaja();
  eng::GameObject* cincuenta = c.Cambio("Billete50");
  c.Presionar(cincuenta);
  c.LlevarA(cincuenta, c.CentroBandeja());
  EXPECT_FALSE(cincuenta->activeInHierarchy());  // gone at once, counted at once
  EXPECT_EQ(c.bandeja()->vuelto, 50);
  c.Soltar();
  EXPECT_EQ(r.Cuantos("Vuelto.terminoVuelto"), 1u);
  EXPECT_EQ(r.Cuantos("BilleteVuelto.FueAlVuelto50"), 1u);
  EXPECT_EQ(r.Cuantos("BilleteVuelto.onBilleteAnimandose"), 0u);
  EXPECT_TRUE(c.Objeto("Foto50")->GetComponent<eng::SpriteRenderer>()->enabled());
}

TEST(CambioTest, ThreeTensFitExactlyAndStackAlongMinusZ) {
  Registro r;
  Caja c;
  c.HastaAbrirLaCaja();
  const char* diez[] = {"Billete10_1", "Billete10_2", "Billete10_3"};
  for (const char* n : diez) {
    c.Arrastrar(c.Cambio(n), c.CentroBandeja());
    c.Segundos(0.6);
  }
  const float z[] = {0.156f, 0.106f, 0.056f};
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* b = c.Cambio(diez[i]);
    EXPECT_TRUE(b->GetComponent<BilleteVuelto>()->_billeteEntregado) << diez[i];
    EXPECT_NEAR(b->transform()->localPosition().z, z[i], 1e-4f) << diez[i];
    EXPECT_NEAR(b->transform()->localPosition().x, 0.253f, 1e-4f) << diez[i];
  }
  EXPECT_NEAR(VariablesEstaticas::Offset, 0.15f, 1e-5f);
  EXPECT_EQ(c.bandeja()->vuelto, 30);  // the last one fitted exactly
  EXPECT_EQ(r.Cuantos("Vuelto.terminoVuelto"), 1u);
  EXPECT_EQ(r.Argumentos("Vuelto.actualizarTexto"), (std::vector<int>{30, 20, 10, 0}));
}

TEST(CambioTest, WithTwoPaidBillsTheTillOpensASecondAfterTheSecond) {
  Registro r;
  Caja c;
  // A second bill of the customer's, beside the first.
  eng::GameObject* primero = c.BilleteCliente();
  eng::GameObject* segundo = c.w.CreateObject("Billete20Cliente", primero->transform()->parent());
  segundo->layer = 15;
  segundo->transform()->SetLocalPosition(primero->transform()->localPosition() + eng::Vec3(0.2f, 0, 0));
  segundo->AddComponent<eng::BoxCollider>()->size = eng::Vec3(0.14f, 0.01f, 0.065f);
  segundo->AddComponent<Billete>();
  segundo->AddComponent<MoverBilletes>()->altura = 0.03f;
  c.Primero<Cajonde100>()->billetesPagados = 2;

  c.HastaQueElBilleteSeVea();
  c.Arrastrar(primero, c.CentroCaja());
  c.Segundos(1.5);
  EXPECT_EQ(r.Cuantos("Cajonde100.todosBilletesEnCaja"), 0u);
  EXPECT_FALSE(ColliderEncendido(c.Cambio("Billete10_1")));
  c.Arrastrar(segundo, c.CentroCaja());
  const double entro = c.w.time();
  c.Segundos(1.1);
  ASSERT_EQ(r.Cuantos("Cajonde100.todosBilletesEnCaja"), 1u);
  EXPECT_NEAR(r.De("Cajonde100.todosBilletesEnCaja")[0].t - entro, 1.0, 0.1);
  EXPECT_TRUE(ColliderEncendido(c.Cambio("Billete10_1")));
  EXPECT_TRUE(ColliderEncendido(c.Objeto("Bandeja")));
  EXPECT_FALSE(c.Objeto("CajonDummy")->activeInHierarchy());
  EXPECT_FALSE(c.Objeto("VolumenCaja")->activeInHierarchy());  // the till counts no more
}

TEST(CambioTest, TheRefusalShakeDoesNotRestartWhileItRunsAndShakesAgainAfter) {
  Caja c;
  c.HastaAbrirLaCaja();
  eng::GameObject* cincuenta = c.Cambio("Billete50");
  auto* bv = cincuenta->GetComponent<BilleteVuelto>();
  auto* dibujo = c.w.Find("Billete50", true)->transform()->Find("Dibujo")->gameObject()->GetComponent<eng::SpriteRenderer>();
  const eng::Vec3 fuera = c.CentroBandeja() + eng::Vec3(0, 0, 0.3f);
  c.Presionar(cincuenta);
  c.LlevarA(cincuenta, c.CentroBandeja(), 1);
  c.Frame();
  ASSERT_TRUE(bv->_checkTween);
  const double empezo = c.w.time();
  // Out and back in at 0.2 s: no second shake.
  while (c.w.time() < empezo + 0.2) c.LlevarA(cincuenta, fuera, 1);
  c.LlevarA(cincuenta, c.CentroBandeja(), 2);
  while (c.w.time() < empezo + 0.42) c.Frame();
  EXPECT_FALSE(bv->_checkTween);  // the first shake ended on time ...
  EXPECT_EQ(dibujo->color, eng::Color::White());  // ... and nothing tints it now
  // Out and in again after it ended: it shakes again.
  c.LlevarA(cincuenta, fuera, 2);
  c.LlevarA(cincuenta, c.CentroBandeja(), 2);
  EXPECT_TRUE(bv->_checkTween);
  c.Soltar();
}

TEST(CambioTest, TerminoVueltoIsRaisedOncePerScene) {
  Registro r;
  Caja c;
  c.bandeja()->vueltoADar = 50;
  c.HastaAbrirLaCaja();
  c.Arrastrar(c.Cambio("Billete50"), c.CentroBandeja());
  c.Segundos(5);
  EXPECT_EQ(r.Cuantos("Vuelto.terminoVuelto"), 1u);
  EXPECT_EQ(r.Cuantos("ClientePago.SeVadelMostrador"), 1u);
}

TEST(CambioTest, AnAuthoredStartingAmountEqualToTheDueCompletesOnTheFirstFrame) {
  Registro r;
  Caja c;
  c.bandeja()->vuelto = 30;
  c.Frame();
  EXPECT_EQ(r.Cuantos("Vuelto.terminoVuelto"), 1u);
  EXPECT_EQ(r.Argumentos("Vuelto.actualizarTexto"), (std::vector<int>{30, 0}));
}

// Bills of 10 and 20 are counted only when they land: a second bill dropped during that half
// second is measured against everything already taken, in flight included, so the change given
// never passes the change due.
TEST(CambioTest, ABillDroppedWhileAnotherFliesIsMeasuredWithTheOneInFlight) {
  Registro r;
  Caja c;
  c.HastaAbrirLaCaja();
  c.Arrastrar(c.Cambio("Billete20_1"), c.CentroBandeja());
  ASSERT_TRUE(c.Cambio("Billete20_1")->GetComponent<BilleteVuelto>()->_billeteEntregado);
  EXPECT_EQ(c.bandeja()->vuelto, 0);  // still flying
  // 20 + 20 would pass 30: refused although the first 20 is not counted yet.
  c.Arrastrar(c.Cambio("Billete20_2"), c.CentroBandeja());
  EXPECT_FALSE(c.Cambio("Billete20_2")->GetComponent<BilleteVuelto>()->_billeteEntregado);
  EXPECT_TRUE(c.Cambio("Billete20_2")->GetComponent<BilleteVuelto>()->_checkTween);
  // 20 + 10 makes 30: taken, also while the 20 flies.
  c.Arrastrar(c.Cambio("Billete10_1"), c.CentroBandeja());
  EXPECT_TRUE(c.Cambio("Billete10_1")->GetComponent<BilleteVuelto>()->_billeteEntregado);
  EXPECT_LT(c.w.time() - r.De("BilleteVuelto.onBilleteAnimandose")[0].t, 0.5);  // all within one flight
  c.Segundos(1);
  EXPECT_EQ(c.bandeja()->vuelto, 30);
  EXPECT_EQ(c.bandeja()->vueltoEnCamino(), 0);
  EXPECT_EQ(r.Cuantos("Vuelto.terminoVuelto"), 1u);
  EXPECT_EQ(r.Argumentos("BilleteVuelto.SumarValor"), (std::vector<int>{20, 10}));
}

// The last bill lands during the tweens of one frame; the tray closes in the Update of the
// next, after that frame's trigger contacts. A bill arriving in between must not be taken.
TEST(CambioTest, NoBillSlipsInBetweenTheLastLandingAndTheTrayClosing) {
  Registro r;
  Caja c;
  c.HastaAbrirLaCaja();
  c.Arrastrar(c.Cambio("Billete20_1"), c.CentroBandeja());
  c.Segundos(0.6);
  c.Arrastrar(c.Cambio("Billete10_1"), c.CentroBandeja());
  // A third bill held just off the tray until the 10 lands.
  eng::GameObject* otro = c.Cambio("Billete10_2");
  c.Presionar(otro);
  c.LlevarA(otro, c.CentroBandeja() + eng::Vec3(0, 0, 0.3f));
  while (c.bandeja()->vuelto != 30) c.LlevarA(otro, c.CentroBandeja() + eng::Vec3(0, 0, 0.3f), 1);
  ASSERT_FALSE(c.bandeja()->_terminoVuelto);
  c.LlevarA(otro, c.CentroBandeja(), 1);
  EXPECT_FALSE(otro->GetComponent<BilleteVuelto>()->_billeteEntregado);
  c.Soltar();
  c.Segundos(1);
  EXPECT_EQ(c.bandeja()->vuelto, 30);
  EXPECT_EQ(r.Argumentos("BilleteVuelto.SumarValor"), (std::vector<int>{20, 10}));
}

TEST(CambioTest, ABillOfAnotherValueIsNeverTakenAndDoesNotShake) {
  Caja c;
  c.HastaAbrirLaCaja();
  auto* bv = c.Cambio("Billete10_1")->GetComponent<BilleteVuelto>();
  bv->valor = 5;
  c.Presionar(bv->gameObject());
  c.LlevarA(bv->gameObject(), c.CentroBandeja());
  EXPECT_FALSE(bv->_billeteEntregado);
  EXPECT_FALSE(bv->_checkTween);
  c.Soltar();
  EXPECT_EQ(c.bandeja()->vuelto, 0);
}

// Every change bill that would give too much is refused the same way, the 50 included: it shakes
// red, the refusal is heard as an event with its value, and it stays the finger's.
TEST(CambioTest, EveryBillThatGivesTooMuchIsRefusedTheSameWay) {
  struct Caso {
    const char* billete;
    int yaDado;  // what is on the tray before it
  };
  for (const Caso& caso : {Caso{"Billete10_1", 30}, Caso{"Billete20_1", 20}, Caso{"Billete50", 0}}) {
    SCOPED_TRACE(caso.billete);
    Registro r;
    Caja c;
    c.HastaAbrirLaCaja();
    c.bandeja()->vuelto = caso.yaDado;
    c.bandeja()->vueltoADar = 30 + (caso.yaDado == 30 ? 5 : 0);  // 10 more would pass it
    c.bandeja()->vueltoEnCaja.Raise(c.bandeja()->vuelto, c.bandeja()->vueltoADar);
    eng::GameObject* g = c.Cambio(caso.billete);
    auto* bv = g->GetComponent<BilleteVuelto>();
    c.Presionar(g);
    c.LlevarA(g, c.CentroBandeja());
    EXPECT_TRUE(bv->_checkTween) << "the red shake runs";
    EXPECT_EQ(r.Argumentos("BilleteVuelto.Rechazado"), std::vector<int>{bv->valor});
    c.Soltar();
    c.Segundos(0.5);
    EXPECT_FALSE(bv->_billeteEntregado);
    EXPECT_TRUE(ColliderEncendido(g)) << "still the finger's";
    EXPECT_EQ(r.Cuantos("BilleteVuelto.SumarValor"), 0u);
  }
}

// The customer's bill dropped over the till's drawn opening, off its centre, goes in.
TEST(CambioTest, TheTillTakesTheCustomersBillAnywhereOverItsOpening) {
  for (const eng::Vec3 desvio : {eng::Vec3(0.2f, 0, 0.1f), eng::Vec3(-0.2f, 0, -0.12f), eng::Vec3(0, 0, 0.14f)}) {
    Caja c;
    c.HastaQueElBilleteSeVea();
    eng::GameObject* b = c.BilleteCliente();
    c.Presionar(b);
    c.LlevarA(b, c.CentroCaja() + desvio);
    const eng::Vec3 p = b->transform()->position();
    c.Soltar();
    EXPECT_TRUE(b->GetComponent<Billete>()->_entroAlaCaja) << desvio.x << ", " << desvio.z << " at " << p.x << ", " << p.y << ", " << p.z;
  }
}

}  // namespace
