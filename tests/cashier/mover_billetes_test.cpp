// Dragging bills: the level-1 cashier scene's bills by the finger, and the other members of
// the family on small scenes of their own.
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

#include "caja_test_support.h"
#include "cashier/brillo_cabello.h"
#include "cashier/drag_drop_billetes.h"
#include "cashier/mover_billete10.h"
#include "cashier/mover_billete20.h"
#include "cashier/mover_billetes.h"
#include "cashier/mover_dinero.h"
#include "engine/modules.h"
#include "platform/input.h"
#include "platform/render.h"

namespace {

using caja_test::Caja;
using caja_test::ColliderEncendido;
using caja_test::Registro;

float Distancia(eng::Vec3 a, eng::Vec3 b) { return glm::length(a - b); }

TEST(MoverBilletesTest, AChangeBillLetGoOffTheTraySlidesBackInAFifthOfASecond) {
  Caja c;
  c.HastaAbrirLaCaja();
  eng::GameObject* b = c.Cambio("Billete10_2");
  const eng::Vec3 casa = b->transform()->localPosition();
  // Local position is used throughout because the bill returns to its place under its parent.
  c.Presionar(b);
  c.LlevarA(b, eng::Vec3(0.3f, 0, 0.25f));  // on the counter, beside the till
  const float lejos = Distancia(b->transform()->localPosition(), casa);
  ASSERT_GT(lejos, 0.1f);
  c.Soltar();
  c.Segundos(0.1);
  // After 0.1 s of a 0.2 s slide, half the distance should be left. The 0.03 leaves room for a
  // frame more or less.
  EXPECT_NEAR(Distancia(b->transform()->localPosition(), casa), lejos / 2, 0.03f);
  c.Segundos(0.12);
  EXPECT_LT(Distancia(b->transform()->localPosition(), casa), 1e-4f);
}

TEST(MoverBilletesTest, AnAcceptedChangeBillStaysOnItsStack) {
  Caja c;
  c.HastaAbrirLaCaja();
  eng::GameObject* b = c.Cambio("Billete20_1");
  c.Arrastrar(b, c.CentroBandeja());
  // A slide home would take only 0.2 s, so a bill still at these coordinates after a second was
  // not sent back.
  c.Segundos(1);
  EXPECT_NEAR(b->transform()->localPosition().x, 0.1f, 1e-4f);
  EXPECT_NEAR(b->transform()->localPosition().z, 0.156f, 1e-4f);
}

TEST(MoverBilletesTest, TheCustomersBillSlidesBackUnlessTheTillTookIt) {
  Caja c;
  c.HastaQueElBilleteSeVea();
  eng::GameObject* b = c.BilleteCliente();
  const eng::Vec3 casa = b->transform()->localPosition();
  c.Arrastrar(b, eng::Vec3(0.35f, 0, 0.25f));
  // Long enough for the return to finish, so the second drag starts from the bill's own place.
  c.Segundos(0.3);
  EXPECT_LT(Distancia(b->transform()->localPosition(), casa), 1e-4f);
  EXPECT_FALSE(b->GetComponent<Billete>()->_entroAlaCaja);
  c.Arrastrar(b, c.CentroCaja());
  c.Segundos(0.6);
  EXPECT_TRUE(b->GetComponent<Billete>()->_entroAlaCaja);
  // The bill's resting place inside the till, in local coordinates. It differs from casa, so a
  // bill that slid back would fail.
  EXPECT_LT(Distancia(b->transform()->localPosition(), eng::Vec3(0.509f, -0.237f, -0.484f)), 1e-4f);
  EXPECT_FALSE(ColliderEncendido(b));  // the finger cannot take it out again
}

TEST(MoverBilletesTest, TheGlowGoesOffAtTheFirstPressOnAChangeBillOnly) {
  Registro r;
  Caja c;
  c.HastaQueElBilleteSeVea();
  c.Presionar(c.BilleteCliente());
  c.Soltar();
  EXPECT_EQ(r.Cuantos("MoverBilletes.onApagarBrillo"), 0u);
  c.Segundos(0.3);
  c.Arrastrar(c.BilleteCliente(), c.CentroCaja());
  // The till opens one second after the customer's bill goes in, and only then do the change bills
  // glow.
  c.Segundos(1.1);
  // The change bills pulse now.
  auto* dibujo = c.Objeto("Billete10_3")->transform()->Find("Dibujo")->gameObject()->GetComponent<eng::SpriteRenderer>();
  c.Segundos(0.5);
  // The glow works by tinting the sprite: red below 0.9 shows that the pulse has moved away from
  // white.
  EXPECT_LT(dibujo->color.r, 0.9f);
  EXPECT_EQ(r.Cuantos("BrilloCabello.Brillando"), 6u);  // one per glowing bill
  EXPECT_FALSE(VariablesEstaticas::CheckApagarBrillo);

  c.Presionar(c.Cambio("Billete10_1"));
  c.Soltar();
  EXPECT_EQ(r.Cuantos("MoverBilletes.onApagarBrillo"), 1u);
  EXPECT_TRUE(VariablesEstaticas::CheckApagarBrillo);
  c.Segundos(0.5);
  // Neither a different bill nor the first one pressed again may raise the event a second time, so
  // the count stays at 1.
  c.Presionar(c.Cambio("Billete20_1"));
  c.Soltar();
  c.Presionar(c.Cambio("Billete10_1"));
  c.Soltar();
  EXPECT_EQ(r.Cuantos("MoverBilletes.onApagarBrillo"), 1u);
  // Every bill is back to its own colour, not only the last one switched off.
  for (const char* n : {"Billete10_1", "Billete10_2", "Billete10_3", "Billete20_1", "Billete20_2", "Billete50"})
    EXPECT_EQ(c.Objeto(n)->transform()->Find("Dibujo")->gameObject()->GetComponent<eng::SpriteRenderer>()->color,
              eng::Color::White())
        << n;
}

TEST(MoverDineroTest, ChangeBillsCanBeGrabbedOnlyAfterTheTillClosesAndTheCustomersBillOnlyBefore) {
  Caja c;
  eng::GameObject* vuelto = c.Cambio("Billete20_2");
  // The change bill gets a MoverDinero here, so the test has one on each side: a bill to be given
  // out and one to be paid in.
  vuelto->AddComponent<MoverDinero>();
  auto* delCliente = c.BilleteCliente()->GetComponent<MoverDinero>();
  ASSERT_NE(delCliente, nullptr);
  EXPECT_TRUE(delCliente->_colliderBillete->enabled());
  EXPECT_FALSE(ColliderEncendido(vuelto));
  c.HastaQueElBilleteSeVea();
  const eng::Vec3 antes = vuelto->transform()->position();
  c.Presionar(vuelto);  // the press lands on nothing
  c.Soltar();
  // Exact equality is right here: with its collider off the bill must not be touched at all, not
  // even lifted and put back.
  EXPECT_EQ(vuelto->transform()->position(), antes);

  c.Arrastrar(c.BilleteCliente(), c.CentroCaja());
  // Cleared so the counts below cover only what is logged from the drop until just after the till
  // opens.
  c.logs.clear();
  c.Segundos(1.1);
  EXPECT_TRUE(ColliderEncendido(vuelto));
  EXPECT_FALSE(delCliente->_colliderBillete->enabled());
  // Every glowing bill says so: each of the two draggers hears it six times.
  EXPECT_EQ(std::count(c.logs.begin(), c.logs.end(), "Se llama a la funcion"), 12);
  // Two draggers times six glowing bills makes the 12 calls above. They split evenly: six switch a
  // collider on and six do not.
  EXPECT_EQ(std::count(c.logs.begin(), c.logs.end(), "Se prendio el collider"), 6);
  EXPECT_EQ(std::count(c.logs.begin(), c.logs.end(), "No se prendio el collider"), 6);
  c.Presionar(vuelto);
  EXPECT_GT(vuelto->transform()->position().y, antes.y + 0.02f);  // lifted by the finger
  c.Soltar();
}

TEST(MoverDineroTest, APressOnTheCustomersBillRaisesAgarroElBileteEveryTime) {
  Registro r;
  Caja c;
  c.HastaQueElBilleteSeVea();
  for (int i = 0; i < 3; ++i) {
    c.Presionar(c.BilleteCliente());
    c.Soltar();
    // Lets the released bill slide home, so each press finds it at its starting place.
    c.Segundos(0.3);
  }
  EXPECT_EQ(r.Cuantos("MoverDinero.AgarroElBilete"), 3u);
}

// A counter seen from above, with the bills the tap-to-carry movers look for.
struct MesaDeToques : test_support::MundoDePrueba {
  eng::GameObject* billete = nullptr;
  eng::GameObject* otro = nullptr;

  explicit MesaDeToques(const char* etiqueta) {
    eng::GameObject* cam = w.CreateObject("Camara");
    // The tag is what makes Camera::main() find this camera, and Pantalla depends on that.
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(eng::Vec3(0, 3, 0));
    cam->transform()->SetEulerAngles(eng::Vec3(90, 0, 0));  // straight down
    cam->AddComponent<eng::Camera>();
    billete = Billete("Billete", eng::Vec3(0, 0, 0), etiqueta);
    // Half a unit away. With bills 0.3 wide their colliders end at 0.15 and start at 0.35, so a
    // tap at either centre can hit only one of them.
    otro = Billete("Otro", eng::Vec3(0.5f, 0, 0), "Untagged");
  }
  eng::GameObject* Billete(const char* nombre, eng::Vec3 pos, const char* etiqueta) {
    eng::GameObject* g = w.CreateObject(nombre);
    g->tag = etiqueta;
    g->transform()->SetPosition(pos);
    g->AddComponent<eng::BoxCollider>()->size = eng::Vec3(0.3f, 0.02f, 0.15f);
    return g;
  }
  eng::Vec2 Pantalla(eng::Vec3 p) {
    const eng::Vec3 s = eng::Camera::main()->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  // Press and release fall in separate steps, so the movers see a frame with the button down and
  // another with it up.
  void Tocar(eng::Vec3 donde, int boton = 0) {
    const eng::Vec2 p = Pantalla(donde);
    input().PointerMove(p);
    input().PointerDown(boton, p);
    w.Step(dt);
    input().PointerUp(boton, p);
    w.Step(dt);
  }
  void Mover(eng::Vec3 donde) {
    input().PointerMove(Pantalla(donde));
    w.Step(dt);
  }
};

TEST(MoverBillete10Test, TapsPickUpOnlyDrag10BillsAndATapAnywhereDropsThem) {
  Registro r;
  MesaDeToques m("drag10");
  eng::GameObject* control = m.w.CreateObject("Control");
  control->SetActive(false);
  auto* mover = control->AddComponent<MoverBillete10>();
  mover->altura = 0.2f;
  control->SetActive(true);  // created now: lifts 0.2 above its own height, 0

  m.Tocar(m.otro->transform()->position());
  EXPECT_FALSE(mover->selectedObject);  // not a "drag10" bill
  m.Tocar(m.billete->transform()->position());
  ASSERT_EQ(mover->selectedObject.get(), m.billete);
  // The point is given at height 0.2 because the camera is in perspective, 3 above the table.
  // Aimed at height 0, the ray to x 0.2, z 0.3 would cross the carried height at about x 0.187, z
  // 0.28.
  m.Mover(eng::Vec3(0.2f, 0.2f, 0.3f));  // where it shows at the carried height
  EXPECT_NEAR(m.billete->transform()->position().y, 0.2f, 1e-4f);  // carried, lifted
  EXPECT_NEAR(m.billete->transform()->position().x, 0.2f, 0.02f);
  EXPECT_NEAR(m.billete->transform()->position().z, 0.3f, 0.02f);
  m.Tocar(eng::Vec3(-0.6f, 0, -0.4f), 1);  // the secondary button turns it
  EXPECT_NEAR(m.billete->transform()->eulerAngles().y, 90.0f, 0.01f);
  m.Tocar(eng::Vec3(-0.6f, 0, -0.4f));  // empty space: put down there, at its starting height
  EXPECT_FALSE(mover->selectedObject);
  EXPECT_NEAR(m.billete->transform()->position().y, 0.0f, 1e-4f);
  // The ray to the ground at x -0.6 passes height 0.2 at x -0.56. The 0.05 tolerance covers that
  // gap of 0.04.
  EXPECT_NEAR(m.billete->transform()->position().x, -0.6f, 0.05f);
  m.Tocar(m.billete->transform()->position());
  EXPECT_TRUE(mover->selectedObject);
  // The bill was picked up twice in this test, yet the event may come only once.
  EXPECT_EQ(r.Cuantos("MoverBillete10.onApagarBrillo"), 1u);  // the first carry only
}

TEST(MoverBillete10Test, TheHundredMoverCarriesDragBillsWithTheCursorHidden) {
  MesaDeToques m("drag");
  auto* mover = m.w.CreateObject("Control")->AddComponent<MoverBillete100>();
  // One step before the first tap lets the new component start up.
  m.w.Step(m.dt);
  m.Tocar(m.billete->transform()->position());
  ASSERT_EQ(mover->selectedObject.get(), m.billete);
  // The cursor is hidden only while a bill is carried; the drop below must bring it back.
  EXPECT_FALSE(eng::Cursor::visible());
  m.Tocar(eng::Vec3(0.4f, 0, 0.4f));
  EXPECT_FALSE(mover->selectedObject);
  EXPECT_TRUE(eng::Cursor::visible());
}

TEST(MoverBillete20Test, APressLiftsTheBillUnderTheFingerAndItStaysWhereItIsLetGo) {
  MesaDeToques m("Untagged");
  // Switched off while the mover is added, so altura is already 0.2 when the bill becomes active
  // again.
  m.billete->SetActive(false);
  m.billete->AddComponent<MoverBillete20>()->altura = 0.2f;
  m.billete->SetActive(true);
  const eng::Vec2 en = m.Pantalla(m.billete->transform()->position());
  m.input().PointerMove(en);
  m.input().PointerDown(0, en);
  m.Frame();
  EXPECT_NEAR(m.billete->transform()->position().y, 0.2f, 1e-4f);  // lifted at the press
  m.Mover(eng::Vec3(0.2f, 0.2f, 0.3f));
  // Released exactly where the pointer already is, so the release itself cannot move the bill.
  m.input().PointerUp(0, m.input().position());
  // Half a second would be ample for a slide home like that of MoverBilletes, so a return would
  // show up in the checks below.
  m.Segundos(0.5);
  const eng::Vec3 p = m.billete->transform()->position();
  EXPECT_NEAR(p.x, 0.2f, 0.02f);
  EXPECT_NEAR(p.y, 0.2f, 1e-4f);  // nothing on release: no return, no drop
  EXPECT_NEAR(p.z, 0.3f, 0.02f);
}

TEST(DragDropBilletesTest, TheBillMovesAgainstThePointerWithoutLifting) {
  test_support::MundoDePrueba m;
  eng::World& w = m.w;
  eng::GameObject* cam = w.CreateObject("Camara");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition(eng::Vec3(0, 0, -5));
  auto* c = cam->AddComponent<eng::Camera>();
  // Without perspective, a distance on screen matches the same distance in the world at any depth,
  // so the offsets below can be compared directly.
  c->orthographic = true;
  eng::GameObject* b = w.CreateObject("Billete");
  b->AddComponent<eng::BoxCollider>()->size = eng::Vec3(1, 0.5f, 0.1f);
  auto* drag = b->AddComponent<DragDropBilletes>();
  std::vector<std::string> logs;
  // The sink writes into a local vector, so it has to be reset before the test returns. The checks
  // up to that point are EXPECTs, which carry on after a failure; an ASSERT would return early and
  // leave the sink pointing at a dead vector.
  eng::SetLogSink([&](std::string_view l) { logs.emplace_back(l); });
  auto& in = *w.GetModule<eng::InputState>();
  const eng::Vec3 s = c->WorldToScreenPoint(eng::Vec3(0));
  in.PointerDown(0, eng::Vec2(s.x, s.y));
  w.Step(eng::kFixedStep);
  EXPECT_TRUE(drag->_iSDragged);
  const eng::Vec3 derecha = c->WorldToScreenPoint(eng::Vec3(0.5f, 0.25f, 0));
  in.PointerMove(eng::Vec2(derecha.x, derecha.y));
  w.Step(eng::kFixedStep);
  // The pointer went 0.5 right and 0.25 up, and the bill goes exactly as far the other way on both
  // axes.
  EXPECT_NEAR(b->transform()->localPosition().x, -0.5f, 1e-3f);
  EXPECT_NEAR(b->transform()->localPosition().y, -0.25f, 1e-3f);
  in.PointerUp(0, eng::Vec2(derecha.x, derecha.y));
  w.Step(eng::kFixedStep);
  EXPECT_FALSE(drag->_iSDragged);
  eng::SetLogSink(nullptr);
  // Comparing the whole list shows that the press logs once and that dragging and releasing log
  // nothing.
  EXPECT_EQ(logs, std::vector<std::string>{"Se toco el billete"});
}

}  // namespace
