// Turning the head is taught in the first grooming scene: the hint comes a moment after the
// first grab, goes once the player has turned the head far enough (or the task is done), and
// never comes back.
#include <gtest/gtest.h>

#include "camera/camara_controller_v2.h"
#include "camera/tutorial_giro.h"
#include "grooming/manipular_afeitadora.h"
#include "grooming/senales.h"
#include "tests/camera/camera_rig_support.h"

namespace {

struct PrimeraVez : ::testing::Test {
  test_support::MundoDePrueba m{{.escena = std::nullopt, .contenido = true, .sinAnuncios = true}};
  eng::GameObject* panel = nullptr;

  void Cargar(bool yaVisto) {
    if (yaVisto) m.store.SetInt(claves::tutochekgiro.nombre, 1);
    CargarEscenaDelJuego(m, 4);
    panel = m.w.Find("PanelTutoGiro", true);
    ASSERT_TRUE(panel);
    ASSERT_FALSE(panel->activeSelf());
  }
  static void Agarrar(bool si) { ManipularAfeitadora::MoviendoHerraminta.Raise(si); }
  static void Girar(float grados) { CamaraControllerV2::Instance()->GetOrbitalTransposer()->headingBias += grados; }
};

TEST_F(PrimeraVez, TheHintComesAfterTheFirstGrabAndGoesOnceTheHeadHasTurned) {
  Cargar(false);
  Agarrar(true);
  m.Segundos(TutorialGiro::kEsperaMostrar - 0.1);
  EXPECT_FALSE(panel->activeSelf()) << "the first panels go first";
  m.Segundos(0.2);
  ASSERT_TRUE(panel->activeSelf());
  Girar(20);  // not far enough yet
  m.Segundos(2);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(m.Int("tutochekgiro"), 0);
  Girar(15);
  m.Segundos(TutorialGiro::kEsperaApagar - 0.1);
  EXPECT_TRUE(panel->activeSelf()) << "a moment to see it work";
  m.Segundos(0.2);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(m.Int("tutochekgiro"), 1);
  Agarrar(false);
  Agarrar(true);
  m.Segundos(2);
  EXPECT_FALSE(panel->activeSelf()) << "shown once";
}

TEST_F(PrimeraVez, AFinishedTaskEndsTheHintAndItIsNotShownAgain) {
  Cargar(false);
  Agarrar(true);
  m.Segundos(1.5);
  ASSERT_TRUE(panel->activeSelf());
  senales::SpawnBrillo::Brillando.Raise(true);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(m.Int("tutochekgiro"), 1);
}

TEST_F(PrimeraVez, APlayerWhoHasSeenItNeverGetsIt) {
  Cargar(true);
  Agarrar(true);
  m.Segundos(3);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
