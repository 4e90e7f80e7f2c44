// Level sequencing: the hub's choice of the next level (with the VIP level every four levels),
// the intro scene's start buttons, the level-complete panel, and the three ways out of a
// level's cashier scene with their bookkeeping.
#include <gtest/gtest.h>

#include <climits>

#include "flow/animaciones_intro.h"
#include "flow/boton_start.h"
#include "flow/contador_clientes.h"
#include "flow/mostrar_tras_panel_nivel.h"
#include "flow/panel_level_complete.h"
#include "flow/restart.h"
#include "flow/tap_to_start_script.h"
#include "cashier/cliente_intro.h"
#include "cashier/cliente_pago.h"
#include "platform/animation.h"
#include "platform/ui.h"
#include "tests/flow/level_flow_support.h"

namespace {

// Runs frames until a scene load has happened (a video ends a frame or two after its offer).
int EsperarCarga(MundoDeNivel& m, int frames = 10) {
  // Stops at the first load and gives -1 if none comes within the given frames. If cargadas
  // already holds a load, that one is returned at once without running a frame.
  for (int i = 0; i < frames && m.cargadas.empty(); ++i) m.w.Step(MundoDeNivel::dt);
  return m.cargadas.empty() ? -1 : m.cargadas.back();
}

// ---------------------------------------------------------------------------------------------
// The hub's start button

struct CasoEmpezar {
  const char* caso;
  // In these three inputs 0 means that the key is left out of the store.
  int nivelesPasados, nivelVip, ultimo;
  int cargada;
  int nivelVipDespues, nivelesPasadosDespues;
};

class EmpezarTest : public ::testing::TestWithParam<CasoEmpezar> {};

TEST_P(EmpezarTest, LoadsTheNextLevel) {
  const CasoEmpezar& c = GetParam();
  MundoDeNivel m(1);
  if (c.nivelesPasados) m.store.SetInt("Nivelespasados", c.nivelesPasados);
  if (c.nivelVip) m.store.SetInt("nivelVIP", c.nivelVip);
  if (c.ultimo) m.store.SetInt("ultimoNivelJugado", c.ultimo);
  m.Con<TapToStartScript>("Menu")->Empezar();
  EXPECT_EQ(m.Cargada(), c.cargada);
  EXPECT_EQ(m.Int("nivelVIP"), c.nivelVipDespues);
  EXPECT_EQ(m.Int("Nivelespasados"), c.nivelesPasadosDespues);
  EXPECT_EQ(m.Int("ultimoNivelJugado"), c.ultimo) << "the hub never moves the last level played";
}

// A normal level takes three scenes and ultimoNivelJugado holds its last one, so 5 leads to 6, 14
// to 15, and 59 back to 3. With four levels passed a VIP level comes instead, three scenes on from
// nivelVIP: first 61, then 64 and so on, and 61 again after 73. The count then drops to 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, EmpezarTest,
    ::testing::Values(CasoEmpezar{"fresh store", 0, 0, 0, 3, 0, 0},
                      CasoEmpezar{"after level 1", 1, 0, 5, 6, 0, 1},
                      CasoEmpezar{"after the last level", 3, 0, 59, 3, 0, 3},
                      CasoEmpezar{"three levels is not yet VIP", 3, 61, 14, 15, 61, 3},
                      CasoEmpezar{"first VIP level", 4, 0, 14, 61, 61, 0},
                      CasoEmpezar{"second VIP level", 4, 61, 26, 64, 64, 0},
                      CasoEmpezar{"VIP after 64", 4, 64, 38, 67, 67, 0},
                      CasoEmpezar{"VIP cycle wraps after 73", 4, 73, 50, 61, 61, 0},
                      // A last level no finished level could have left reads as a fresh store's.
                      CasoEmpezar{"last level of INT_MIN", 1, 0, INT_MIN, 3, 0, 1},
                      CasoEmpezar{"last level of -1", 1, 0, -1, 3, 0, 1},
                      CasoEmpezar{"last level the splash", 1, 0, 2, 3, 0, 1},
                      CasoEmpezar{"last level the chest room", 1, 0, 60, 3, 0, 1},
                      CasoEmpezar{"last level past the plan", 1, 0, 76, 3, 0, 1},
                      CasoEmpezar{"last level of INT_MAX", 1, 0, INT_MAX, 3, 0, 1}),
    [](const auto& info) {
      std::string n = info.param.caso;
      // GoogleTest accepts letters, digits and underscores in a parameter name, so "after level 1"
      // becomes after_level_1. The cast matters because isalnum is undefined for a negative char.
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(Empezar, TheVipLevelsComeInTheirCycleEveryFourLevels) {
  MundoDeNivel m(1);
  auto* menu = m.Con<TapToStartScript>("Menu");
  std::vector<int> vip;
  // A VIP choice sets the count back to 0 and records the level, so the count is raised to 4 again
  // in every round. Six rounds over five VIP levels show the return to 61.
  for (int vuelta = 0; vuelta < 6; ++vuelta) {
    m.store.SetInt("Nivelespasados", 4);
    vip.push_back(menu->ElegirSiguienteEscena());
  }
  EXPECT_EQ(vip, (std::vector<int>{61, 64, 67, 70, 73, 61}));
}

// ---------------------------------------------------------------------------------------------
// The intro scene

TEST(BotonStart, GrowsWhenTheCustomerArrivesAndStartsTheGroomingScene) {
  // The button takes its level from the scene index: 6 is an intro scene, and the grooming scene
  // it starts is the next index, 7.
  MundoDeNivel m(6);
  auto* ads = m.Con<AdsManager>("AdsManager");
  auto* boton = m.Con<BotonStart>("BotonStart");
  boton->escala = 1.5f;
  boton->duracion = 0.5f;
  boton->delay = 0.25f;
  boton->transform()->SetLocalScale(eng::Vec3(0));
  m.w.Step(MundoDeNivel::dt);
  EXPECT_EQ(boton->_nivelActual, 6);

  ClienteIntro::LlegaAlMostrador.Raise();
  // With a delay of 0.25 s and a duration of 0.5 s, the growth runs from 0.25 s to 0.75 s after
  // the arrival; both ends are checked.
  m.w.Advance(0.25);
  EXPECT_FLOAT_EQ(boton->transform()->localScale().x, 0.0f) << "waits its delay";
  m.w.Advance(0.5);
  EXPECT_FLOAT_EQ(boton->transform()->localScale().x, 1.5f);

  boton->Comenzar();
  EXPECT_EQ(m.Cargada(), 7);
  EXPECT_EQ(ads->levelPlayed, 1);
  EXPECT_EQ(m.Int("levelPlayed"), 1);
}

TEST(BotonStart, TheVipStartNeedsAWatchedVideo) {
  MundoDeNivel m(61);
  auto* ads = m.Con<AdsManager>("AdsManager");
  auto* boton = m.Con<BotonStart>("BotonStart");
  m.w.Step(MundoDeNivel::dt);

  // Outcomes are used in order. The skipped video must neither load a scene nor count; the watched
  // one goes from 61 to 62 and counts as a VIP play, leaving levelPlayed at 0.
  m.Videos({"skipped", "success"});
  boton->ComenzarVip();
  EXPECT_EQ(EsperarCarga(m), -1) << "a skipped video leaves the intro scene as it is";
  EXPECT_EQ(ads->levelVIPPlayed, 0);

  boton->ComenzarVip();
  EXPECT_EQ(EsperarCarga(m), 62);
  EXPECT_EQ(ads->levelVIPPlayed, 1);
  EXPECT_EQ(ads->levelPlayed, 0);
}

// Empezar uses up the VIP turn as it opens scene 61: the count goes to 0 and nivelVIP to 61.
// GoAway must not undo this, or the next start would bring a VIP level again. The last level is
// still 14, so that start opens 15.
TEST(BotonStart, TurningTheVipCustomerAwayKeepsTheCountersEmpezarSet) {
  MundoDeNivel m(1);
  m.store.SetInt("Nivelespasados", 4);
  m.store.SetInt("ultimoNivelJugado", 14);
  m.Con<TapToStartScript>("Menu")->Empezar();
  ASSERT_EQ(m.Cargada(), 61);
  m.Con<BotonStart>("BotonStart")->GoAway();
  EXPECT_EQ(m.Cargada(), 1);
  EXPECT_EQ(m.Int("nivelVIP"), 61);
  EXPECT_EQ(m.Int("Nivelespasados"), 0);
  // Back at the hub the next start is the next normal level.
  m.Con<TapToStartScript>("Menu")->Empezar();
  EXPECT_EQ(m.Cargada(), 15);
}

TEST(AnimacionesIntro, WalksToTheCounterThenShowsTheOrderAndThePrice) {
  MundoDeNivel m(3);
  auto* cliente = m.w.CreateObject("Cliente", nullptr, true);
  cliente->transform()->SetLocalPosition(eng::Vec3(1, 0, 2));
  auto* anim = cliente->AddComponent<eng::Animator>();
  auto* intro = cliente->AddComponent<AnimacionesIntro>();
  auto* pedido = m.w.CreateObject("PedidoCorte");
  pedido->transform()->SetLocalScale(eng::Vec3(0));
  auto* salvaPantalla = m.w.CreateObject("ScreenSaver");
  auto* precio = m.w.CreateObject("PantallaPrecio");
  precio->SetActive(false);
  intro->PedidoCorte = pedido;
  intro->ScreenSaver = salvaPantalla;
  intro->PantallaPrecio = precio;
  m.w.FinishBuilding(cliente);

  m.w.Advance(1.0);
  EXPECT_FALSE(anim->GetBool("Quieto"));
  EXPECT_TRUE(salvaPantalla->activeSelf());
  m.w.Advance(1.05);
  EXPECT_FLOAT_EQ(cliente->transform()->localPosition().z, -3.8f);
  EXPECT_FLOAT_EQ(cliente->transform()->localPosition().x, 1.0f);
  EXPECT_TRUE(anim->GetBool("Quieto"));
  EXPECT_FALSE(salvaPantalla->activeSelf());
  EXPECT_TRUE(precio->activeSelf());
  m.w.Advance(0.55);
  EXPECT_NEAR(pedido->transform()->localScale().x, 0.09f, 1e-6);
}

// ---------------------------------------------------------------------------------------------
// The cashier scene: the level-complete panel and the customer bar

TEST(PanelLevelComplete, ShowsWhenTheCustomerLeavesAndHandsOverThreeSecondsLater) {
  MundoDeNivel m(5);
  auto* panelObj = m.w.CreateObject("PanelNivelCompletado");
  auto* imagen = panelObj->AddComponent<eng::Image>();
  imagen->SetEnabled(false);
  auto* panel = panelObj->AddComponent<PanelLevelComplete>();
  panel->panelNivelCompletado = imagen;
  auto* titulo = m.w.CreateObject("Titulo", panelObj->transform());
  titulo->SetActive(false);
  // Unlike titulo, this object is not a child of the panel, so it can stay visible when the panel
  // is switched off at the hand-over.
  auto* siguiente = m.w.CreateObject("Next");
  siguiente->SetActive(false);
  auto* mostrar = m.Con<MostrarTrasPanelNivel>("MostrarNext");
  mostrar->conElPanel = {titulo};
  mostrar->mostrar = siguiente;
  int avisos = 0;
  auto id = PanelLevelComplete::OnMostrarDesbloqueo.Add([&] { ++avisos; });
  m.w.Step(MundoDeNivel::dt);

  ClientePago::SeVadelMostrador.Raise();
  EXPECT_TRUE(imagen->enabled());
  EXPECT_TRUE(titulo->activeInHierarchy());
  // The checks at 2.9 s and 3.05 s bracket the three-second wait.
  m.w.Advance(2.9);
  EXPECT_EQ(avisos, 0);
  EXPECT_FALSE(siguiente->activeSelf());
  m.w.Advance(0.15);
  EXPECT_EQ(avisos, 1);
  EXPECT_FALSE(panelObj->activeSelf());
  EXPECT_FALSE(titulo->activeInHierarchy()) << "the title goes with its panel";
  EXPECT_TRUE(siguiente->activeSelf());
  // The signal is static and would otherwise keep a listener that refers to avisos after the test
  // has ended.
  PanelLevelComplete::OnMostrarDesbloqueo.Remove(id);
}

// Six customers at 1/12 each fill the bar to 0.5, so twelve fill it completely. The long constant
// is 1/12 as a float.
TEST(ContadorClientes, FillsATwelfthPerCustomer) {
  MundoDeNivel m(5);
  m.store.SetInt("cantidadDeClientes", 6);
  auto* barra = m.w.CreateObject("Barra", nullptr, true);
  auto* imagen = barra->AddComponent<eng::Image>();
  auto* contador = barra->AddComponent<ContadorClientes>();
  m.w.FinishBuilding(barra);
  m.w.Step(MundoDeNivel::dt);
  EXPECT_FLOAT_EQ(contador->constanteRelleno, 0.083333336f);
  EXPECT_NEAR(imagen->fillAmount(), 0.5f, 1e-6);
}

// ---------------------------------------------------------------------------------------------
// The end of a level

// The run-time variables a level leaves behind, as dirty as a level can make them.
void EnsuciarVariables() {
  // Every value here differs from the one EsperarVariablesLimpias expects, so an exit that forgets
  // to reset one is caught. The failed claim uses them the other way round: there the values must
  // survive.
  VariablesEstaticas::Offset = 0.35f;
  VariablesEstaticas::Offset20 = 0.1f;
  VariablesEstaticas::CheckApagarBrillo = true;
  VariablesEstaticas::SuUsoLaMasca = true;
  VariablesEstaticas::pelosBlancos = 120;
}
void EsperarVariablesLimpias() {
  EXPECT_EQ(VariablesEstaticas::Offset, 0.0f);
  EXPECT_EQ(VariablesEstaticas::Offset20, 0.0f);
  EXPECT_FALSE(VariablesEstaticas::CheckApagarBrillo);
  EXPECT_FALSE(VariablesEstaticas::SuUsoLaMasca);
  EXPECT_EQ(VariablesEstaticas::pelosBlancos, 0);
}

struct CasoFin {
  int escena, llaves;
  int nivelesPasadosDespues, ultimoDespues, cargada;
};

class RestartNivelTest : public ::testing::TestWithParam<CasoFin> {};

// Starting from 2 levels passed and last level 14, scene 17 gives 3 and 17, while the VIP scenes
// 63 and 75 leave 2 and 14. Three keys change the destination to 60 but are not spent here.
TEST_P(RestartNivelTest, CountsTheLevelAndLeaves) {
  const CasoFin& c = GetParam();
  MundoDeNivel m(c.escena);
  m.store.SetInt("Nivelespasados", 2);
  m.store.SetInt("ultimoNivelJugado", 14);
  m.store.SetInt("cantidadDeClientes", 7);
  m.store.SetInt("llaves", c.llaves);
  EnsuciarVariables();
  m.Con<Restart>("Restart")->RestartNivel();
  EXPECT_EQ(m.Cargada(), c.cargada);
  EXPECT_EQ(m.Int("Nivelespasados"), c.nivelesPasadosDespues);
  EXPECT_EQ(m.Int("ultimoNivelJugado"), c.ultimoDespues);
  EXPECT_EQ(m.Int("cantidadDeClientes"), 8) << "every level counts a customer";
  EXPECT_EQ(m.Int("llaves"), c.llaves);
  EsperarVariablesLimpias();
}

INSTANTIATE_TEST_SUITE_P(Casos, RestartNivelTest,
                         ::testing::Values(CasoFin{17, 0, 3, 17, 1},   // a normal level
                                           CasoFin{17, 2, 3, 17, 1},
                                           CasoFin{17, 3, 3, 17, 60},  // three keys: the chest room
                                           CasoFin{59, 1, 3, 59, 1},   // the last normal level
                                           CasoFin{63, 0, 2, 14, 1},   // VIP levels move neither
                                           CasoFin{75, 3, 2, 14, 60}),
                         [](const auto& info) {
                           // GoogleTest needs distinct names, and scene 17 appears three times, so
                           // the number of keys is part of the name.
                           return "Scene" + std::to_string(info.param.escena) + "With" +
                                  std::to_string(info.param.llaves) + "Keys";
                         });

// Counters at the top of a 32-bit integer stay there instead of wrapping negative.
TEST(FinDeNivel, CountersAtTheirLimitStayThere) {
  // Adding 1 to INT_MAX is undefined for a signed int, so the limit has to be tested before the
  // addition. RestartNivel advances the levels passed, BotonNoThanks the offered model, and both
  // count the customer, so each round checks the two counters its exit advances.
  for (const bool contado : {true, false}) {
    SCOPED_TRACE(contado ? "counted exit" : "claim");
    MundoDeNivel m(17);
    m.store.SetInt("Nivelespasados", INT_MAX);
    m.store.SetInt("cantidadDeClientes", INT_MAX);
    m.store.SetInt("herramientaDesbloqueableActual", INT_MAX);
    if (contado)
      m.Con<Restart>("Restart")->RestartNivel();
    else
      m.Con<Restart>("Restart")->BotonNoThanks();
    EXPECT_EQ(m.Int("cantidadDeClientes"), INT_MAX);
    EXPECT_EQ(m.Int(contado ? "Nivelespasados" : "herramientaDesbloqueableActual"), INT_MAX);
  }
}

TEST(FinDeNivel, AFreshStoreFinishesLevelOneAndThenStartsLevelTwo) {
  MundoDeNivel m(1);
  m.Con<TapToStartScript>("Menu")->Empezar();
  ASSERT_EQ(m.Cargada(), 3);
  // Jumps to the cashier scene, the one whose index RestartNivel records as the last level. The
  // recorded 5 is what makes the next start open 6.
  m.w.LoadSceneNow(5);  // the level's intro and grooming scenes were played
  m.Con<Restart>("Restart")->RestartNivel();
  ASSERT_EQ(m.Cargada(), 1);
  EXPECT_EQ(m.Int("ultimoNivelJugado"), 5);
  EXPECT_EQ(m.Int("Nivelespasados"), 1);
  EXPECT_EQ(m.Int("cantidadDeClientes"), 1);
  m.Con<TapToStartScript>("Menu")->Empezar();
  EXPECT_EQ(m.Cargada(), 6);
}

// Models 1, 2 and 4 are owned, so the lowest one missing is 3. The claim grants and equips 3,
// moves herramientasListas from 3 to 4 and the offer from 4 to 5, and empties the bar.
TEST(FinDeNivel, TheClaimGrantsTheLowestModelNotOwnedWhateverThePanelShowed) {
  MundoDeNivel m(8);
  m.store.SetInt("herramientas1", 1);
  m.store.SetInt("herramientas2", 1);
  m.store.SetInt("herramientas4", 1);
  m.store.SetInt("herramientaDesbloqueableActual", 4);  // the panel offers model 5
  m.store.SetInt("herramientasListas", 3);
  m.store.SetInt("porcentaje", 100);
  m.store.SetInt("herramientasEquipada", 2);
  m.store.SetInt("Nivelespasados", 1);
  m.store.SetInt("ultimoNivelJugado", 5);
  EnsuciarVariables();
  m.Con<Restart>("Restart")->BotonClaimNow();
  // The exit happens after the video has ended, so the load is awaited over several frames instead
  // of being read with Cargada.
  EXPECT_EQ(EsperarCarga(m), 1);
  EXPECT_EQ(m.Int("herramientas3"), 1);
  EXPECT_EQ(m.Int("herramientas5"), 0);
  EXPECT_EQ(m.Int("herramientasEquipada"), 3);
  EXPECT_EQ(m.Int("herramientasListas"), 4);
  EXPECT_EQ(m.Int("herramientaDesbloqueableActual"), 5);
  EXPECT_EQ(m.Int("porcentaje"), 0);
  EXPECT_EQ(m.Int("ultimoNivelJugado"), 8);
  EXPECT_EQ(m.Int("Nivelespasados"), 1) << "a claimed level does not bring the VIP level closer";
  EXPECT_EQ(m.Int("cantidadDeClientes"), 1);
  EsperarVariablesLimpias();
}

// With models 1 to 7 owned there is no number left to grant, and the special model, 8, must stay
// equipped. The exit still completes and returns to the hub.
TEST(FinDeNivel, WithEveryModelOwnedTheClaimGrantsNothingAndKeepsTheEquippedOne) {
  MundoDeNivel m(11);
  for (int i = 1; i <= 7; ++i) m.store.SetInt("herramientas" + std::to_string(i), 1);
  m.store.SetInt("herramientasEquipada", 8);
  m.store.SetInt("herramientasListas", 7);
  m.Con<Restart>("Restart")->BotonClaimNow();
  EXPECT_EQ(EsperarCarga(m), 1);
  EXPECT_EQ(m.Int("herramientasEquipada"), 8);
  EXPECT_EQ(m.Int("herramientasListas"), 8);
}

// Comparing the whole store catches a write to any key. With three keys a completed exit would
// load 60, so -1 shows that no exit was taken. The run-time variables must stay as they were too,
// because the level is not over.
TEST(FinDeNivel, AFailedClaimVideoChangesNothing) {
  MundoDeNivel m(8);
  m.store.SetInt("porcentaje", 100);
  m.store.SetInt("llaves", 3);
  const auto antes = m.store.All();
  EnsuciarVariables();
  m.Videos({"skipped"});
  m.Con<Restart>("Restart")->BotonClaimNow();
  EXPECT_EQ(EsperarCarga(m), -1) << "the player stays on the unlock panel";
  EXPECT_EQ(m.store.All(), antes);
  EXPECT_EQ(VariablesEstaticas::pelosBlancos, 120);
  EXPECT_TRUE(VariablesEstaticas::SuUsoLaMasca);
}

// Declining moves the offer from 2 to 3 and empties the bar, while herramientasListas stays at 2.
// Scene 66 is not recorded as the last level, which remains 20, but the customer is counted and
// the three keys lead to 60.
TEST(FinDeNivel, DecliningMovesTheOfferOnWithoutCountingTheLevel) {
  MundoDeNivel m(66);  // a VIP level
  m.store.SetInt("herramientaDesbloqueableActual", 2);
  m.store.SetInt("herramientasListas", 2);
  m.store.SetInt("porcentaje", 100);
  m.store.SetInt("ultimoNivelJugado", 20);
  m.store.SetInt("Nivelespasados", 0);
  m.store.SetInt("llaves", 3);
  EnsuciarVariables();
  m.Con<Restart>("Restart")->BotonNoThanks();
  EXPECT_EQ(m.Cargada(), 60);
  EXPECT_EQ(m.Int("herramientaDesbloqueableActual"), 3);
  EXPECT_EQ(m.Int("herramientasListas"), 2);
  EXPECT_EQ(m.Int("porcentaje"), 0);
  EXPECT_EQ(m.Int("ultimoNivelJugado"), 20);
  EXPECT_EQ(m.Int("Nivelespasados"), 0);
  EXPECT_EQ(m.Int("cantidadDeClientes"), 1);
  EsperarVariablesLimpias();
}

// A store that shows how writes reach the disk: inside one transaction or one by one.
class StoreDeTransacciones final : public eng::PrefStore {
 public:
  std::vector<std::pair<std::string, bool>> guardadas;  // key, inside a transaction
  int transacciones = 0;

 private:
  // The key is noted with the transaction state at that moment, so a write outside SaveBegin and
  // SaveCommit is marked false. Returning true reports the save as done.
  bool SaveValue(const std::string& k, const eng::PrefValue&) override {
    guardadas.emplace_back(k, abierta_);
    return true;
  }
  bool SaveDeleteAll() override { return true; }
  bool SaveBegin() override { return abierta_ = true; }
  bool SaveCommit() override {
    abierta_ = false;
    ++transacciones;
    return true;
  }
  // A rollback closes the transaction without counting it, so transacciones is the number of
  // commits.
  void SaveRollback() override { abierta_ = false; }
  bool abierta_ = false;
};

// One transaction per exit means that an interruption cannot leave half of the bookkeeping on
// disk, such as a model granted with its offer not moved on. Each exit gets a new world and a new
// store, so the expected count is 1 every time.
TEST(FinDeNivel, TheBookkeepingReachesTheDiskAsOneTransaction) {
  using Salida = void (Restart::*)();
  for (Salida salida : {&Restart::RestartNivel, &Restart::BotonNoThanks, &Restart::BotonClaimNow}) {
    MundoDeNivel m(5);
    StoreDeTransacciones disco;
    // From here the exit's writes go to disco instead of the world's own store.
    eng::SetCurrentPrefStore(&disco);
    (m.Con<Restart>("Restart")->*salida)();
    // The claim writes after its video, so the load has to be awaited before the recorded writes
    // are examined.
    EXPECT_NE(EsperarCarga(m), -1);
    ASSERT_FALSE(disco.guardadas.empty());
    for (auto& [clave, dentro] : disco.guardadas) EXPECT_TRUE(dentro) << clave;
    EXPECT_EQ(disco.transacciones, 1);
    // disco is destroyed before m at the end of the round, so the world's store is put back first;
    // otherwise the current store would be a dangling pointer.
    eng::SetCurrentPrefStore(&m.store);
  }
}

}  // namespace
