// The shared tool handle: grabbed anywhere, dragged at its distance from the finger and at its
// depth, back to rest after the release, the moving-tool signal, and each tool's row of the
// handle table.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "camera/camara_input.h"
#include "grooming/manipular_cuchilla.h"
#include "grooming/manipular_pinsa.h"
#include "grooming/mover_crema_de_afeitar.h"
#include "grooming/mover_crema_facial.h"
#include "grooming/mover_lata_jinx.h"
#include "grooming/mover_latas_pintura.h"
#include "grooming_test_support.h"

namespace {

using aseo_test::Maquinita;
using aseo_test::Mundo;
using aseo_test::Oyente;
using eng::Vec2;
using eng::Vec3;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Euler angles compared as rotations (360 and 0 are the same turn).
void ExpectRotation(eng::Transform* t, Vec3 euler) {
  const float d = glm::dot(t->localRotation(), eng::QuatFromEuler(euler));
  EXPECT_NEAR(std::abs(d), 1.0f, 1e-4f) << "expected " << euler.x << "," << euler.y << "," << euler.z;
}

class ManijaTest : public ::testing::Test {
 protected:
  Mundo m;
  Oyente<bool> moviendo{ManipularAfeitadora::MoviendoHerraminta};
  Vec3 Pantalla(eng::GameObject* g) { return m.camara->WorldToScreenPoint(g->transform()->position()); }
};

TEST_F(ManijaTest, APressAnywhereGrabsTheToolWhichKeepsItsDistanceFromTheFinger) {
  Maquinita maq(m.w, 0);
  maq.obj->SetActive(true);
  m.Frame();
  ExpectNear(maq.obj->transform()->localPosition(), Vec3(0.02f, -0.08f, 0.35f));
  const Vec3 antes = Pantalla(maq.obj);

  // Far from the tool, in a corner: the tool is grabbed all the same and does not jump.
  m.Tocar({100, 100});
  EXPECT_TRUE(maq.manija->onTap);
  ASSERT_EQ(moviendo.veces(), 1u);
  EXPECT_TRUE(std::get<0>(moviendo.oidos[0]));
  ExpectNear(Pantalla(maq.obj), antes, 0.05f);

  // The clipper follows the finger across and one and a half times as far up, at its depth.
  m.Mover({300, 200});
  const Vec3 despues = Pantalla(maq.obj);
  EXPECT_NEAR(despues.x - antes.x, 200.0f, 0.5f);
  EXPECT_NEAR(despues.y - antes.y, 150.0f, 0.5f);
  EXPECT_NEAR(despues.z, antes.z, 1e-4f);
  EXPECT_NEAR(maq.manija->mZCoord, antes.z, 1e-4f);
}

TEST_F(ManijaTest, APressOnAButtonGrabsTheToolToo) {
  auto* canvas = m.w.CreateObject("Canvas");
  canvas->AddComponent<eng::Canvas>();
  auto* boton = m.w.CreateObject("Back", canvas->transform());
  boton->AddComponent<eng::RectTransform>()->sizeDelta = {400, 400};
  boton->AddComponent<eng::Image>();
  boton->AddComponent<eng::Button>();
  Maquinita maq(m.w, 0);
  maq.obj->SetActive(true);
  m.Frame();
  const Vec2 centro = eng::ScreenCenterOf(boton);
  ASSERT_GE(centro.x, 0.0f);
  m.Tocar(centro);
  EXPECT_TRUE(maq.manija->onTap);
}

TEST_F(ManijaTest, AfterTheReleaseTheToolReturnsToRestAndThenFreesTheCamera) {
  Maquinita maq(m.w, 0);
  maq.obj->SetActive(true);
  m.Frame();
  m.Tocar({540, 960});
  m.Mover({800, 1400});
  m.Esperar(0.6);
  ExpectRotation(maq.obj->transform(), Vec3(90, 0, 0));
  m.Soltar();
  EXPECT_FALSE(maq.manija->onTap);
  EXPECT_EQ(moviendo.veces(), 1u);  // still only the grab
  m.Esperar(0.25);
  EXPECT_EQ(moviendo.veces(), 1u);
  m.Esperar(0.1);
  ASSERT_EQ(moviendo.veces(), 2u);
  EXPECT_FALSE(std::get<0>(moviendo.oidos[1]));
  ExpectNear(maq.obj->transform()->localPosition(), Vec3(0.02f, -0.08f, 0.35f));
  ExpectRotation(maq.obj->transform(), Vec3(0, 0, 0));
}

TEST_F(ManijaTest, ReleasingAndGrabbingAgainWaitsAnotherHalfSecondBeforeCutting) {
  Maquinita maq(m.w, 4);
  std::vector<eng::Ref<eng::GameObject>> pelos;
  for (int i = 0; i < 4; ++i) pelos.emplace_back(maq.PeloDeCabello(i));
  maq.obj->SetActive(true);
  m.Frame();
  m.Tocar({540, 960});
  maq.Acercar(pelos[0].get());
  m.Esperar(0.6);
  maq.Acercar(pelos[1].get());
  m.Frame();
  EXPECT_EQ(maq.maquina->_pelosCortados, 1);
  pelos[0]->transform()->SetPosition(Vec3(50, 0, 0));  // the hair that started the circle
  m.Soltar();
  m.Esperar(0.4);  // back at rest: the circle is empty again
  EXPECT_EQ(maq.maquina->llenadoCirculo(), 0.0f);
  EXPECT_FALSE(maq.maquina->_primerContacto);

  m.Tocar({540, 960});
  m.Esperar(0.6);  // the blade runs again, but no hair has started the circle yet
  maq.Acercar(pelos[2].get());
  m.Frame();
  EXPECT_EQ(maq.maquina->_pelosCortados, 1);
  m.Esperar(0.6);
  maq.Acercar(pelos[3].get());
  m.Frame();
  EXPECT_EQ(maq.maquina->_pelosCortados, 2);
}

TEST_F(ManijaTest, AFinishedClipperFreesTheCameraASecondAfterItWentAway) {
  Maquinita maq(m.w, 0);
  maq.obj->SetActive(true);
  m.Frame();
  m.Tocar({540, 960});
  maq.obj->SetActive(false);  // the step is done while the tool is held
  m.Esperar(0.9);
  EXPECT_EQ(moviendo.veces(), 1u);
  m.Esperar(0.2);
  ASSERT_EQ(moviendo.veces(), 2u);
  EXPECT_FALSE(std::get<0>(moviendo.oidos[1]));
}

TEST_F(ManijaTest, TheHeldToolsScreenPositionGoesToTheCameraInput) {
  auto* input = m.w.CreateObject("CamaraInput")->AddComponent<CamaraInput>();
  Maquinita maq(m.w, 0);
  maq.obj->SetActive(true);
  m.Frame();
  ExpectNear(input->toolObjectPos, Pantalla(maq.obj), 0.01f);
  m.Tocar({540, 960});
  m.Mover({100, 960});
  ExpectNear(input->toolObjectPos, Pantalla(maq.obj), 0.01f);
}

// Every tool's row: rest place, turns, what its return does and its delay after the step ends.
struct Fila {
  const char* nombre;
  std::function<ManijaHerramienta*(eng::GameObject*)> crear;
  eng::Event<bool>* evento;
  Vec3 reposo;
  std::optional<Vec3> giroAlTomar, giroAlSoltar;
  bool avisaAlVolver;
  std::optional<float> esperaAlTerminar;
  bool publica;
  bool avisaAlSoltar = false;  // the tool's own release frees the camera at once as well
};

template <class T>
std::function<ManijaHerramienta*(eng::GameObject*)> Crear() {
  return [](eng::GameObject* g) -> ManijaHerramienta* { return g->AddComponent<T>(); };
}

const Vec3 kAbajo(0.02f, -0.08f, 0.35f);
const Fila kFilas[] = {
    {"ManipularAfeitadora", Crear<ManipularAfeitadora>(), &ManipularAfeitadora::MoviendoHerraminta, kAbajo,
     Vec3(90, 0, 0), Vec3(0, 0, 0), true, 1.0f, true},
    {"MoverCremaDeAfeitar", Crear<MoverCremaDeAfeitar>(), &MoverCremaDeAfeitar::MoviendoHerraminta, kAbajo,
     Vec3(0, 0, 0), Vec3(0, 180, 0), true, 1.0f, true},
    {"ManipularCuchilla", Crear<ManipularCuchilla>(), &ManipularCuchilla::MoviendoHerraminta,
     Vec3(0.02f, 0.08f, 0.35f), std::nullopt, std::nullopt, false, std::nullopt, true, true},
    {"MoverCremaFacial", Crear<MoverCremaFacial>(), &MoverCremaFacial::MoviendoHerraminta, kAbajo,
     Vec3(-90, 0, 0), Vec3(0, 180, 0), true, 0.5f, false},
    {"MoverLatasPintura", Crear<MoverLatasPintura>(), &MoverLatasPintura::MoviendoHerraminta, kAbajo,
     Vec3(0, 0, 0), Vec3(0, 180, 0), true, 1.0f, true, true},
    {"MoverLataJinx", Crear<MoverLataJinx>(), &MoverLataJinx::MoviendoHerraminta, kAbajo, Vec3(0, 0, 0),
     Vec3(0, 180, 0), true, 1.0f, true, true},
    {"ManipularPinsa", Crear<ManipularPinsa>(), &ManipularPinsa::MoviendoHerraminta, kAbajo, std::nullopt,
     std::nullopt, true, 1.0f, true, true},
};

class FilaDeManija : public ::testing::TestWithParam<Fila> {};

TEST_P(FilaDeManija, FollowsItsRowOfTheTable) {
  const Fila& f = GetParam();
  Mundo m;
  auto* input = m.w.CreateObject("CamaraInput")->AddComponent<CamaraInput>();
  Oyente<bool> moviendo(*f.evento);
  auto* g = m.w.CreateObject(f.nombre);
  g->SetActive(false);
  g->transform()->SetLocalEulerAngles(Vec3(0, 30, 0));  // authored at some angle
  f.crear(g);
  g->SetActive(true);
  m.Frame();
  ExpectNear(g->transform()->localPosition(), f.reposo);
  if (f.publica) ExpectNear(input->toolObjectPos, m.camara->WorldToScreenPoint(g->transform()->position()), 0.01f);
  else ExpectNear(input->toolObjectPos, Vec3(0), 1e-6f);

  m.Tocar({540, 960});
  ASSERT_EQ(moviendo.veces(), 1u);
  EXPECT_TRUE(std::get<0>(moviendo.oidos[0]));
  m.Esperar(0.55);
  ExpectRotation(g->transform(), f.giroAlTomar.value_or(Vec3(0, 30, 0)));
  m.Soltar();
  m.Esperar(0.35);
  ExpectRotation(g->transform(), f.giroAlSoltar.value_or(f.giroAlTomar.value_or(Vec3(0, 30, 0))));
  ExpectNear(g->transform()->localPosition(), f.reposo);
  EXPECT_EQ(moviendo.veces(), 1u + (f.avisaAlSoltar ? 1u : 0u) + (f.avisaAlVolver ? 1u : 0u));

  // The step ends: MovimientoCamara once more after the tool's delay, though the tool is gone.
  const size_t antes = moviendo.veces();
  g->SetActive(false);
  if (f.esperaAlTerminar && f.avisaAlVolver) {
    m.Esperar(*f.esperaAlTerminar - 0.05f);
    EXPECT_EQ(moviendo.veces(), antes);
    m.Esperar(0.1);
    ASSERT_EQ(moviendo.veces(), antes + 1);
    EXPECT_FALSE(std::get<0>(moviendo.oidos.back()));
  }
  m.Esperar(2.0);
  EXPECT_EQ(moviendo.veces(), antes + (f.esperaAlTerminar && f.avisaAlVolver ? 1u : 0u));
}

INSTANTIATE_TEST_SUITE_P(Manijas, FilaDeManija, ::testing::ValuesIn(kFilas),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
