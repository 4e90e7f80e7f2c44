// The customer at the counter: the counting price, the intro scene's arrival, and the cashier
// customer's departure after the change.
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "caja_test_support.h"
#include "cashier/cliente_intro.h"
#include "cashier/cliente_pago.h"
#include "cashier/corte_pedido.h"
#include "cashier/mostrar_precio.h"
#include "cashier/pantallas_precio.h"
#include "cashier/vuelto.h"
#include "engine/modules.h"
#include "engine/world.h"
#include "platform/animation.h"
#include "platform/random.h"
#include "platform/ui.h"

namespace {

using caja_test::Escena;
using caja_test::Registro;

constexpr float dt = eng::kFixedStep;

// Each instance owns a world holding a single price display. The range is set before the first
// step, so the count starts from the values passed in.
struct Precio : test_support::MundoDePrueba {
  eng::Text* texto = nullptr;
  MostrarPrecio* mp = nullptr;
  Precio(int min, int max) {
    eng::GameObject* g = w.CreateObject("PantallaPrecio");
    texto = g->AddComponent<eng::Text>();
    mp = g->AddComponent<MostrarPrecio>();
    mp->precio = texto;
    mp->min = min;
    mp->max = max;
  }
  // The texts shown frame by frame over the second after the customer arrives.
  std::vector<std::string> Contar() {
    // The arrival event is static, so raising it here starts the count without a customer in the
    // world. Only a text that differs from the last one is stored, so a price that stands still
    // leaves a single entry.
    ClienteIntro::LlegaAlMostrador.Raise();
    std::vector<std::string> out;
    for (int i = 0; i < 65; ++i) {
      w.Step(dt);
      if (out.empty() || out.back() != texto->text) out.push_back(texto->text);
    }
    return out;
  }
};

// Reads the number before the first space: "87 $" gives 87 and "-3 $" gives -3. std::stoi throws
// if the text does not begin with a number, so an empty display ends the test with an exception.
int Numero(const std::string& t) { return std::stoi(t.substr(0, t.find(' '))); }

TEST(MostrarPrecioTest, WithTheDefaultsItCountsFromZeroToOneTwentyInOneSecond) {
  Registro r;
  Precio p(0, 120);
  ClienteIntro::LlegaAlMostrador.Raise();
  std::vector<int> vistos;
  double fin = -1;
  for (int i = 0; i < 70; ++i) {
    p.w.Step(dt);
    vistos.push_back(Numero(p.texto->text));
    // Keeps the time of the first frame on which the event has been recorded; -1 means it has not
    // been seen yet.
    if (fin < 0 && r.Cuantos("MostrarPrecio.PrecioCalculado")) fin = p.w.time();
  }
  EXPECT_EQ(p.texto->text, "120 $");
  EXPECT_LT(vistos.front(), 5);
  // is_sorted accepts equal neighbours, so a value may repeat between frames but must never drop.
  EXPECT_TRUE(std::is_sorted(vistos.begin(), vistos.end()));
  EXPECT_EQ(r.Cuantos("MostrarPrecio.PrecioCalculado"), 1u);
  EXPECT_NEAR(fin, 1.0, 2 * dt);
}

TEST(MostrarPrecioTest, ShowsTheValueTruncatedTowardZeroWithADollarSign) {
  Precio p(0, 120);
  // The negative cases tell truncation from flooring: -3.7 floored would show "-4 $". 119.6 tells
  // it from rounding, which would show "120 $".
  const std::pair<float, const char*> casos[] = {{119.6f, "119 $"}, {87.4f, "87 $"}, {0.99f, "0 $"}, {-0.5f, "0 $"},
                                                 {-3.7f, "-3 $"}, {120.0f, "120 $"}};
  for (auto [v, texto] : casos) {
    p.mp->Tweening(v);
    EXPECT_EQ(p.texto->text, texto) << v;
  }
}

TEST(MostrarPrecioTest, CountsDownWhenMinIsAboveMaxAndStandsStillWhenEqual) {
  Precio baja(120, 0);
  const auto textos = baja.Contar();
  EXPECT_EQ(textos.back(), "0 $");
  std::vector<int> n;
  for (auto& t : textos) n.push_back(Numero(t));
  // Sorted when read from last to first means the price never rises from one frame to the next.
  EXPECT_TRUE(std::is_sorted(n.rbegin(), n.rend()));
  EXPECT_GT(n.front(), 115);

  Precio quieto(70, 70);
  // One entry proves that no other text appeared on any frame, since Contar only drops consecutive
  // repeats.
  EXPECT_EQ(quieto.Contar(), (std::vector<std::string>{"70 $"}));
}

TEST(ClienteIntroTest, TheIntroSceneShowsOrderIconsAndPriceWhenTheCustomerArrives) {
  Registro r;
  Escena intro(3);
  auto* cliente = intro.De<ClienteIntro>("Cliente");
  auto* pedido = intro.Objeto("Burbuja");
  // The bubble starts at scale zero, so the scale of 1 checked further down can only come from
  // growth after the arrival.
  EXPECT_EQ(pedido->transform()->localScale(), eng::Vec3(0));
  // The checks at 2.9 s and 3.1 s bracket the arrival expected at 3.0 s.
  intro.Segundos(2.9);
  EXPECT_EQ(r.Cuantos("ClienteIntro.LlegaAlMostrador"), 0u);
  EXPECT_TRUE(intro.De<eng::Canvas>("ScreenSaver")->enabled());
  intro.Segundos(0.2);
  ASSERT_EQ(r.Cuantos("ClienteIntro.LlegaAlMostrador"), 1u);
  EXPECT_NEAR(r.De("ClienteIntro.LlegaAlMostrador")[0].t, 3.0, 2 * dt);
  EXPECT_NEAR(cliente->transform()->localPosition().z, cliente->distancia, 1e-5f);
  EXPECT_TRUE(cliente->_animatorCliente->GetBool("Quieto"));
  EXPECT_TRUE(intro.De<eng::Canvas>("PantallaPrecio")->enabled());
  EXPECT_FALSE(intro.De<eng::Canvas>("ScreenSaver")->enabled());
  // This brings the scene to 4.6 s. The count starts at about 3 s and takes one second, so the
  // price is final by now.
  intro.Segundos(1.5);
  EXPECT_EQ(intro.Objeto("Precio")->GetComponent<eng::Text>()->text, "70 $");  // the level's price
  EXPECT_NEAR(pedido->transform()->localScale().x, 1.0f, 1e-4f);
  for (const char* icono : {"IconoMaquina"})  // one icon per tool of the level
    EXPECT_NEAR(intro.Objeto(icono)->transform()->localScale().x, 1.0f, 1e-4f) << icono;
  EXPECT_EQ(r.Cuantos("MostrarPrecio.PrecioCalculado"), 1u);
  EXPECT_GT(intro.Objeto("BotonStart")->transform()->localScale().x, 0.99f);  // the start button grew
}

TEST(ClienteIntroTest, AReactivatedSubscriberHearsTheArrivalOnceAndAnInactiveOneNotAtAll) {
  test_support::MundoDePrueba m;
  eng::World& w = m.w;
  eng::GameObject* pedido = w.CreateObject("pedido");
  pedido->transform()->SetLocalScale(eng::Vec3(0));
  eng::GameObject* g = w.CreateObject("corte");
  auto* corte = g->AddComponent<CortePedido>();
  corte->pedido = pedido;
  corte->escala = 2.0f;
  corte->duracion = 0.1f;
  // The event is static and may have other handlers, so the counts are compared with this one,
  // taken while corte is active, and not with fixed numbers.
  const size_t antes = ClienteIntro::LlegaAlMostrador.HandlerCount();
  g->SetActive(false);
  EXPECT_EQ(ClienteIntro::LlegaAlMostrador.HandlerCount(), antes - 1);
  ClienteIntro::LlegaAlMostrador.Raise();
  // Three times the 0.1 s duration: had the event been heard, the bubble would be at scale 2 by
  // now.
  w.Advance(0.3);
  EXPECT_EQ(pedido->transform()->localScale(), eng::Vec3(0));  // not heard while inactive
  g->SetActive(true);
  // A second full off and on cycle. A handler added on each activation but not removed on
  // deactivation would push the count above antes.
  g->SetActive(false);
  g->SetActive(true);
  EXPECT_EQ(ClienteIntro::LlegaAlMostrador.HandlerCount(), antes);
}

// A cashier customer that has reached the counter, without the rest of the scene.
struct Despedida : test_support::MundoDePrueba {
  ClientePago* cliente = nullptr;
  eng::Animator* anim = nullptr;
  Despedida() {
    eng::GameObject* g = w.CreateObject("Cliente");
    // The object stays inactive until the animator and the walk's values are in place, so the
    // customer walks with 0.65 and 0.5.
    g->SetActive(false);
    g->transform()->SetLocalPosition(eng::Vec3(0, 0, 3));
    g->transform()->SetEulerAngles(eng::Vec3(0, 180, 0));
    anim = g->AddComponent<eng::Animator>();
    anim->SetBool("DejarPlata", false);
    anim->SetInteger("Bailes", 0);
    anim->SetBool("Empezar a Irsel", false);
    cliente = g->AddComponent<ClientePago>();
    cliente->distancia = 0.65f;
    cliente->duracion = 0.5f;
    g->SetActive(true);
    // Outlasts the 0.5 s walk, so each test starts with the customer standing at the counter.
    w.Advance(0.6);
  }
  eng::Transform* t() { return cliente->transform(); }
};

TEST(ClientePagoTest, WalksInLaysTheMoneyDownAndSaysSo) {
  // Must be created before Despedida, whose constructor already plays the arrival this test
  // counts.
  Registro r;
  Despedida d;
  EXPECT_NEAR(d.t()->localPosition().z, 0.65f, 1e-5f);
  EXPECT_TRUE(d.anim->GetBool("DejarPlata"));
  EXPECT_EQ(r.Cuantos("ClientePago.LlegaAlMostrador"), 1u);
}

TEST(ClientePagoTest, LeavesTheCounterAtThreeSecondsTurnsAtFourWalksAtFive) {
  Registro r;
  Despedida d;
  // Raising the static event stands for finished change; no tray is needed. The dance is read
  // before the next step, so it has to be chosen during this call.
  Vuelto::terminoVuelto.Raise();
  const double t0 = d.w.time();
  const int baile = d.anim->GetInteger("Bailes");
  EXPECT_GE(baile, 1);
  EXPECT_LE(baile, 3);
  double sale = -1, gira = -1, camina = -1, anda = -1;
  const float yaw0 = d.t()->eulerAngles().y, z0 = d.t()->localPosition().z;
  // All times are relative to t0. The walk away runs from 5 s to 25 s, so 26 s covers it whole.
  while (d.w.time() < t0 + 26) {
    d.w.Step(dt);
    const double t = d.w.time() - t0;
    if (sale < 0 && r.Cuantos("ClientePago.SeVadelMostrador")) sale = t;
    if (gira < 0 && std::abs(d.t()->eulerAngles().y - yaw0) > 0.01f) gira = t;
    if (camina < 0 && d.anim->GetBool("Empezar a Irsel")) camina = t;
    if (anda < 0 && d.t()->localPosition().z > z0 + 1e-4f) anda = t;
  }
  // Within the frame or two a tween takes to show its first step.
  EXPECT_NEAR(sale, 3.0, 2 * dt);
  EXPECT_NEAR(gira, 4.0, 3 * dt);
  EXPECT_NEAR(camina, 5.0, 3 * dt);
  EXPECT_NEAR(anda, 5.0, 3 * dt);
  EXPECT_LT(sale, gira);
  const float yaw = d.t()->eulerAngles().y;
  // A yaw of zero can read as slightly under 360. The smaller of yaw and 360 - yaw is the distance
  // to zero either way: 359.9995 gives 0.0005 and passes.
  EXPECT_LT(std::min(yaw, 360.0f - yaw), 1e-3f);
  EXPECT_NEAR(d.t()->localPosition().z, 20.0f, 1e-4f);  // arrived at 25 s
  EXPECT_EQ(r.Cuantos("ClientePago.SeVadelMostrador"), 1u);
}

TEST(ClientePagoTest, TheDanceIsOneTwoOrThreeEachAsLikely) {
  Despedida d;
  int veces[5] = {};
  for (uint64_t semilla = 1; semilla <= 600; ++semilla) {
    eng::Random::Seed(semilla);
    d.cliente->Irse();
    // Drops the delayed calls of this Irse, so they do not pile up over 600 rounds on the same
    // customer.
    d.cliente->CancelInvoke();
    const int b = d.anim->GetInteger("Bailes");
    // These two asserts also keep b a valid index into veces, which has slots 0 to 4.
    ASSERT_GE(b, 0);
    ASSERT_LT(b, 5);
    ++veces[b];
  }
  // Slots 0 and 4 catch a range that is one too wide at either end. The 600 seeds should give each
  // dance about 200, and 150 to 250 is accepted.
  EXPECT_EQ(veces[0] + veces[4], 0);
  for (int b = 1; b <= 3; ++b) EXPECT_NEAR(veces[b], 200, 50) << b;
}

}  // namespace
