// Money coming in: the level payout of the cashier scene, the customer reward cycle in the
// hub (both front-ends), idle income and the money display, and the upgrades button.
#include <gtest/gtest.h>

#include <limits>

#include "cashier/senales.h"
#include "economy/claim_directo.h"
#include "economy/customer_claim.h"
#include "economy/dinero_menu.h"
#include "economy/pago_nivel.h"
#include "economy/plata.h"
#include "economy/textos_nivel.h"
#include "economia_test_support.h"
#include "state/escenas.h"
#include "state/variables_estaticas.h"

namespace {

using economia_test::Escena;
constexpr int kMax = std::numeric_limits<int>::max();

// ---- Money

TEST(Plata, SumsSaturateAndPaymentsStopAtZero) {
  // The hub is loaded here for its store; the money functions are called directly.
  Escena e(escenas::kHub, {});
  struct Caso {
    int antes;
    int64_t cambio;
    int despues;
  };
  // The sums are wider than int: kMax - 5 plus 100 would overflow and must stop at kMax, and
  // paying 80 out of 50 leaves 0, not -30.
  for (const Caso& c : {Caso{10, 5, 15}, Caso{kMax - 5, 100, kMax}, Caso{kMax, kMax, kMax}, Caso{50, -80, 0}}) {
    SCOPED_TRACE(c.antes);
    e.Set("dineroBarberShop12", c.antes);
    // A negative change is a payment and goes to Pagar as a positive amount; the rest goes to
    // Sumar. Both return the new balance, which must match what was stored.
    EXPECT_EQ(c.cambio < 0 ? plata::Pagar("dineroBarberShop12", static_cast<int>(-c.cambio))
                           : plata::Sumar("dineroBarberShop12", c.cambio),
              c.despues);
    EXPECT_EQ(e.Int("dineroBarberShop12"), c.despues);
  }
}

// ---- Level payout

TEST(TweenDinerofFinal, PaysTheBaseAndThreePercentPerBarbershopLevelInSinglePrecision) {
  struct Caso {
    float base;
    int nivel;
    int antes;
    int despues;
  };
  // The bonus is 3 percent times the stored level plus one: 120 at level 0 gives 123.6, paid as
  // 124, and 150 at level 2 gives 163.5, paid as 164. Above 2^24 a float holds just even integers,
  // so 16777216 + 103 = 16777319 lands on 16777320.
  for (const Caso& c : {Caso{100, 0, 0, 103}, Caso{120, 0, 0, 124}, Caso{150, 2, 0, 164}, Caso{100, 1, 0, 106},
                        Caso{100, 20, 0, 163}, Caso{100, 0, 16777216, 16777320},  // the float grid
                        Caso{100, 0, kMax - 50, kMax}}) {                         // no wrap to a debt
    SCOPED_TRACE(testing::Message() << c.base << " at level " << c.nivel << " on " << c.antes);
    EXPECT_EQ(pago::DineroTrasPago(c.antes, c.base, pago::Bonus(c.base, c.nivel)), c.despues);
  }
}

TEST(TweenDinerofFinal, TheCashierSceneCreditsOnceAtStartAndCountsUpWhenTheCustomerLeaves) {
  // Level 1's price from the level table is the base payment: 70 at level 2 gives 6 more.
  Escena e(5, {{"dineroBarberShop12", 40}, {"nivelUpGrade12", 2}});
  e.Frame();
  // 9 percent of 70 is 6.3, credited as 6; together with the 40 already stored that makes 116.
  EXPECT_EQ(e.Int("dineroBarberShop12"), 40 + 70 + 6);
  auto* pago = e.Primero<TweenDinerofFinal>();
  EXPECT_EQ(pago->cantidadAnterior, 40);
  EXPECT_EQ(pago->cantidadAdicional, 6);
  EXPECT_EQ(pago->cantidadActual, 116);
  // The payout happened in the first frame; two more seconds with the customer still at the
  // counter must not repeat it.
  e.Segundos(2);
  EXPECT_EQ(e.Int("dineroBarberShop12"), 116) << "paid once";
  // The money is already stored by now. This signal just starts the display, which counts up to
  // the 76 earned, not to the balance of 116.
  senales::ClientePago::SeVadelMostrador.Raise();
  e.Segundos(0.6 + 0.6);  // half the count-up
  // The text starts with "+ ", so two characters are dropped before the number is parsed. Any
  // value strictly between 0 and 76 is accepted, since the exact one depends on the frame.
  const int aMitad = std::stoi(pago->textoDinero->text.substr(2));
  EXPECT_GT(aMitad, 0);
  EXPECT_LT(aMitad, 76);
  e.Segundos(0.6 + 0.25);  // counted, and popped to its scale
  EXPECT_EQ(pago->textoDinero->text, "+ 76");
  EXPECT_EQ(e.Primero<TweenTextoDineroAdicional>()->textoDinero->text, "+ 6");
  // The finished amount is green first and back to white 0.3 seconds later.
  EXPECT_EQ(pago->textoDinero->color, eng::Color(0, 1, 0, 1));
  e.Segundos(0.3);
  EXPECT_EQ(pago->textoDinero->color, eng::Color(1, 1, 1, 1));
}

// ---- The customer cycle in the hub (panel front-end)

struct Hub : Escena {
  // The first frame runs in the body, after the member eventos is constructed, so the hub has
  // updated once before a test looks at it.
  explicit Hub(std::vector<std::pair<std::string, int>> prefs) : Escena(escenas::kHub, std::move(prefs)) { Frame(); }
  CustomerUIController* barra() { return Primero<CustomerUIController>(); }
  // Presses milestone i and claims its panel, plain (after the 3 s the plain claim waits) or tripled.
  void Reclamar(int i, bool triple) {
    // Milestones are counted from 0 in the tests but from 1 in the object names: i = 0 presses
    // "Hito1" and claims in "PanelHito1".
    Click("Hito" + std::to_string(i + 1));
    Segundos(0.3);
    if (triple) {
      ClickEn(i, "Triple");
      Frames(2);
    } else {
      // 3.3 seconds clears the 3 second wait of the plain claim with a margin; the tripled claim
      // needs no such wait, just frames for the video to finish.
      Segundos(3.3);
      ClickEn(i, "Cobrar");
    }
    Frame();
  }
  // The panels use the same button names, so the search stays inside the panel of milestone i
  // instead of looking through the whole scene.
  void ClickEn(int i, const std::string& boton) {
    eng::GameObject* panel = Objeto("PanelHito" + std::to_string(i + 1));
    for (auto* b : panel->GetComponentsInChildren<eng::Button>())
      if (b->gameObject()->name == boton) b->Click();
  }
  std::string MontoDelPanel(int i) { return Objeto("PanelHito" + std::to_string(i + 1))->transform()->Find("Monto")->gameObject()->GetComponent<eng::Text>()->text; }
  caja_test::Registro eventos;
};

// Twelve customers reach all three milestones at once. The first two claims add 200 + 300 and
// leave the count of claims at 2; the third adds 400 and closes the cycle.
TEST(CustomerCycle, AFreshCyclePays200300400AndThenRaisesEachBy100) {
  Hub h({{"cantidadDeClientes", 12}});
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(h.Activo("Hito" + std::to_string(i + 1)));
    EXPECT_EQ(h.MontoDelPanel(i), "$ " + std::to_string(200 + 100 * i));
  }
  h.Reclamar(0, false);
  h.Reclamar(1, false);
  EXPECT_EQ(h.Int("dineroBarberShop12"), 500);
  EXPECT_EQ(h.Int("recompensaBarberShop4"), 2);
  h.Reclamar(2, false);
  EXPECT_EQ(h.Int("dineroBarberShop12"), 900) << "the third claim pays what its panel shows";
  // The second argument is what Int gives for a key that was never stored. It is the starting
  // reward, so a raise that was not saved would read 200 here and fail.
  EXPECT_EQ(h.Int("reompensa1", 200), 300);
  EXPECT_EQ(h.Int("reompensa2", 300), 400);
  EXPECT_EQ(h.Int("reompensa3", 400), 500);
  // Closing the cycle puts the customers, the three claim marks and the count of claims back to 0,
  // and sets the wait going.
  for (const char* k : {"cantidadDeClientes", "recompensaBarberShop1", "recompensaBarberShop2",
                        "recompensaBarberShop3", "recompensaBarberShop4"})
    EXPECT_EQ(h.Int(k), 0) << k;
  EXPECT_EQ(h.Int("esperando"), 1);
  EXPECT_EQ(h.eventos.Cuantos("CustomerUIController.OnTodasRecompensasCobradas"), 1u);
  EXPECT_EQ(h.eventos.Cuantos("CustomerClaimController.OnRecompensaCobrada"), 3u);
  EXPECT_FALSE(h.Activo("BarraClientes"));
  EXPECT_TRUE(h.Activo("EsperaClientes"));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(h.Activo("PanelHito" + std::to_string(i + 1)));
}

TEST(CustomerCycle, MilestonesMayBeClaimedInAnyOrderTripledAfterAVideo) {
  // The first reward is stored as 250 and the other two keys are absent, so those milestones pay
  // their starting 300 and 400.
  Hub h({{"cantidadDeClientes", 13}, {"reompensa1", 250}});
  h.Reclamar(2, true);
  h.Reclamar(0, true);
  // Two claims do not close the cycle, even though the last milestone was one of them: the number
  // of claims decides, not which was taken.
  EXPECT_EQ(h.Int("esperando"), 0);
  h.Reclamar(1, true);
  // 400 + 250 + 300 = 950, tripled to 2850. The raise afterwards works on the plain 250, giving
  // 350, not on the tripled sum.
  EXPECT_EQ(h.Int("dineroBarberShop12"), 3 * (400 + 250 + 300));
  EXPECT_EQ(h.Int("esperando"), 1);
  EXPECT_EQ(h.Int("reompensa1"), 350);
}

// A skipped video must not use up the reward: the panel stays open and the plain claim still pays
// its 200.
TEST(CustomerCycle, AVideoNotWatchedCreditsNothingAndLeavesThePanelOpen) {
  Hub h({{"cantidadDeClientes", 4}});
  h.Videos({"skipped"});
  h.Reclamar(0, true);
  EXPECT_EQ(h.Int("dineroBarberShop12"), 0);
  EXPECT_TRUE(h.Activo("PanelHito1"));
  h.Segundos(3.3);
  h.ClickEn(0, "Cobrar");
  EXPECT_EQ(h.Int("dineroBarberShop12"), 200);
}

TEST(CustomerCycle, AClaimWithNoPanelOpenedDoesNothing) {
  // The ids that stand for a milestone are 0 to 2; these lie just outside on both sides and far
  // outside.
  for (int id : {-1, 3, 99}) {
    SCOPED_TRACE(id);
    Hub h({{"cantidadDeClientes", 12}, {"idActual", id}});
    auto* panel = h.Primero<CustomerClaimController>();
    panel->Cobrar();
    // The video is set to succeed, so the missing credit comes from the id and not from an
    // unwatched video.
    h.Videos({"success"});
    panel->CobrarMultiplicado();
    h.Frames(3);
    EXPECT_EQ(h.Int("dineroBarberShop12"), 0);
    EXPECT_EQ(h.eventos.Cuantos("CustomerClaimController.OnRecompensaCobrada"), 0u);
  }
}

TEST(CustomerCycle, TheBarFillsATwelfthPerCustomerAndStopsAtFull) {
  struct Caso {
    int clientes;
    float relleno;
    bool lleno;
  };
  // The fill is customers divided by 12, so 11 gives 0.9166667, and 20 is held at 1. The full look
  // starts at exactly 12.
  for (const Caso& c : {Caso{0, 0, false}, Caso{11, 0.9166667f, false}, Caso{12, 1, true}, Caso{20, 1, true}}) {
    SCOPED_TRACE(c.clientes);
    Hub h({{"cantidadDeClientes", c.clientes}});
    h.Frame();
    EXPECT_FLOAT_EQ(h.barra()->relleno->fillAmount(), c.relleno);
    EXPECT_EQ(h.barra()->claqueOn->enabled(), c.lleno);
    EXPECT_EQ(h.barra()->claqueOff->enabled(), !c.lleno);
  }
}

TEST(CustomerCycle, TheEndOfTheWaitBringsTheBarBackAndKeepsClaimsOfTheNewCycle) {
  // Counted on during the wait: the first milestone came back and was claimed.
  Hub h({{"esperando", 1}, {"cantidadDeClientes", 5}});
  EXPECT_FALSE(h.Activo("BarraClientes"));
  EXPECT_TRUE(h.Activo("EsperaClientes"));
  EXPECT_TRUE(h.Activo("Hito1"));
  h.Reclamar(0, false);
  // The end of the wait clears the customers but not the claims. Closing a cycle does clear them,
  // so a milestone claimed during the wait would otherwise be payable twice.
  h.barra()->TerminoLaEspera(true);
  h.Frame();
  EXPECT_TRUE(h.Activo("BarraClientes"));
  EXPECT_FALSE(h.Activo("EsperaClientes"));
  EXPECT_EQ(h.Int("esperando"), 0);
  EXPECT_EQ(h.Int("cantidadDeClientes"), 0);
  EXPECT_EQ(h.Int("recompensaBarberShop1"), 4);
  EXPECT_EQ(h.Int("recompensaBarberShop4"), 1);
}

// ---- The direct front-end

TEST(BotonClaimPlata, CreditsAtOnceAndCompletesTheCycleWithoutAWait) {
  Hub h({{"cantidadDeClientes", 12}});
  // This component is added to an object of its own and called directly, so no panel takes part in
  // the claims.
  auto* directo = h.w.CreateObject("Directo")->AddComponent<BotonClaimPlata>();
  // The milestone's button piece, wired before it is created, as a scene would have it.
  eng::GameObject* g = h.w.CreateObject("Icono", nullptr, true);
  auto* icono = g->AddComponent<BotonClaim2>();
  icono->textoEncendido = h.w.CreateObject("Encendido")->AddComponent<eng::Text>();
  icono->textoApagado = h.w.CreateObject("Apagado")->AddComponent<eng::Text>();
  icono->textoApagado->SetEnabled(false);
  // Building is finished only after the text fields are set, so the component starts with them in
  // place.
  h.w.FinishBuilding(g);
  h.Frame();
  EXPECT_EQ(icono->textoEncendido->text, "300");
  // The claims are made out of order: 300, then 400, then 200, for 900 in all. The icon belongs to
  // the second milestone, so it changes with this first call.
  directo->ReclamarDinero8();
  EXPECT_EQ(directo->recompensa, 300);
  EXPECT_TRUE(icono->textoApagado->enabled()) << "the claimed look";
  directo->ReclamarDinero12();
  directo->ReclmarDinero4();
  EXPECT_EQ(h.Int("dineroBarberShop12"), 900);
  EXPECT_EQ(h.Int("reompensa1", 200), 300);
  EXPECT_EQ(h.Int("cantidadDeClientes"), 0);
  // The cycle is closed as with the panels, rewards raised and customers at 0, but neither the
  // wait nor the event for a completed cycle follows.
  EXPECT_EQ(h.Int("esperando"), 0);
  EXPECT_EQ(h.eventos.Cuantos("CustomerUIController.OnTodasRecompensasCobradas"), 0u);
}

// ---- Idle income and the money display

TEST(DineroMenu, TheHubPaysTheBarbersEveryFiveSecondsAndShowsTheRate) {
  {
  Hub h({{"barberosGenerados12", 3}, {"dineroBarberShop12", 7}});
  EXPECT_EQ(h.Texto("DineroMonto"), "7");
  // Three barbers earn 6 per second, paid in lumps: 6 * 5 = 30 after each five seconds, so 7
  // becomes 37 and then 67.
  EXPECT_EQ(h.Texto("Ganancias"), "$ 6 /per second");
  h.Segundos(4.9);
  EXPECT_EQ(h.Int("dineroBarberShop12"), 7);
  h.Segundos(0.2);
  EXPECT_EQ(h.Int("dineroBarberShop12"), 37);
  EXPECT_EQ(h.Texto("DineroMonto"), "37");
  h.Segundos(5);
  EXPECT_EQ(h.Int("dineroBarberShop12"), 67);
  }
  Hub sin({{"dineroBarberShop12", 7}});
  // Eleven seconds cover two payment periods, and without barbers both add nothing.
  sin.Segundos(11);
  EXPECT_EQ(sin.Int("dineroBarberShop12"), 7);
  EXPECT_EQ(sin.Texto("Ganancias"), "$ 0 /per second");
}

TEST(DineroMenu, RefreshesWhenTheMoneyChangesAndLightsTheHintForGood) {
  Hub h({{"dineroBarberShop12", 10}});
  EXPECT_FALSE(h.Objeto("AvisoMejora")->activeSelf());
  senales::muchaplata::Money.Raise();
  // Writing the store does not touch the display; it keeps showing 10 until the Money signal is
  // raised. The amount is the first price, which is enough to light the hint.
  h.Set("dineroBarberShop12", plata::PreciosDeLeveo()[0]);
  EXPECT_EQ(h.Texto("DineroMonto"), "10") << "shown only when told";
  senales::muchaplata::Money.Raise();
  EXPECT_EQ(h.Texto("DineroMonto"), std::to_string(plata::PreciosDeLeveo()[0]));
  h.Frame();
  EXPECT_TRUE(h.Objeto("AvisoMejora")->activeSelf());
  // With the money gone again the hint must stay lit, so it is not simply recomputed from the
  // balance.
  h.Set("dineroBarberShop12", 0);
  h.Frames(5);
  EXPECT_TRUE(h.Objeto("AvisoMejora")->activeSelf());
  // A reward pulses the display, then shows the new money.
  h.Set("dineroBarberShop12", 555);
  // The event is raised by hand without a claim, so the 555 comes from the store and not from a
  // reward.
  CustomerClaimController::OnRecompensaCobrada.Raise();
  h.Segundos(0.2);
  EXPECT_GT(h.Objeto("DineroMonto")->transform()->localScale().x, 1.5f);
  h.Segundos(0.25);
  EXPECT_EQ(h.Texto("DineroMonto"), "555");
  EXPECT_FLOAT_EQ(h.Objeto("DineroMonto")->transform()->localScale().x, 1.0f);
}

TEST(GenerarDineroInGame, CountsAcrossLevelScenesAndPaysNothingInTheUpgradeScene) {
  // The cashier scene's barbershop carries the in-level income: 10 s ticks, a payment per 30 s.
  {
  Escena e(5, {{"barberosGenerados12", 2}});
  e.Frame();
  // The balance is taken after the level payout of the first frame, so later differences are idle
  // income alone.
  const int tras_pago = e.Int("dineroBarberShop12");
  e.Segundos(20.1);
  EXPECT_EQ(VariablesEstaticas::TiempoAcumulado, 20);
  EXPECT_EQ(e.Int("dineroBarberShop12"), tras_pago);
  // The 20 seconds gathered so far are static and survive the scene change.
  e.w.LoadSceneNow(5);  // the next level's scene
  e.Frame();            // its own payout
  const int antes = e.Int("dineroBarberShop12");
  // The third tick brings the total to 30, which pays 10 for each of the two barbers and starts
  // the count again at 0.
  e.Segundos(10.05);
  EXPECT_EQ(e.Int("dineroBarberShop12"), antes + 20);
  EXPECT_EQ(VariablesEstaticas::TiempoAcumulado, 0);
  }
  Escena mejora(escenas::kMejoraBarberia, {{"barberosGenerados12", 5}, {"dineroBarberShop12", 3}});
  // A count of 20 is one tick away from a payment, so any tick during the 40 seconds would change
  // the count or the money.
  VariablesEstaticas::TiempoAcumulado = 20;
  mejora.Segundos(40);
  EXPECT_EQ(VariablesEstaticas::TiempoAcumulado, 20);
  EXPECT_EQ(mejora.Int("dineroBarberShop12"), 3);
}

TEST(BotonUpradeBarber, AppearsTheFirstTimeTheMoneyReaches100AndStays) {
  {
    Hub h({{"dineroBarberShop12", 99}});
    EXPECT_FALSE(h.Primero<BotonUpradeBarber>()->gameObject()->activeSelf());
    EXPECT_EQ(h.Int("sePuedeSubirBarberia12"), 0);
  }
  {
    // The recorder is created before the scene because the event comes while the scene is
    // starting, and it outlives the reload, so the count of 1 covers both loads.
    caja_test::Registro eventos;
    Escena e(escenas::kHub, {{"dineroBarberShop12", 100}});
    e.Frame();
    EXPECT_TRUE(e.Primero<BotonUpradeBarber>()->gameObject()->activeSelf());
    EXPECT_EQ(e.Int("sePuedeSubirBarberia12"), 1);
    e.Set("dineroBarberShop12", 0);
    e.w.LoadSceneNow(escenas::kHub);
    e.Frame();
    EXPECT_TRUE(e.Primero<BotonUpradeBarber>()->gameObject()->activeSelf()) << "revealed for good";
    EXPECT_EQ(eventos.Cuantos("BotonUpradeBarber.primerUpgrade"), 1u);
  }
}

}  // namespace

namespace {

TEST(DineroGeneradoBarberos, EachPeriodTheHubDisplayAddsTenAndThePopUpShowsForItsClip) {
  // There are no barbers in the store, so the hub's own income adds nothing and each change of 10
  // comes from the pop-up's event.
  Hub h({{"dineroBarberShop12", 5}});
  // A pop-up wired as a scene would have it: a coin with a one-second clip and its text.
  eng::GameObject* moneda = h.w.CreateObject("Moneda", nullptr, true);
  auto* anim = moneda->AddComponent<eng::Animator>();
  anim->states = {eng::AnimatorState{"Subir", 1.0f, false, {}, {}}};
  anim->SetEnabled(false);
  h.w.FinishBuilding(moneda);
  eng::GameObject* texto = h.w.CreateObject("MasDiez");
  texto->SetActive(false);
  eng::GameObject* g = h.w.CreateObject("PopUp", nullptr, true);
  auto* popup = g->AddComponent<DineroGeneradoBarberos>();
  // With a period of 2 seconds and a clip of 1 second, the pop-up shows from 2 to 3 seconds and
  // the next payment falls at 4. The waits below stop just before or after those moments.
  popup->timer = 2;
  popup->plata = moneda;
  popup->texto = texto;
  h.w.FinishBuilding(g);
  h.Segundos(1.9);
  EXPECT_EQ(h.eventos.Cuantos("DineroGeneradoBarberos.plataGenerada"), 0u);
  h.Segundos(0.2);
  EXPECT_EQ(h.eventos.Cuantos("DineroGeneradoBarberos.plataGenerada"), 1u);
  EXPECT_EQ(h.Int("dineroBarberShop12"), 15);
  EXPECT_TRUE(texto->activeSelf());
  EXPECT_TRUE(anim->enabled());
  h.Segundos(1.0);
  EXPECT_FALSE(texto->activeSelf()) << "hidden when the clip is over";
  EXPECT_FALSE(anim->enabled());
  h.Segundos(1.0);
  EXPECT_EQ(h.Int("dineroBarberShop12"), 25);
}

TEST(AnimatorBarberos, EachFigureStartsStillAndMovesAfterItsOwnWait) {
  Escena e(escenas::kMejoraBarberia, {{"nivelUpGrade12", 21}});
  e.Frame();
  const auto figuras = eng::FindObjectsOfType<AnimatorBarberos>();
  ASSERT_EQ(figuras.size(), 5u);
  for (AnimatorBarberos* f : figuras) {
    EXPECT_GE(f->_timer, 0);
    EXPECT_LE(f->_timer, 3);
    // A figure whose wait is 0 may already be moving after the first frame, so the stillness is
    // checked just for the others.
    if (f->_timer > 0) {
      EXPECT_EQ(f->_animatorBarbero->speed, 0.0f) << "still before its wait";
    }
  }
  // The longest wait is 3 seconds, so by now all five figures must be running.
  e.Segundos(3.1);
  for (AnimatorBarberos* f : figuras) EXPECT_EQ(f->_animatorBarbero->speed, 1.0f);
}

}  // namespace
