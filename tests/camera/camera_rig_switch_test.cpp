// Switching shots: the grooming scene's orbit and close-up with the three-call zoom out, the
// photo framing and its cut, and the cashier scene's counter view.
#include <gtest/gtest.h>

#include "camera/camara_caja.h"
#include "camera/camara_conroller_cm.h"
#include "camera/orbi_trix_brian_ctrl.h"
#include "cashier/cliente_pago.h"
#include "cashier/vuelto.h"
#include "grooming/cambiar_de_herramienta.h"
#include "tests/camera/camera_rig_support.h"

namespace {

// Checks which virtual camera is live after the game's calls and signals, and how the view gets
// there. Controllers change priorities, fields of view or the brain's default blend; the brain
// takes up a new priority on a world step, so tests step before asking for the active camera. The
// rig wires one orbit and one close-up to the grooming controller, with the blend controller
// beside the brain. The cashier test builds its own pair of cameras, whose components swap
// priorities on static signals.
struct RigGrooming {
  MundoDeCamaras m;
  eng::Camera* principal;
  eng::CameraBrain* brain;
  eng::VirtualCamera* orbita;
  eng::VirtualCamera* cerca;
  CamaraConrollerCM* cm;
  OrbiTrixBrianCTRL* blends;
  RigGrooming() {
    principal = m.Principal();
    brain = principal->gameObject()->AddComponent<eng::CameraBrain>();
    blends = principal->gameObject()->AddComponent<OrbiTrixBrianCTRL>();
    // The orbit starts live, with priority 1 against 0. The two fields of view, 40 and 30, differ
    // so that a check on the lens tells the shots apart.
    orbita = m.Orbita("CamConRotacion", 1);
    orbita->fieldOfView = 40;
    cerca = m.Fija("CamSinRotacion", 0);
    cerca->fieldOfView = 30;
    cm = m.w.CreateObject("Camaras")->AddComponent<CamaraConrollerCM>();
    cm->camConRotacion = orbita;
    cm->camSinRotacion = cerca;
    m.w.Step(MundoDeCamaras::dt);
  }
  // Steps once before reading, since a priority changed by a call reaches the brain only on a
  // step.
  eng::VirtualCamera* Mostrada() {
    m.w.Step(MundoDeCamaras::dt);
    return brain->activeVirtualCamera();
  }
};

TEST(CamaraConrollerCM, ZoomingBackOutTakesThreeCallsToSettle) {
  RigGrooming r;
  r.cm->CambiarSinRotacion();
  // Turned away from 0 so that the reset checked after the first `AlejarCamara` can be seen.
  r.orbita->orbital.headingBias = 70;
  EXPECT_EQ(r.Mostrada(), r.cerca);

  r.cm->AlejarCamara();  // first: back to the orbit, the close-up widens to 80
  EXPECT_EQ(r.Mostrada(), r.orbita);
  EXPECT_EQ(r.orbita->orbital.headingBias, 0.0f) << "the orbit returns to its authored angle";
  EXPECT_EQ(r.cerca->fieldOfView, 80.0f);
  EXPECT_TRUE(r.cm->check);

  // Returns to the close-up, so that the second call has a shot it could leave and staying there
  // means something.
  r.cm->CambiarSinRotacion();
  r.cm->AlejarCamara();  // second: switches nothing, only remembers it
  EXPECT_EQ(r.Mostrada(), r.cerca);
  EXPECT_TRUE(r.cm->check2);

  r.cm->AlejarCamara();  // third and later: back to the orbit
  EXPECT_EQ(r.Mostrada(), r.orbita);
  // With both flags set, a single call now brings the orbit back: the extra calls are needed only
  // once.
  r.cm->CambiarSinRotacion();
  r.cm->AlejarCamara();
  EXPECT_EQ(r.Mostrada(), r.orbita);
}

TEST(CamaraConrollerCM, TheLastTaskCutsToThePhotoFraming) {
  RigGrooming r;
  // A two-second blend is set on purpose: without the controller's switch to a cut, the step after
  // the signal would still be blending.
  r.brain->defaultBlend = {eng::BlendStyle::EaseInOut, 2.0f};
  r.cm->CambiarSinRotacion();
  // Three seconds outlast that blend, so the close-up is settled before the signal.
  r.m.w.Advance(3.0);
  ASSERT_EQ(r.brain->activeVirtualCamera(), r.cerca);

  CambiarDeHerramienta::UltimaTareaTerminada.Raise();
  // Priorities, lens and blend style change during `Raise` itself, before any step; only the
  // brain's choice of camera waits for the next one.
  EXPECT_EQ(r.orbita->priority, 1);
  EXPECT_EQ(r.cerca->priority, 0);
  EXPECT_EQ(r.orbita->fieldOfView, 80.0f);
  EXPECT_FLOAT_EQ(r.orbita->composer.screenY, 0.57f);
  EXPECT_EQ(r.brain->defaultBlend.style, eng::BlendStyle::Cut);
  EXPECT_EQ(r.brain->defaultBlend.duration, 2.0f) << "a cut leaves the duration alone";
  r.m.w.Step(MundoDeCamaras::dt);
  EXPECT_EQ(r.brain->activeVirtualCamera(), r.orbita);
  EXPECT_FALSE(r.brain->isBlending());
  EXPECT_FLOAT_EQ(r.principal->fieldOfView, 80.0f) << "the photo framing shows at once";
}

// The cut may have left the back of the head in view: the photo framing faces the customer.
TEST(CamaraConrollerCM, ThePhotoFramingTurnsTheOrbitBackToTheFace) {
  RigGrooming r;
  r.orbita->orbital.headingBias = 160;
  r.cm->CamaraParaFoto();
  EXPECT_EQ(r.orbita->orbital.headingBias, 0.0f);
}

TEST(CamaraConrollerCM, TheWidePaintLevelWidensTheOrbitInHalfASecond) {
  RigGrooming r;
  r.cm->AlejarCamaraGoku();
  // Halfway, the lens must be strictly between 40 and 90; at 0.55 s it must be exactly 90, with no
  // remainder from the tween.
  r.m.w.Advance(0.25);
  EXPECT_GT(r.orbita->fieldOfView, 40.0f);
  EXPECT_LT(r.orbita->fieldOfView, 90.0f);
  r.m.w.Advance(0.3);
  EXPECT_EQ(r.orbita->fieldOfView, 90.0f);
}

TEST(OrbiTrixBrianCTRL, BlendsIntoAndOutOfTheCloseUpInOneSecond) {
  RigGrooming r;
  r.blends->TransicionInPinza();
  EXPECT_EQ(r.brain->defaultBlend.style, eng::BlendStyle::EaseIn);
  EXPECT_EQ(r.brain->defaultBlend.duration, 1.0f);
  r.cm->CambiarSinRotacion();
  // The one-second blend is still running at 0.5 s and over at 1.05 s, when the main camera has
  // the close-up's 30 degrees.
  r.m.w.Advance(0.5);
  EXPECT_TRUE(r.brain->isBlending());
  r.m.w.Advance(0.55);
  EXPECT_FALSE(r.brain->isBlending());
  EXPECT_FLOAT_EQ(r.principal->fieldOfView, 30.0f);
  r.blends->TransicionOutPinza();
  EXPECT_EQ(r.brain->defaultBlend.style, eng::BlendStyle::EaseOut);
  EXPECT_EQ(r.brain->defaultBlend.duration, 1.0f);
}

TEST(CamaraCaja, TheViewGoesToTheCounterForPayingAndBackWhenTheChangeIsDone) {
  MundoDeCamaras m(5);
  eng::Camera* principal = m.Principal();
  auto* brain = principal->gameObject()->AddComponent<eng::CameraBrain>();
  // A cut of zero length lets one step be enough to see each swap.
  brain->defaultBlend = {eng::BlendStyle::Cut, 0};
  eng::VirtualCamera* vista = m.Fija("CamaraPrincipal", 1);
  vista->gameObject()->AddComponent<CamaraPrincipal>();
  eng::VirtualCamera* mostrador = m.Fija("CamaraCaja", 0);
  mostrador->gameObject()->AddComponent<CamaraCaja>();
  m.w.Step(MundoDeCamaras::dt);
  EXPECT_EQ(brain->activeVirtualCamera(), vista);

  ClientePago::LlegaAlMostrador.Raise();
  EXPECT_EQ(mostrador->priority, 1);
  EXPECT_EQ(vista->priority, 0);
  m.w.Step(MundoDeCamaras::dt);
  EXPECT_EQ(brain->activeVirtualCamera(), mostrador);

  Vuelto::terminoVuelto.Raise();
  EXPECT_EQ(mostrador->priority, 0);
  EXPECT_EQ(vista->priority, 1);
  m.w.Step(MundoDeCamaras::dt);
  EXPECT_EQ(brain->activeVirtualCamera(), vista);
}

}  // namespace
