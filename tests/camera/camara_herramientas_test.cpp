// The grooming shots follow the tools: the tweezers and the placed face cream take the close-up
// with an ease-in blend, the tweezers' end and the mask's peel go back out, and the wide paint
// level widens the orbit.
#include <gtest/gtest.h>

#include "camera/camara_conroller_cm.h"
#include "camera/orbi_trix_brian_ctrl.h"
#include "grooming/senales.h"
#include "tests/camera/camera_rig_support.h"

namespace {

struct Rig {
  MundoDeCamaras m;
  eng::CameraBrain* brain;
  eng::VirtualCamera* orbita;
  eng::VirtualCamera* cerca;
  CamaraConrollerCM* cm;
  explicit Rig(int prioridadCerca = 0, bool check3 = false) {
    eng::Camera* principal = m.Principal();
    brain = principal->gameObject()->AddComponent<eng::CameraBrain>();
    principal->gameObject()->AddComponent<OrbiTrixBrianCTRL>();
    orbita = m.Orbita("CamConRotacion", 1);
    orbita->fieldOfView = 40;
    cerca = m.Fija("CamSinRotacion", prioridadCerca);
    auto* g = m.w.CreateObject("Camaras", nullptr, true);
    cm = g->AddComponent<CamaraConrollerCM>();
    cm->camConRotacion = orbita;
    cm->camSinRotacion = cerca;
    cm->check3 = check3;
    m.w.FinishBuilding(g);
    m.w.Step(MundoDeCamaras::dt);
  }
};

TEST(CamarasYHerramientas, TheTweezersGoToTheCloseUpAndBackOut) {
  Rig r;
  senales::UsarPinza::AcercarCamara.Raise();
  EXPECT_EQ(r.cerca->priority, 1);
  EXPECT_EQ(r.orbita->priority, 0);
  EXPECT_EQ(r.brain->defaultBlend.style, eng::BlendStyle::EaseIn);
  senales::UsarPinza::TareaTerminada.Raise();
  EXPECT_EQ(r.orbita->priority, 1);
  EXPECT_EQ(r.brain->defaultBlend.style, eng::BlendStyle::EaseOut);
}

TEST(CamarasYHerramientas, ThePlacedFaceCreamTakesTheCloseUpAndThePeelGoesBackOut) {
  Rig r;
  senales::MoverCremaFacial::OnCremaPuesta.Raise();
  EXPECT_EQ(r.cerca->priority, 1);
  EXPECT_EQ(r.brain->defaultBlend.style, eng::BlendStyle::EaseIn);
  senales::MascaraBlendshape::OnMascaraQuitada.Raise();
  EXPECT_EQ(r.orbita->priority, 1);
}

TEST(CamarasYHerramientas, TheFaceCreamLeavesAnAuthoredCloseUpAloneUnlessAsked) {
  {
    Rig r(/*prioridadCerca=*/2);
    r.cerca->priority = 0;  // changed after the rig started listening
    senales::MoverCremaFacial::OnCremaPuesta.Raise();
    EXPECT_EQ(r.cerca->priority, 0);
  }
  {
    Rig r(/*prioridadCerca=*/2, /*check3=*/true);
    r.cerca->priority = 0;
    senales::MoverCremaFacial::OnCremaPuesta.Raise();
    EXPECT_EQ(r.cerca->priority, 1);
  }
}

TEST(CamarasYHerramientas, TheWidePaintLevelWidensTheOrbit) {
  Rig r;
  senales::PintarCabellloJinx::OnNivelGoku.Raise();
  r.m.w.Advance(0.6);
  EXPECT_EQ(r.orbita->fieldOfView, 90.0f);
}

}  // namespace
