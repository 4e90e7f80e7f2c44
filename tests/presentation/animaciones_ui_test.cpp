// The small animated pieces of the interface: the level-complete stars, the counting price,
// the confetti and the bubble that follows a point of the scene.
#include <gtest/gtest.h>

#include <memory>

#include "cashier/cliente_pago.h"
#include "cashier/vuelto.h"
#include "flow/panel_level_complete.h"
#include "platform/camera.h"
#include "platform/ui.h"
#include "presentation/animaciones_ui.h"
#include "tests/flow/level_flow_support.h"

namespace {

// Pairs a star's object, whose scale the checks read, with the component that animates it. Both
// are plain pointers: the world in the test's MundoDeNivel holds the star, so an Estrella must not
// be used after it.
struct Estrella {
  eng::GameObject* obj;
  TweenNivelCompletado* t;
};

// Builds a star at scale 0, so any visible size comes from the tween. The fields are set before
// FinishBuilding; keep that order, so that the component is complete when building ends. With
// these values growth runs from 0.1 s to 0.5 s after the trigger, and an inverted star shrinks
// until 0.7 s.
Estrella CrearEstrella(MundoDeNivel& m, const char* nombre, bool invertir, bool ultima) {
  auto* o = m.w.CreateObject(nombre, nullptr, true);
  o->transform()->SetLocalScale(eng::Vec3(0));
  auto* t = o->AddComponent<TweenNivelCompletado>();
  t->escala = 1.5f;
  t->duracion = 0.4f;
  t->delay = 0.1f;
  t->invertirTween = invertir;
  t->ultimaEstrella = ultima;
  m.w.FinishBuilding(o);
  return {o, t};
}

TEST(TweenNivelCompletado, PopsInAndWithInvertirTweenShrinksAtHalfTheDurationOnceOnly) {
  MundoDeNivel m(5);
  Estrella queda = CrearEstrella(m, "Queda", false, false);
  Estrella primera = CrearEstrella(m, "Primera", true, false);
  Estrella ultima = CrearEstrella(m, "Ultima", true, true);
  int avisos = 0;
  // The callback holds a reference to the local avisos and the signal is static, so the id is kept
  // to take it off before the test returns.
  auto id = TweenNivelCompletado::mostrarDesblqueo.Add([&] { ++avisos; });
  m.w.Step(MundoDeNivel::dt);

  ClientePago::SeVadelMostrador.Raise();
  m.w.Advance(0.1);
  EXPECT_FLOAT_EQ(queda.obj->transform()->localScale().x, 0.0f) << "waits its delay";
  // 0.52 s after the trigger: growth ended at 0.5 s, and the last star's shrink has just begun.
  m.w.Advance(0.42);
  EXPECT_FLOAT_EQ(queda.obj->transform()->localScale().x, 1.5f);
  EXPECT_EQ(avisos, 1) << "only the last star tells, as it starts to shrink";
  // 0.73 s in, just past the shrink's end at 0.5 + 0.4 / 2 = 0.7 s.
  m.w.Advance(0.21);
  EXPECT_FLOAT_EQ(primera.obj->transform()->localScale().x, 0.0f);
  EXPECT_FLOAT_EQ(ultima.obj->transform()->localScale().y, 0.0f);
  EXPECT_TRUE(primera.t->seInvirtioTween);

  ClientePago::SeVadelMostrador.Raise();
  // Longer than a whole 0.7 s cycle, so a star that did start again would have sent a second
  // notice by now.
  m.w.Advance(1.0);
  TweenNivelCompletado::mostrarDesblqueo.Remove(id);
  EXPECT_FLOAT_EQ(primera.obj->transform()->localScale().x, 0.0f) << "a shrunk star takes no later trigger";
  EXPECT_FLOAT_EQ(queda.obj->transform()->localScale().x, 1.5f);
  EXPECT_EQ(avisos, 1);
}

TEST(TweenPrecio, CountsFromZeroTo120InThreeSecondsThenPopsTheStartButton) {
  MundoDeNivel m(3);
  auto* texto = m.w.CreateObject("Precio")->AddComponent<eng::Text>();
  auto* start = m.w.CreateObject("Start");
  start->transform()->SetLocalScale(eng::Vec3(0));
  auto* o = m.w.CreateObject("TweenPrecio", nullptr, true);
  auto* t = o->AddComponent<TweenPrecio>();
  t->precio = texto;
  t->Start_ = start;
  m.w.FinishBuilding(o);
  m.w.Advance(1.5);
  // The count is even, 40 a second, so 1.5 s gives 60; the margin of 1 allows for rounding and the
  // frame step.
  EXPECT_NEAR(std::stoi(texto->text), 60, 1);
  m.w.Advance(1.45);
  EXPECT_LT(std::stoi(texto->text), 120);
  EXPECT_FLOAT_EQ(start->transform()->localScale().x, 0.0f) << "the button waits for the count";
  // 3.6 s in total: the count ends at 3 s, which leaves 0.6 s for the button to reach full size.
  m.w.Advance(0.65);
  EXPECT_EQ(texto->text, "120");
  EXPECT_FLOAT_EQ(start->transform()->localScale().x, 1.0f);
}

// A bare object is enough as confetti, since the test looks only at when and where the instance
// appears.
class Confeti : public eng::Template {
 public:
  std::string_view path() const override { return "Cashier/Confeti"; }
  eng::GameObject* Build(eng::World& w, eng::Transform* parent) const override {
    return w.CreateObject("Confeti", parent, true);
  }
};

TEST(ConfettiController, ThrowsConfettiWhereItStands0_8sAfterTheChangeIsComplete) {
  MundoDeNivel m(5);
  auto* o = m.w.CreateObject("Confetti");
  o->transform()->SetPosition({0.5f, 1.2f, -0.3f});
  o->transform()->SetEulerAngles({0, 90, 0});
  auto* c = o->AddComponent<ConfettiController>();
  c->confetti = std::make_shared<Confeti>();
  m.w.Step(MundoDeNivel::dt);
  Vuelto::terminoVuelto.Raise();
  m.w.Advance(0.75);
  EXPECT_FALSE(c->_instanciaConfetti);
  m.w.Advance(0.1);
  ASSERT_TRUE(c->_instanciaConfetti);
  EXPECT_EQ(c->_instanciaConfetti->transform()->position(), eng::Vec3(0.5f, 1.2f, -0.3f));
  // A quaternion and its negative are the same rotation, hence the absolute value. Had the
  // instance taken the controller's 90 degree turn, the dot product would be about 0.71.
  EXPECT_NEAR(std::abs(glm::dot(c->_instanciaConfetti->transform()->rotation(), eng::Quat(1, 0, 0, 0))), 1.0f, 1e-6f)
      << "no rotation";
}

TEST(BotonSizeLoop, PulsesFrom0_2sAfterTheLevelCompletePanelHandsOver) {
  MundoDeNivel m(5);
  auto* b = m.Con<BotonSizeLoop>("Claim");
  m.w.Step(MundoDeNivel::dt);
  PanelLevelComplete::OnMostrarDesbloqueo.Raise();
  m.w.Advance(0.18);
  EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.0f);
  // 1.21 s after the signal, about 1 s into the pulse: the peak. Another second brings it back
  // down.
  m.w.Advance(1.03);
  EXPECT_NEAR(b->transform()->localScale().x, 1.2f, 0.01f);
  m.w.Advance(1.0);
  EXPECT_NEAR(b->transform()->localScale().x, 1.0f, 0.01f) << "and back, again and again";
  // Scale 1 alone would also fit a pulse that had ended; a tween still running shows that it
  // repeats.
  EXPECT_TRUE(eng::Tween::IsTweening(b->gameObject()));
}

TEST(FijarCirculo, KeepsTheBubbleOnTheScreenPointOfItsObject) {
  MundoDeNivel m(5);
  auto* cam = m.w.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  auto* camara = cam->AddComponent<eng::Camera>();
  cam->transform()->SetPosition({0, 0, -5});
  auto* ui = m.w.CreateObject("UI");
  ui->AddComponent<eng::Canvas>();
  auto* burbuja = m.w.CreateObject("Burbuja", ui->transform(), true);
  burbuja->AddComponent<eng::RectTransform>();
  burbuja->AddComponent<eng::Image>();
  m.w.FinishBuilding(burbuja);
  auto* punto = m.w.CreateObject("Punto");
  // Off centre by different amounts in x and y, so a bubble left in the middle or with its axes
  // swapped would fail.
  punto->transform()->SetPosition({0.5f, 0.3f, 0});
  punto->AddComponent<FijarCirculo>()->dialogo = burbuja;
  m.w.Step(MundoDeNivel::dt);
  m.w.Step(MundoDeNivel::dt);
  const eng::Vec3 s = camara->WorldToScreenPoint(punto->transform()->position());
  eng::ScreenRect r;
  ASSERT_TRUE(eng::ScreenRectOf(burbuja, r));
  EXPECT_NEAR(r.center().x, s.x, 1.0f);
  EXPECT_NEAR(r.center().y, s.y, 1.0f);
}

}  // namespace
