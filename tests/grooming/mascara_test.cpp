// The face mask: the applicator paints the face through its tip, the change counter measures
// the masked share against a goal fixed once, and the peel is a drag on the mask that plays its
// blend-shape animation and, when the mask goes away, completes the step.
#include <gtest/gtest.h>

#include "flow/tutorial_drag_to_peel.h"
#include "grooming/aplicar_crema.h"
#include "grooming/cambiar_material.h"
#include "grooming/cambiar_textura_modelos.h"
#include "grooming/mascara_blendshape.h"
#include "grooming/mover_crema_facial.h"
#include "grooming/progreso_mascara.h"
#include "grooming_test_support.h"
#include "platform/animation.h"
#include "platform/paint.h"
#include "state/capas.h"

namespace {

using aseo_test::Mundo;
using aseo_test::Oyente;

// A face texture of 100 × 100 texels, none masked, with its change counter and the progress.
class ProgresoMascaraTest : public ::testing::Test {
 protected:
  // The size, base colour and reference are set before FinishBuilding and the first frame, so each
  // test starts from a black texture of 100 × 100 = 10000 texels, and one texel is 0.01 % of the
  // face.
  void SetUp() override {
    auto* g = m.w.CreateObject("Cara", nullptr, true);
    textura = g->AddComponent<eng::PaintableTexture>();
    textura->width = textura->height = 100;
    textura->baseColor = eng::Color::Black();
    contador = g->AddComponent<eng::ChangeCounter>();
    contador->reference = eng::Color::White();  // the mask's colour
    progreso = g->AddComponent<ProgresoMascara>();
    m.w.FinishBuilding(g);
    m.Frame();
  }
  // Replaces the whole texture instead of adding to it: the first `texeles` texels turn white and
  // the rest go back to black, so two calls don't sum. It then raises sePinto by hand, the event
  // the applicator raises when it paints, and that makes the progress compute. `texeles` must not
  // exceed 10000, the size of the buffer.
  void Enmascarar(int texeles) {
    std::vector<eng::Rgba8> px(10000, eng::Rgba8{0, 0, 0, 255});
    for (int i = 0; i < texeles; ++i) px[i] = eng::Rgba8{255, 255, 255, 255};
    textura->SetPixels(px);
    AplicarCrema::sePinto.Raise();
  }
  Mundo m;
  eng::PaintableTexture* textura = nullptr;
  eng::ChangeCounter* contador = nullptr;
  ProgresoMascara* progreso = nullptr;
  // The listeners are built with the fixture, before SetUp, so they also hear whatever the first
  // frame raises. Declared after the world, they are destroyed before it.
  Oyente<int> reportado{ProgresoMascara::progresoMascara};
  Oyente<> terminada{ProgresoMascara::tareaTerminada};
};

// The goal is seven tenths of what was still unmasked: (10000 - 2000) × 0.7 = 5600. Progress is
// measured against that goal and not against the face, so 2800 masked texels report 50.
TEST_F(ProgresoMascaraTest, TwoThousandLeftOutOfTenThousandMakeAGoalOfFiftySixHundred) {
  progreso->pixelesDeMascaraPintada = 2000;
  EXPECT_EQ(progreso->_cantidadTotalPixeles, 0);  // the counter had not measured yet
  Enmascarar(2800);
  EXPECT_EQ(progreso->_cantidadTotalPixeles, 10000);
  EXPECT_EQ(progreso->_cantidadDePixelsAPintar, 5600);
  EXPECT_EQ(std::get<0>(reportado.oidos.back()), 50);
  EXPECT_EQ(terminada.veces(), 0u);
  // One texel short of the goal is 99.98 %. A progress that rounded up before comparing would end
  // the step here.
  Enmascarar(5599);
  EXPECT_EQ(terminada.veces(), 0u);
  Enmascarar(5600);
  EXPECT_EQ(std::get<0>(reportado.oidos.back()), 100);
  EXPECT_EQ(terminada.veces(), 1u);
  EXPECT_FALSE(progreso->gameObject()->activeSelf());
  EXPECT_TRUE(m.Sono("PlayStepCompleted"));
}

// With nothing masked beforehand the goal is 10000 × 0.7 = 7000, computed at the first paint event
// even though that event brings no masked texel.
TEST_F(ProgresoMascaraTest, TheGoalIsFixedByTheFirstComputation) {
  Enmascarar(0);
  EXPECT_EQ(progreso->_cantidadDePixelsAPintar, 7000);
  // Halving the measured area would give 5000 texels and a goal of 3500 if the total were read
  // again. The stored 10000 and 7000 must survive the new measurement.
  contador->maskRect = eng::Vec4(0, 0, 0.5f, 1);  // half the face counts from now on
  contador->Remeasure();
  Enmascarar(3500);
  EXPECT_EQ(progreso->_cantidadTotalPixeles, 10000);
  EXPECT_EQ(progreso->_cantidadDePixelsAPintar, 7000);
}

// The whole face counts as masked in advance, so the goal is (10000 - 10000) × 0.7 = 0. The
// percentage would then divide by zero, and any count would reach the goal; the expected result is
// a report of 0 and no completion, even with all texels white.
TEST_F(ProgresoMascaraTest, AGoalOfNothingReportsZeroAndNeverEnds) {
  progreso->pixelesDeMascaraPintada = 10000;
  Enmascarar(10000);
  EXPECT_EQ(std::get<0>(reportado.oidos.back()), 0);
  EXPECT_EQ(terminada.veces(), 0u);
}

TEST(ProgresoMascara, ACounterThatHadMeasuredAlreadyStillGivesAGoal) {
  Mundo m;
  auto* g = m.w.CreateObject("Cara", nullptr, true);
  auto* tex = g->AddComponent<eng::PaintableTexture>();
  tex->width = tex->height = 10;
  tex->baseColor = eng::Color::Black();
  g->AddComponent<eng::ChangeCounter>();
  m.w.FinishBuilding(g);
  // This frame runs before the progress exists, so the counter's first measurement is already past
  // when the progress is added. The progress has to pick up the existing total of 100 rather than
  // wait for a change.
  m.Frame();
  // The progress comes later, on an object that was switched off and on again.
  auto* p = g->AddComponent<ProgresoMascara>();
  m.Frame();
  EXPECT_EQ(p->_cantidadTotalPixeles, 100);
  Oyente<> terminada(ProgresoMascara::tareaTerminada);
  // All 100 texels go past the goal of 70 in one step; overshooting still completes once.
  tex->Fill(eng::Color::White());
  AplicarCrema::sePinto.Raise();
  EXPECT_EQ(p->_cantidadDePixelsAPintar, 70);
  EXPECT_EQ(terminada.veces(), 1u);
}

TEST(AplicarCrema, PaintsTheFaceUnderTheTipAndNothingElse) {
  Mundo m;
  auto* cara = m.w.CreateObject("Cara");
  cara->layer = capas::kCaraMascara;
  // The face lies one unit straight below the applicator, which is not rotated, so the tip has to
  // paint downwards to reach it. The quad's middle is right under the tip, which is why texel (8,
  // 8) of the 16 × 16 texture is the one examined.
  cara->transform()->SetPosition(eng::Vec3(0, -1, 2));
  cara->transform()->SetLocalEulerAngles(eng::Vec3(90, 0, 0));  // facing up, at the tip
  cara->AddComponent<eng::MeshRenderer>()->primitive = eng::PrimitiveType::Quad;
  cara->AddComponent<eng::MeshCollider>();
  auto* tex = cara->AddComponent<eng::PaintableTexture>();
  tex->width = tex->height = 16;
  tex->baseColor = eng::Color::Black();
  auto* aplicador = m.w.CreateObject("Aplicador");
  aplicador->transform()->SetPosition(eng::Vec3(0, 0, 2));
  auto* decal = aplicador->AddComponent<eng::DecalPainter>();
  decal->brush.color = eng::Color::White();
  decal->brush.size = eng::Vec2(0.3f);
  decal->brush.hardness = 1;
  auto* crema = aplicador->AddComponent<AplicarCrema>();
  crema->MyDecal = decal;
  crema->origenPintura = aplicador;
  Oyente<> pinto(AplicarCrema::sePinto);
  m.Frame();
  EXPECT_EQ(pinto.veces(), 1u);
  EXPECT_GT(tex->GetPixel(8, 8).r, 200);
  // Nothing but the layer changes: the face is still under the tip, so the missing second event
  // comes from the layer filter and not from the geometry.
  cara->layer = capas::kPiezaBarba;
  m.Frame();
  EXPECT_EQ(pinto.veces(), 1u);
}

TEST(MoverCremaFacial, ItsArrivalCallsTheCloseUpItsPressSoundsAndItGoesWhenTheMaskIsOn) {
  Mundo m;
  Oyente<> puesta(MoverCremaFacial::OnCremaPuesta);
  auto* g = m.w.CreateObject("Aplicador", nullptr, true);
  // Built inactive, so that the activation below is the arrival that raises OnCremaPuesta. The
  // event is expected at once, before any frame runs.
  g->SetActive(false);
  g->AddComponent<MoverCremaFacial>();
  m.w.FinishBuilding(g);
  g->SetActive(true);
  EXPECT_EQ(puesta.veces(), 1u);
  m.Frame();
  m.Tocar({540, 900});
  EXPECT_EQ(m.sonidos.back(), "PlayMascara");
  m.Soltar();
  EXPECT_EQ(m.sonidos.back(), "StopMascara");
  // There is no ProgresoMascara in this world; raising its static event is enough, since the
  // applicator reacts to the event and not to an object.
  ProgresoMascara::tareaTerminada.Raise();
  EXPECT_FALSE(g->activeSelf());
}

// The peel step: a mask in front of the camera, on layer 17, with its peel animation.
class PeladoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mascara = m.w.CreateObject("Mascara", nullptr, true);
    mascara->layer = capas::kPelarMascara;
    mascara->SetActive(false);
    mascara->transform()->SetPosition(eng::Vec3(0, 0, 2));
    mascara->AddComponent<eng::BoxCollider>()->size = eng::Vec3(1, 1, 0.1f);
    piel = mascara->AddComponent<eng::SkinnedMeshRenderer>();
    piel->primitive = eng::PrimitiveType::Quad;
    piel->GenerateTargets({"peel"});
    anim = mascara->AddComponent<eng::Animator>();
    eng::AnimatorState pelar;
    pelar.name = "Pelar";
    pelar.length = 1.5f;
    pelar.loop = false;
    // Blend shape 0, the "peel" target generated above, runs from 0 to 100 over the 1.5 s clip.
    pelar.blendShapes = {{0, 0.0f, 100.0f}};
    anim->states = {pelar};
    // The animator stays off until a drag starts the peel; a test checks that the drag is what
    // enables it.
    anim->SetEnabled(false);
    pelado = mascara->AddComponent<MascaraBlendshape>();
    m.w.FinishBuilding(mascara);

    cara = m.w.CreateObject("Cara");
    caraPiel = cara->AddComponent<eng::SkinnedMeshRenderer>();
    auto* cambio = cara->AddComponent<CambiarMaterial>();
    cambio->cara.name = "caraLimpia";
    otroModelo = m.w.CreateObject("Modelo")->AddComponent<eng::SkinnedMeshRenderer>();
    auto* textura = m.w.CreateObject("Texturas")->AddComponent<CambiarTexturaModelos>();
    textura->caraVieja = otroModelo;
    textura->caraNueva.name = "caraNueva";
    // The mask is switched on last, when the face and the second model that the peel changes
    // already exist.
    mascara->SetActive(true);
    m.Frame();
  }
  Mundo m;
  eng::GameObject* mascara = nullptr;
  eng::GameObject* cara = nullptr;
  eng::SkinnedMeshRenderer* piel = nullptr;
  eng::SkinnedMeshRenderer* caraPiel = nullptr;
  eng::SkinnedMeshRenderer* otroModelo = nullptr;
  eng::Animator* anim = nullptr;
  MascaraBlendshape* pelado = nullptr;
  Oyente<> quitada{MascaraBlendshape::OnMascaraQuitada};
  Oyente<> terminada{MascaraBlendshape::TerminoTarea};
};

TEST_F(PeladoTest, AOneFrameDragPeelsTheMaskOverTwiceItsClipAndCompletesTheStep) {
  EXPECT_FLOAT_EQ(pelado->DuracionPelado(), 3.0f);
  m.Tocar({540, 960});
  m.Frame();  // the one frame of drag
  m.Soltar();
  EXPECT_EQ(quitada.veces(), 1u);
  EXPECT_TRUE(anim->enabled());
  // The clean face goes on, on both models.
  EXPECT_EQ(caraPiel->material.name, "caraLimpia");
  // Both materials are checked before any waiting: the clean face has to be there from the start
  // of the peel, since the mask uncovers it gradually.
  EXPECT_EQ(otroModelo->material.name, "caraNueva");
  m.Esperar(1.0);
  // Spread evenly over three seconds, the weight after one second would be about 100 / 3 = 33,
  // just above this limit.
  EXPECT_GT(piel->GetBlendShapeWeight(0), 30.0f);  // peeling
  EXPECT_TRUE(mascara->activeSelf());
  // 1.0 + 1.9 = 2.9 s is still short of the three seconds, and the next 0.2 s go past them.
  m.Esperar(1.9);
  EXPECT_TRUE(mascara->activeSelf());
  EXPECT_EQ(terminada.veces(), 0u);
  m.Esperar(0.2);
  EXPECT_FALSE(mascara->activeSelf());
  EXPECT_EQ(terminada.veces(), 1u);
  EXPECT_TRUE(m.Sono("PlayStepCompleted"));
}

TEST_F(PeladoTest, EveryFrameOfTheDragStartsThePeelAgainButTheEndStaysWithTheFirst) {
  m.Tocar({540, 960});
  for (int i = 0; i < 30; ++i) m.Frame();
  EXPECT_EQ(quitada.veces(), 30u);
  // The finger is never lifted, so the drag goes on during this wait. If each drag frame restarted
  // the closing delay, the mask would still be up at the end.
  m.Esperar(2.6);  // past three seconds after the first drag frame
  EXPECT_FALSE(mascara->activeSelf());
  EXPECT_EQ(terminada.veces(), 1u);
}

// Completion hangs on the mask going away, not on the peel: switching the mask off for any reason
// ends the step, here without OnMascaraQuitada ever being raised.
TEST_F(PeladoTest, AnyDeactivationCompletesTheStep) {
  mascara->SetActive(false);
  EXPECT_EQ(terminada.veces(), 1u);
  EXPECT_EQ(quitada.veces(), 0u);
}

TEST(PanelDragToPeel, TheHandShowsWhenTheMaskIsOn) {
  Mundo m;
  auto* mano = m.w.CreateObject("Mano");
  mano->SetActive(false);
  auto* panel = m.w.CreateObject("Panel")->AddComponent<PanelDragToPeel>();
  panel->mano = mano;
  // The panel gets a frame before the event is raised, so that it is already running when the mask
  // is reported as on.
  m.Frame();
  ProgresoMascara::tareaTerminada.Raise();
  EXPECT_TRUE(mano->activeSelf());
}

}  // namespace
