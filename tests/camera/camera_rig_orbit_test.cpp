// The touch orbit of the grooming rig: how fast the held tool (or, at the photo moment, the
// finger) turns the orbit at each place on the screen, and when it does not turn at all.
#include <gtest/gtest.h>

#include "camera/boton_camara.h"
#include "camera/camara_controller_v2.h"
#include "camera/camara_input.h"
#include "grooming/cambiar_de_herramienta.h"
#include "tests/camera/camera_rig_support.h"

namespace {

// One place of the tool: screen width and x in pixels, speed in degrees per second. A positive
// speed, with the tool on the left, raises the heading.
struct CasoVelocidad {
  int ancho;
  float x;
  float velocidad;
};

class VelocidadOrbitaTest : public ::testing::TestWithParam<CasoVelocidad> {};

// The speed is read off the orbit itself: the heading it gains over one second held still.
TEST_P(VelocidadOrbitaTest, TheToolsPlaceOnScreenSetsTheOrbitSpeed) {
  const CasoVelocidad& c = GetParam();
  MundoDeCamaras m;
  m.Pantalla(c.ancho);
  eng::VirtualCamera* orbita = m.Orbita("CamConRotacion", 1);
  orbita->gameObject()->AddComponent<CamaraControllerV2>();
  auto* input = m.w.CreateObject("CamaraInput")->AddComponent<CamaraInput>();
  m.w.Step(MundoDeCamaras::dt);
  input->toolObjectPos = eng::Vec3(c.x, 900, 0.4f);

  // The finger is at the centre, where it would give no speed itself, so what turns the orbit is
  // the tool's x. The press already runs a frame, which is why the starting heading is read after
  // it.
  m.Bajar({540, 900});
  const float antes = orbita->orbital.headingBias;
  m.w.Advance(1.0);
  EXPECT_NEAR(input->moveSpeed, c.velocidad, 0.01f);
  EXPECT_NEAR(orbita->orbital.headingBias - antes, c.velocidad, 0.05f);
}

// With h as half the width, the moving cases fit 10 + 80 * |x - h| / h: x = 431 is 109 px off 540,
// which gives 10 + 16.148. The speed therefore drops from about 26 to 0 at the edge of the dead
// zone, and beyond 2 h it goes on above 90.
INSTANTIATE_TEST_SUITE_P(Casos, VelocidadOrbitaTest,
                         ::testing::Values(CasoVelocidad{1080, 0, 90},
                                           CasoVelocidad{1080, 431, 26.148f},
                                           CasoVelocidad{1080, 432, 0},  // the dead zone: 0.8 h ...
                                           CasoVelocidad{1080, 540, 0},
                                           CasoVelocidad{1080, 648, 0},  // ... to 1.2 h
                                           CasoVelocidad{1080, 649, -26.148f},
                                           CasoVelocidad{1080, 1080, -90},
                                           // An odd width rounds its half down: h = 540 again.
                                           CasoVelocidad{1081, 431, 26.148f},
                                           CasoVelocidad{1081, 1080, -90},
                                           CasoVelocidad{1081, 1081, -90.148f}),
                         [](const auto& info) {
                           // GoogleTest wants unique names without punctuation; the cast drops the
                           // decimal point that to_string would print for a float. Two cases of
                           // one width therefore need different whole x values.
                           return "Width" + std::to_string(info.param.ancho) + "At" +
                                  std::to_string(static_cast<int>(info.param.x));
                         });

TEST(CamaraInput, HalfWidthIsRoundedDown) {
  EXPECT_FLOAT_EQ(CamaraInput::VelocidadOrbita(431.5f, 1081 / 2), CamaraInput::VelocidadOrbita(431.5f, 540));
  // 431.5 lies left of the dead zone for both halves (it begins at 432 and at 432.8), so both
  // speeds are non-zero and differ: about 26.07 against 26.19.
  EXPECT_NE(CamaraInput::VelocidadOrbita(431.5f, 540), CamaraInput::VelocidadOrbita(431.5f, 541));
}

struct RigDeOrbita {
  MundoDeCamaras m;
  eng::VirtualCamera* orbita;
  CamaraInput* input;
  RigDeOrbita() {
    m.Pantalla(1080);
    orbita = m.Orbita("CamConRotacion", 1);
    orbita->gameObject()->AddComponent<CamaraControllerV2>();
    input = m.w.CreateObject("CamaraInput")->AddComponent<CamaraInput>();
    m.w.Step(MundoDeCamaras::dt);
  }
  float Giro() const { return orbita->orbital.headingBias; }
};

TEST(CamaraInput, TheOrbitTurnsOnlyWhileTheScreenIsHeld) {
  RigDeOrbita r;
  r.input->toolObjectPos = eng::Vec3(0, 900, 0.4f);
  r.m.w.Advance(0.5);
  EXPECT_EQ(r.Giro(), 0.0f) << "a tool at the edge that nobody holds turns nothing";

  r.m.Bajar({100, 900});
  r.m.w.Advance(0.5);
  EXPECT_GT(r.input->waitTime, 0.45f);
  r.m.Subir();
  EXPECT_EQ(r.input->waitTime, 0.0f);
  const float quieto = r.Giro();
  EXPECT_NEAR(quieto, 90 * (0.5f + MundoDeCamaras::dt), 0.01f) << "the press frame and the held ones";
  r.m.w.Advance(0.5);
  EXPECT_EQ(r.Giro(), quieto) << "the angle stays where it was let go";
}

TEST(CamaraInput, AtThePhotoMomentTheFingerSteersAndThePhotoStopsIt) {
  RigDeOrbita r;
  r.input->toolObjectPos = eng::Vec3(0, 900, 0.4f);  // the tool's last place no longer counts
  CambiarDeHerramienta::UltimaTareaTerminada.Raise();
  EXPECT_TRUE(r.input->_takingPhoto);

  r.m.Bajar({540, 900});
  r.m.w.Advance(0.5);
  EXPECT_EQ(r.Giro(), 0.0f) << "a finger at the centre does not turn";
  r.m.Mover({0, 900});
  const float antes = r.Giro();
  r.m.w.Advance(1.0);
  EXPECT_NEAR(r.Giro() - antes, 90.0f, 0.05f);

  BotonCamara::SacoFoto.Raise();
  const float foto = r.Giro();
  r.m.w.Advance(1.0);
  // The finger was still down at the left edge when the photo was taken; letting go and pressing
  // again shows that a new touch does not bring the steering back.
  r.m.Subir();
  r.m.Bajar({0, 900});
  r.m.w.Advance(1.0);
  EXPECT_EQ(r.Giro(), foto) << "after the photo no touch turns the orbit";
}

TEST(CamaraInput, AnInactiveInputHearsNoSignals) {
  RigDeOrbita r;
  r.input->gameObject()->SetActive(false);
  CambiarDeHerramienta::UltimaTareaTerminada.Raise();
  BotonCamara::SacoFoto.Raise();
  EXPECT_FALSE(r.input->_takingPhoto);
  EXPECT_TRUE(r.input->_mover);
  r.input->gameObject()->SetActive(true);
  // The signal is static, so its count covers every listener in the program: one means the input
  // subscribed again on activation, and only once.
  EXPECT_EQ(CambiarDeHerramienta::UltimaTareaTerminada.HandlerCount(), 1u);
}

TEST(CamaraControllerV2, TurnsAtThirtyDegreesOrTenWhileShaving) {
  RigDeOrbita r;
  auto* ctrl = CamaraControllerV2::Instance();
  ASSERT_NE(ctrl, nullptr);
  ASSERT_EQ(ctrl->GetOrbitalTransposer(), &r.orbita->orbital);
  // The half-second step sets the time MoverCamara works with: 30 * 0.5 adds 15 to the left, the
  // centre adds nothing, and 10 * 0.5 while shaving takes 5 off to the right, leaving 10.
  r.m.w.Step(0.5f);
  ctrl->MoverCamara(CamaraInput::Direccion::Izquierda);
  EXPECT_FLOAT_EQ(r.Giro(), 15.0f);
  ctrl->MoverCamara(CamaraInput::Direccion::Centro);
  EXPECT_FLOAT_EQ(r.Giro(), 15.0f);
  VariablesEstaticas::CheckAfeitando = true;
  ctrl->MoverCamara(CamaraInput::Direccion::Derecha);
  EXPECT_FLOAT_EQ(r.Giro(), 10.0f);
}

}  // namespace
