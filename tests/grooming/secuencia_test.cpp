// The tool sequence: waiting for the tutorial, one step at a time, the shine between steps,
// the mask-peel index rule with the progress strip, and the end of the stage.
#include <gtest/gtest.h>

#include "flow/tutorial_uno.h"
#include "grooming/cambiar_de_herramienta.h"
#include "grooming/lllenar_sliders.h"
#include "grooming/senales.h"
#include "grooming/spawn_brillo.h"
#include "grooming_test_support.h"

namespace {

using aseo_test::Mundo;
using aseo_test::Oyente;

// A progress strip of `n` slots, each with its slider, check mark and light (hidden).
struct Tira {
  LllenarSliders* tira = nullptr;
  std::vector<eng::Slider*> sliders;
  std::vector<eng::Image*> checks, ons;
  Tira(eng::World& w, int n) {
    auto* canvas = w.CreateObject("Tira", nullptr, true);
    canvas->AddComponent<eng::Canvas>();
    for (int i = 0; i < n; ++i) {
      auto* s = w.CreateObject("Slider" + std::to_string(i), canvas->transform());
      sliders.push_back(s->AddComponent<eng::Slider>());
      auto* c = w.CreateObject("Check" + std::to_string(i), canvas->transform());
      checks.push_back(c->AddComponent<eng::Image>());
      checks.back()->SetEnabled(false);
      auto* o = w.CreateObject("On" + std::to_string(i), canvas->transform());
      ons.push_back(o->AddComponent<eng::Image>());
      ons.back()->SetEnabled(false);
    }
    tira = canvas->AddComponent<LllenarSliders>();
    for (auto* s : sliders) tira->sliders.emplace_back(s);
    for (auto* c : checks) tira->checks.emplace_back(c);
    for (auto* o : ons) tira->ons.emplace_back(o);
    w.FinishBuilding(canvas);
  }
  std::vector<bool> Checks() const {
    std::vector<bool> v;
    for (auto* c : checks) v.push_back(c->enabled());
    return v;
  }
  std::vector<bool> Ons() const {
    std::vector<bool> v;
    for (auto* o : ons) v.push_back(o->enabled());
    return v;
  }
};

class SecuenciaTest : public ::testing::Test {
 protected:
  eng::GameObject* Paso(const char* nombre, int capa = 0) {
    auto* g = m.w.CreateObject(nombre);
    g->layer = capa;
    g->SetActive(false);
    return g;
  }
  CambiarDeHerramienta* Secuencia(std::vector<eng::GameObject*> pasos) {
    auto* s = m.w.CreateObject("Secuencia")->AddComponent<CambiarDeHerramienta>();
    for (auto* p : pasos) s->Herramientas.emplace_back(p);
    return s;
  }
  SpawnBrillo* Shine(bool conEfecto) {
    auto* g = m.w.CreateObject("SpawnBrillo");
    g->transform()->SetPosition({0, 1, 2});
    auto* b = g->AddComponent<SpawnBrillo>();
    if (conEfecto) {
      b->brillo = std::make_shared<test_support::PlantillaVacia>("Grooming/Brillo", "Brillo");
      b->spawn = g;
    }
    return b;
  }
  // The tool of the current step reports it is done, as its task component would.
  static void Terminar(eng::GameObject* paso) {
    AfeitarMaquina::TareaTerminada.Raise();
    paso->SetActive(false);
  }

  Mundo m;
  Oyente<> ultima{CambiarDeHerramienta::UltimaTareaTerminada};
  Oyente<bool> brillando{SpawnBrillo::Brillando};
};

TEST_F(SecuenciaTest, AOneStepSequenceEndsTheStageAfterTheShine) {
  auto* maquina = Paso("Maquina");
  Secuencia({maquina});
  Shine(true);
  m.Frame();
  EXPECT_FALSE(maquina->activeSelf());  // waiting for the tutorial
  TutorialUNO::terminoTutoUno.Raise();
  EXPECT_TRUE(maquina->activeSelf());

  VariablesEstaticas::pelosBlancos = 7;
  Terminar(maquina);
  ASSERT_EQ(brillando.veces(), 1u);
  EXPECT_TRUE(std::get<0>(brillando.oidos[0]));
  EXPECT_NE(m.w.Find("Brillo", true), nullptr);
  m.Esperar(0.95);
  EXPECT_EQ(ultima.veces(), 0u);
  m.Esperar(0.1);
  ASSERT_EQ(brillando.veces(), 2u);
  EXPECT_FALSE(std::get<0>(brillando.oidos[1]));
  EXPECT_EQ(ultima.veces(), 1u);
  EXPECT_EQ(m.camara->fieldOfView, 86.0f);
  EXPECT_EQ(VariablesEstaticas::herramientaActual, 0);
  EXPECT_EQ(VariablesEstaticas::pelosBlancos, 0);
}

TEST_F(SecuenciaTest, TheMaskPeelStepKeepsThePaintingsSlotOnTheStrip) {
  auto* pintura = Paso("PintarMascara");
  auto* pelado = Paso("PelarMascara", capas::kPelarMascara);
  auto* maquina = Paso("Maquina");
  // The shine is created before the strip and has no effect, so the hand-over happens inside
  // the completion event: the strip must still mark the step that has just finished.
  SpawnBrillo* brillo = Shine(false);
  Tira tira(m.w, 3);
  CambiarDeHerramienta* s = Secuencia({pintura, pelado, maquina});
  m.Frame();
  s->PrimerHerramienta();
  EXPECT_TRUE(pintura->activeSelf());
  EXPECT_EQ(VariablesEstaticas::herramientaActual, 0);

  // The painting hands over without a shine.
  pintura->SetActive(false);
  s->CambiarHerramienta();
  EXPECT_TRUE(pelado->activeSelf());
  EXPECT_EQ(VariablesEstaticas::herramientaActual, 1);
  EXPECT_TRUE(VariablesEstaticas::SuUsoLaMasca);
  EXPECT_EQ(s->_herramientaActual, 0);
  EXPECT_TRUE(s->_seUsoLaMascara);

  // The peel is done: its marks, then the shine hands over.
  tira.tira->Checks();
  tira.tira->Ons();
  pelado->SetActive(false);
  brillo->Brillar();
  EXPECT_EQ(tira.Checks(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(tira.Ons(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(VariablesEstaticas::SuUsoLaMasca);
  EXPECT_TRUE(maquina->activeSelf());
  EXPECT_EQ(VariablesEstaticas::herramientaActual, 2);

  // The clipper fills the slot of its own list index and ends the stage.
  AfeitarMaquina::ProgresoAfeita.Raise(40);
  EXPECT_EQ(tira.sliders[2]->value(), 40.0f);
  Terminar(maquina);
  EXPECT_EQ(tira.Checks(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(tira.Ons(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(ultima.veces(), 1u);
  EXPECT_FALSE(tira.tira->gameObject()->activeSelf());  // the strip goes away with the stage
}

TEST_F(SecuenciaTest, IndicesPastTheEndDoNothing) {
  auto* a = Paso("A");
  CambiarDeHerramienta* s = Secuencia({a});
  m.Frame();
  s->CambiarHerramienta();
  EXPECT_EQ(ultima.veces(), 1u);
  s->CambiarHerramienta();
  EXPECT_EQ(ultima.veces(), 1u);
  EXPECT_EQ(VariablesEstaticas::herramientaActual, 2);
}

TEST_F(SecuenciaTest, ASeenTutorialShowsTheFirstToolWhateverTheOrderOfCreation) {
  m.store.SetInt("tutochek", 1);
  // The panel is created (and closes, raising its signal) before the sequencer listens.
  auto* panel = m.w.CreateObject("TutorialUNO")->AddComponent<TutorialUNO>();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  auto* maquina = Paso("Maquina");
  Secuencia({maquina});
  m.Frame();
  EXPECT_TRUE(maquina->activeSelf());
}

TEST_F(SecuenciaTest, ANewTutorialHoldsTheFirstToolUntilItCloses) {
  auto* maquina = Paso("Maquina");
  Secuencia({maquina});
  m.w.CreateObject("TutorialUNO")->AddComponent<TutorialUNO>();
  m.Esperar(1.0);
  EXPECT_FALSE(maquina->activeSelf());
  m.Tocar({540, 960});
  m.Soltar();
  m.Esperar(1.9);
  EXPECT_FALSE(maquina->activeSelf());
  m.Esperar(0.2);
  EXPECT_TRUE(maquina->activeSelf());
  EXPECT_EQ(m.store.GetInt("tutochek", 0), 1);
}

// The strip's slot rules at the edges of its arrays.
struct CasoTira {
  int indice;
  bool mascara;
  int slider;                // slider that gets the value, -1 none
  int check;                 // check shown, -1 none
  int luz;                   // light shown, -1 none
  bool mascaraDespues;
};
class TiraTest : public ::testing::TestWithParam<CasoTira> {};

TEST_P(TiraTest, MarksTheRightSlot) {
  const CasoTira& c = GetParam();
  Mundo m;
  Tira tira(m.w, 3);
  m.Frame();
  VariablesEstaticas::herramientaActual = c.indice;
  VariablesEstaticas::SuUsoLaMasca = c.mascara;
  tira.tira->Sliders(130);  // over-cut progress: the slider shows its maximum
  tira.tira->Checks();
  tira.tira->Ons();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tira.sliders[i]->value(), i == c.slider ? 100.0f : 0.0f) << "slider " << i;
    EXPECT_EQ(tira.checks[i]->enabled(), i == c.check) << "check " << i;
    EXPECT_EQ(tira.ons[i]->enabled(), i == c.luz) << "light " << i;
  }
  EXPECT_EQ(VariablesEstaticas::SuUsoLaMasca, c.mascaraDespues);
}

INSTANTIATE_TEST_SUITE_P(Bordes, TiraTest,
                         ::testing::Values(CasoTira{0, false, 0, 0, 0, false},
                                           CasoTira{2, false, 2, 2, 2, false},
                                           CasoTira{2, true, 2, 1, 1, false},
                                           // One past the last slot: the last slider and check.
                                           CasoTira{3, false, 2, 2, -1, false},
                                           CasoTira{3, true, 2, 2, -1, true},
                                           CasoTira{7, false, 2, 2, -1, false}));

// Every tool's events reach the strip and the shine: the progress fills the current slot, the
// completion shines (and marks the slot, for the steps that have one).
struct EventosDeHerramienta {
  const char* nombre;
  eng::Event<int>* progreso;  // null: the tool has no slider of its own
  eng::Event<>* terminada;
  bool marca;
};

class EventosTest : public ::testing::TestWithParam<EventosDeHerramienta> {};

TEST_P(EventosTest, ReachTheStripAndTheShine) {
  const EventosDeHerramienta& e = GetParam();
  Mundo m;
  Tira tira(m.w, 2);
  auto* g = m.w.CreateObject("SpawnBrillo");
  g->AddComponent<SpawnBrillo>();
  Oyente<> hecho(SpawnBrillo::TerminoUnaTarea);
  m.Frame();
  VariablesEstaticas::herramientaActual = 1;
  if (e.progreso) {
    e.progreso->Raise(60);
    EXPECT_EQ(tira.sliders[1]->value(), 60.0f);
  }
  e.terminada->Raise();
  EXPECT_EQ(hecho.veces(), 1u);
  EXPECT_EQ(tira.Checks(), (std::vector<bool>{false, e.marca}));
  EXPECT_EQ(tira.Ons(), (std::vector<bool>{false, e.marca}));
}

INSTANTIATE_TEST_SUITE_P(
    Herramientas, EventosTest,
    ::testing::Values(
        EventosDeHerramienta{"Crema", &senales::PonerCremaBarba::ProgresoCrema, &senales::PonerCremaBarba::TareaTerminada, true},
        EventosDeHerramienta{"Cuchilla", &senales::UsarCuchilla::ProgresoCuchilla, &senales::UsarCuchilla::TareaTerminada, true},
        EventosDeHerramienta{"Pinza", &senales::UsarPinza::ProgresoPinza, &senales::UsarPinza::TareaTerminada, true},
        EventosDeHerramienta{"Lata", &senales::UsarLataDePintura::ProgresoPintada, &senales::UsarLataDePintura::TareaTerminada, true},
        EventosDeHerramienta{"LataLila", nullptr, &senales::UsarLataLila::TareaTerminada, false},
        EventosDeHerramienta{"Pelado", nullptr, &senales::MascaraBlendshape::TerminoTarea, true},
        EventosDeHerramienta{"Spray", &senales::ProgresoCabelloJinx::progresoMascara, &senales::ProgresoCabelloJinx::tareaTerminada, false}),
    [](const ::testing::TestParamInfo<EventosDeHerramienta>& i) { return std::string(i.param.nombre); });

TEST(SecuenciaMascara, TheFinishedMaskHandsOverToThePeelAtOnceAndThePeelThroughTheShine) {
  Mundo m;
  auto paso = [&](const char* n, int capa) {
    auto* g = m.w.CreateObject(n);
    g->layer = capa;
    g->SetActive(false);
    return g;
  };
  auto* pintura = paso("PintarMascara", 0);
  auto* pelado = paso("PelarMascara", capas::kPelarMascara);
  auto* maquina = paso("Maquina", 0);
  m.w.CreateObject("SpawnBrillo")->AddComponent<SpawnBrillo>();  // no effect: hands over at once
  Tira tira(m.w, 3);
  auto* s = m.w.CreateObject("Secuencia")->AddComponent<CambiarDeHerramienta>();
  for (auto* p : {pintura, pelado, maquina}) s->Herramientas.emplace_back(p);
  Oyente<bool> brillando(SpawnBrillo::Brillando);
  m.Frame();
  s->PrimerHerramienta();
  senales::ProgresoMascara::progresoMascara.Raise(100);
  senales::ProgresoMascara::tareaTerminada.Raise();
  EXPECT_TRUE(pelado->activeSelf());
  EXPECT_EQ(tira.sliders[0]->value(), 100.0f);
  EXPECT_EQ(tira.Checks(), (std::vector<bool>{false, false, false}));  // no marks for the painting itself
  senales::MascaraBlendshape::TerminoTarea.Raise();
  EXPECT_EQ(tira.Checks(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(maquina->activeSelf());
}

}  // namespace
