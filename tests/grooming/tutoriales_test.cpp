// The first-time tutorial panels of the grooming scene and the peel hint.
#include <gtest/gtest.h>

#include "flow/tutorial2.h"
#include "flow/tutorial_drag_to_peel.h"
#include "flow/tutorial_uno.h"
#include "grooming_test_support.h"

namespace {

using aseo_test::Mundo;
using aseo_test::Oyente;

// Builds both panels under one canvas, TutorialUNO first. With "tutochek" already stored, that
// panel raises its signal during creation, before Tutorial2 exists, so Tutorial2 has to close
// without hearing it.
struct Paneles {
  TutorialUNO* uno = nullptr;
  Tutorial2* dos = nullptr;
  eng::Image *mano = nullptr, *fondo = nullptr;
  eng::Text* texto = nullptr;
  explicit Paneles(eng::World& w) {
    auto* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    uno = w.CreateObject("TutorialUNO", canvas->transform())->AddComponent<TutorialUNO>();
    auto* g = w.CreateObject("Tutorial2", canvas->transform(), true);
    mano = w.CreateObject("Mano", g->transform())->AddComponent<eng::Image>();
    fondo = w.CreateObject("Fondo", g->transform())->AddComponent<eng::Image>();
    texto = w.CreateObject("Texto", g->transform())->AddComponent<eng::Text>();
    // Hidden at the start, so a test that finds them enabled knows Tutorial2 showed them.
    for (eng::Component* c : std::initializer_list<eng::Component*>{mano, fondo, texto}) c->SetEnabled(false);
    dos = g->AddComponent<Tutorial2>();
    dos->mano = mano;
    dos->fondo = fondo;
    dos->texto = texto;
    // Tutorial2 is held in its building state until here so that its three references are set
    // before it starts.
    w.FinishBuilding(g);
  }
};

class TutorialesTest : public ::testing::Test {
 protected:
  void Tap() {
    m.Tocar({540, 960});
    m.Soltar();
  }
  Mundo m;
  // Declared as fixture members, the listeners exist before a test body creates Paneles, so they
  // also count signals raised while the panels are being built.
  Oyente<> uno{TutorialUNO::terminoTutoUno};
  Oyente<> dos{Tutorial2::terminoTutoDos};
};

TEST_F(TutorialesTest, FirstRunTapTwoSecondsThenTheHandTapOneSecond) {
  Paneles p(m.w);
  m.Esperar(3.0);  // nothing closes by itself
  EXPECT_TRUE(p.uno->gameObject()->activeSelf());
  EXPECT_FALSE(p.mano->enabled());

  Tap();
  m.Esperar(2.0);
  EXPECT_FALSE(p.uno->gameObject()->activeSelf());
  EXPECT_GE(uno.veces(), 1u);
  EXPECT_TRUE(p.mano->enabled());
  EXPECT_TRUE(p.fondo->enabled());
  EXPECT_TRUE(p.texto->enabled());
  EXPECT_EQ(m.store.GetInt("tutochek", 0), 1);
  EXPECT_TRUE(p.dos->gameObject()->activeSelf());

  Tap();
  // 0.9 s falls short of the one-second close and the 0.2 s that follows passes it, which pins the
  // delay between 0.9 and 1.1 s.
  m.Esperar(0.9);
  EXPECT_TRUE(p.dos->gameObject()->activeSelf());
  m.Esperar(0.2);
  EXPECT_FALSE(p.dos->gameObject()->activeSelf());
  EXPECT_EQ(dos.veces(), 1u);
}

TEST_F(TutorialesTest, SeveralTapsDuringTheWaitCloseThePanelOnceAsFarAsThePlayerSees) {
  Paneles p(m.w);
  Tap();
  m.Esperar(0.5);
  Tap();
  m.Esperar(0.5);
  Tap();
  // About 2.1 s after the first tap but only 1.6 s and 1.1 s after the others, so the panel closes
  // on the first tap's count and later taps don't restart it.
  m.Esperar(1.1);
  EXPECT_FALSE(p.uno->gameObject()->activeSelf());
  m.Esperar(2.0);  // the later closes repeat what is already shown
  EXPECT_FALSE(p.uno->gameObject()->activeSelf());
  EXPECT_TRUE(p.mano->enabled());
}

TEST_F(TutorialesTest, ATapBeforeTheHandShowsDoesNotCloseTheSecondPanel) {
  Paneles p(m.w);
  // Switched off directly, the first panel never raises terminoTutoUno, so the hand stays hidden.
  p.uno->gameObject()->SetActive(false);  // a first panel that never closes by a tap
  Tap();
  m.Esperar(2.0);
  EXPECT_TRUE(p.dos->gameObject()->activeSelf());
  EXPECT_EQ(dos.veces(), 0u);
}

TEST_F(TutorialesTest, ASeenTutorialSkipsBothPanelsAtOnce) {
  // Must be stored before Paneles is built: the checks below run without a single frame in
  // between.
  m.store.SetInt("tutochek", 1);
  Paneles p(m.w);
  EXPECT_FALSE(p.uno->gameObject()->activeSelf());
  EXPECT_FALSE(p.dos->gameObject()->activeSelf());
  EXPECT_EQ(uno.veces(), 1u);
  EXPECT_EQ(dos.veces(), 1u);
  EXPECT_FALSE(p.mano->enabled());
}

TEST_F(TutorialesTest, ThePeelHintShowsItsHandUntilTheNextTouch) {
  auto* g = m.w.CreateObject("PanelDragToPeel");
  auto* mano = m.w.CreateObject("Mano", g->transform());
  mano->SetActive(false);
  auto* hint = g->AddComponent<PanelDragToPeel>();
  hint->mano = mano;
  Tap();
  EXPECT_FALSE(mano->activeSelf());
  hint->MostrarMano();
  EXPECT_TRUE(mano->activeSelf());
  EXPECT_TRUE(hint->_manoActiva);
  m.Esperar(1.0);
  EXPECT_TRUE(mano->activeSelf());
  // A press without a release is enough to hide the hand.
  m.Tocar({300, 500});
  EXPECT_FALSE(mano->activeSelf());
}

}  // namespace
