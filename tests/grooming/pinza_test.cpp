// The tweezers: the camera zooms in when the step starts; held, their tip plucks the eyebrow hair
// it points at once the circle is full, one hair at a time, until the level's count is reached.
#include <gtest/gtest.h>

#include "grooming/manipular_pinsa.h"
#include "grooming/usar_pinza.h"
#include "grooming_test_support.h"
#include "platform/animation.h"
#include "state/capas.h"

namespace {

using aseo_test::Mundo;
using aseo_test::Oyente;
using aseo_test::PasoHerramienta;
using aseo_test::Pieza;
using aseo_test::PlantillaSimple;

class PinzaTest : public ::testing::Test {
 protected:
  void Empezar(int objetivo, int pelos = 6) {
    for (int i = 0; i < pelos; ++i) cejas.push_back(Pieza(m.w, "Ceja" + std::to_string(i), capas::kPeloCeja));
    paso = std::make_unique<PasoHerramienta>(m.w, "Pinza");
    auto* modelo = m.w.CreateObject("Modelo", paso->obj->transform(), true);
    animador = modelo->AddComponent<eng::Animator>();
    animador->SetEnabled(false);
    // The tip sits outside the tweezers' own volume and looks along its left.
    punta = m.w.CreateObject("Punta", paso->obj->transform(), true);
    punta->transform()->SetLocalPosition(eng::Vec3(-0.08f, 0, 0));
    manija = paso->obj->AddComponent<ManipularPinsa>();
    manija->pinza = modelo;
    pinza = paso->obj->AddComponent<UsarPinza>();
    pinza->_cantidadPelitosObjetivo = objetivo;
    pinza->spawnRaycast = punta;
    pinza->relleno = aseo_test::Circulo(m.w);
    pinza->efectoParticula = std::make_shared<PlantillaSimple>("Arrancado");
    pinza->spawnParticula = punta;
    linea = m.w.CreateObject("Linea")->AddComponent<eng::LineRenderer>();
    pinza->lineRend = linea;
    paso->Listo();
    paso->obj->SetActive(true);
    m.Frame();
  }
  // Puts hair i under the tip; the tweezers see it on the next frame.
  void Apuntar(int i) {
    const eng::Transform* t = punta->transform();
    cejas[i]->transform()->SetPosition(t->position() - t->right() * 0.1f);
  }
  void Cargar() {
    m.Tocar({540, 900});
    Apuntar(0);
    m.Esperar(0.55);
  }

  Mundo m;
  Oyente<> acercar{UsarPinza::AcercarCamara};
  Oyente<int> progreso{UsarPinza::ProgresoPinza};
  Oyente<> terminada{UsarPinza::TareaTerminada};
  std::vector<eng::Ref<eng::GameObject>> cejas;
  std::unique_ptr<PasoHerramienta> paso;
  eng::GameObject* punta = nullptr;
  eng::Animator* animador = nullptr;
  eng::LineRenderer* linea = nullptr;
  ManipularPinsa* manija = nullptr;
  UsarPinza* pinza = nullptr;
};

TEST_F(PinzaTest, TargetFourReportsQuartersAndEndsOnTheFourthPluck) {
  Empezar(4);
  EXPECT_EQ(acercar.veces(), 1u);
  Cargar();
  // The hair that started the circle is plucked as soon as it is full; then one per frame.
  for (int i = 1; i < 4; ++i) {
    Apuntar(i);
    m.Frame();
  }
  std::vector<int> v;
  for (auto& t : progreso.oidos) v.push_back(std::get<0>(t));
  EXPECT_EQ(v, (std::vector<int>{25, 50, 75, 100}));
  EXPECT_EQ(terminada.veces(), 1u);
  EXPECT_FALSE(paso->obj->activeSelf());
  EXPECT_TRUE(cejas[4]);
  EXPECT_EQ(acercar.veces(), 1u);
  EXPECT_TRUE(m.Sono("PlayPinza"));
  EXPECT_TRUE(m.Sono("PlayStepCompleted"));
}

TEST_F(PinzaTest, AHairHeldUnderTheTipIsPluckedOnce) {
  Empezar(4);
  Cargar();
  EXPECT_FALSE(cejas[0]);
  m.Esperar(0.5);
  EXPECT_EQ(progreso.veces(), 1u);
  EXPECT_EQ(pinza->_pelitosQuitados, 1);
}

TEST_F(PinzaTest, ARegrabWaitsForTheCircleAgainAndTheHandleClosesTheTweezersWhileHeld) {
  Empezar(4);
  Cargar();
  EXPECT_TRUE(animador->enabled());
  m.Soltar();
  EXPECT_FALSE(animador->enabled());
  EXPECT_FALSE(pinza->_colisionesPinza);
  m.Esperar(0.35);  // back at rest: the circle is emptied
  EXPECT_EQ(pinza->llenadoCirculo(), 0.0f);
  m.Tocar({540, 900});
  Apuntar(1);
  m.Esperar(0.3);
  EXPECT_TRUE(cejas[1]);
  m.Esperar(0.3);
  EXPECT_FALSE(cejas[1]);
}

TEST_F(PinzaTest, NotHeldPlucksNothingAndHidesTheLine) {
  Empezar(4);
  Apuntar(0);
  m.Esperar(1.0);
  EXPECT_TRUE(cejas[0]);
  EXPECT_FALSE(linea->enabled());
  // Something other than an eyebrow hair under the held tip: nothing either.
  cejas[0]->layer = capas::kPelo;
  m.Tocar({540, 900});
  m.Esperar(1.0);
  EXPECT_TRUE(cejas[0]);
  EXPECT_FALSE(pinza->_primerContacto);
}

TEST_F(PinzaTest, ATargetOfZeroEndsTheFirstTimeTheHeldTweezersPointAtAHair) {
  Empezar(0);
  m.Tocar({540, 900});
  m.Frame();
  EXPECT_EQ(terminada.veces(), 0u);  // pointing at nothing
  Apuntar(0);
  m.Frame();
  EXPECT_EQ(terminada.veces(), 1u);
  EXPECT_TRUE(cejas[0]);  // before anything was plucked
  EXPECT_EQ(progreso.veces(), 0u);
}

}  // namespace
