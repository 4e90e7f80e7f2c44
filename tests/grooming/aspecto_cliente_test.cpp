// How the customer looks as the steps go: the beard's pulse when the razor is put in hand, the
// placeholder hair that goes with the clipper, and the hair models around the spray step.
#include <gtest/gtest.h>

#include "grooming/brillo_barba.h"
#include "grooming/cabello_dummy_desaperecer.h"
#include "grooming/cabello_jinx.h"
#include "grooming/senales.h"
#include "grooming_test_support.h"

namespace {

using aseo_test::Mundo;

// Both signals are raised before a frame passes, so the two tweens run in step and the colour
// checks read them as one pulse.
TEST(BrilloBarba, TheRazorsTwoSignalsStartAPulseThatNeverStopsByItself) {
  Mundo m;
  auto* barba = m.w.CreateObject("Barba");
  auto* piel = barba->AddComponent<eng::MeshRenderer>();
  barba->AddComponent<BrilloBarba>();
  m.Frame();
  senales::UsarCuchilla::CuchillaPuesta.Raise();
  senales::UsarCuchilla::CuchillaPuesta.Raise();
  // Each signal starts its own tween; the second neither replaces nor joins the first.
  EXPECT_EQ(eng::Tween::RunningCount(), 2);
  m.Esperar(1.0);
  // One swing lasts a second: red falls from 1 to 0.5, then climbs back to 1 by the end of the
  // next second.
  EXPECT_NEAR(piel->GetColor().r, 0.5f, 0.02f);
  m.Esperar(1.0);
  EXPECT_NEAR(piel->GetColor().r, 1.0f, 0.02f);
  m.Esperar(30.0);
  EXPECT_TRUE(eng::Tween::IsTweening(barba));
  EXPECT_EQ(m.logs.back(), "Deberia Brillar");
  // It ends when the beard goes away, and a later signal does not start it on a hidden beard.
  barba->SetActive(false);
  // No frame runs between hiding the beard and this count, so both tweens must end with the
  // deactivation itself.
  EXPECT_EQ(eng::Tween::RunningCount(), 0);
  senales::UsarCuchilla::CuchillaPuesta.Raise();
  EXPECT_EQ(eng::Tween::RunningCount(), 0);
}

TEST(CabelloDummyDesaperecer, GoesWhenTheClipperIsDone) {
  Mundo m;
  auto* dummy = m.w.CreateObject("CabelloDummy");
  dummy->AddComponent<CabelloDummyDesaperecer>();
  m.Frame();
  // The razor's finish signal has the same name as the clipper's but is a separate event, and must
  // leave the placeholder visible.
  senales::UsarCuchilla::TareaTerminada.Raise();
  EXPECT_TRUE(dummy->activeSelf());
  AfeitarMaquina::TareaTerminada.Raise();
  EXPECT_FALSE(dummy->activeSelf());
}

struct Cambio {
  // Used as the test's name suffix, so googletest needs it unique and limited to letters, digits
  // and underscores.
  const char* nombre;
  // Points at the signal itself, since raising a copy would not reach the component's
  // subscription.
  eng::Event<>* evento;
  bool check;
  bool pintarVisible, noPintarVisible, pintadoVisible;
};

class CabelloJinxTest : public ::testing::TestWithParam<Cambio> {};

TEST_P(CabelloJinxTest, SwapsTheHairModels) {
  const Cambio& c = GetParam();
  Mundo m;
  auto* pintar = m.w.CreateObject("CabelloPintar");
  auto* noPintar = m.w.CreateObject("CabelloNoPintar");
  auto* pintado = m.w.CreateObject("CabelloPintado");
  // Only cabelloNoPintar starts visible, so a row's expected values show what its signal changed.
  // After the spray, for example, cabelloPintado appears, while cabelloNoPintar is still visible
  // because no earlier step hid it here.
  pintar->SetActive(false);
  pintado->SetActive(false);
  auto* jinx = m.w.CreateObject("Jinx")->AddComponent<CabelloJinx>();
  jinx->cabelloPintar = pintar;
  jinx->cabelloNoPintar = noPintar;
  jinx->cabelloPintado = pintado;
  // Set before the first frame and the signal. With the tweezers' signal it decides whether
  // cabelloNoPintar is hidden (true) or stays beside cabelloPintar (false).
  jinx->check = c.check;
  m.Frame();
  c.evento->Raise();
  EXPECT_EQ(pintar->activeSelf(), c.pintarVisible);
  EXPECT_EQ(noPintar->activeSelf(), c.noPintarVisible);
  EXPECT_EQ(pintado->activeSelf(), c.pintadoVisible);
}

INSTANTIATE_TEST_SUITE_P(
    Pasos, CabelloJinxTest,
    ::testing::Values(Cambio{"AfterTheMask", &senales::MascaraBlendshape::TerminoTarea, false, true, false, false},
                      Cambio{"AfterTheTweezers", &senales::UsarPinza::TareaTerminada, false, true, true, false},
                      Cambio{"AfterTheTweezersChecked", &senales::UsarPinza::TareaTerminada, true, true, false, false},
                      Cambio{"AfterTheRazorChecked", &senales::UsarCuchilla::TareaTerminada, true, true, false, false},
                      Cambio{"AfterTheSpray", &senales::ProgresoCabelloJinx::tareaTerminada, false, false, true, true}),
    [](const ::testing::TestParamInfo<Cambio>& i) { return std::string(i.param.nombre); });

}  // namespace
