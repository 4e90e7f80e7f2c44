// The reward multiplier: the needle's swing, the prize zones, the claim behind a video and the
// way the level goes on afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/game.h"
#include "economy/multiplier_ctrl.h"
#include "flow/panel_level_complete.h"
#include "platform/ui.h"
#include "state/tabla_niveles.h"
#include "state/variables_estaticas.h"
#include "tests/flow/level_flow_support.h"

namespace {

// A multiplier panel with its needle, texts, icon and no-thanks button, in cashier scene 5.
struct Panel {
  MundoDeNivel m{5};
  eng::GameObject* flecha = nullptr;
  eng::GameObject* noThanks = nullptr;
  eng::Text* claim = nullptr;
  eng::Text* valor = nullptr;
  eng::Image* icono = nullptr;
  MultiplierCtrl* ctrl = nullptr;

  // The references are all wired before FinishBuilding and the first step, so the controller has
  // them from its first frame. With `quieto` the needle stays where it is put, which lets a test
  // choose the prize.
  explicit Panel(float anguloInicial = 0.0f, bool quieto = false) {
    auto* raiz = m.w.CreateObject("Multiplicador", nullptr, true);
    // Starts at nothing so that the pop-in can be seen as growth.
    raiz->transform()->SetLocalScale(eng::Vec3(0));
    flecha = m.w.CreateObject("Flecha", raiz->transform());
    flecha->transform()->SetLocalEulerAngles({0, 0, anguloInicial});
    noThanks = m.w.CreateObject("NoThanks", raiz->transform());
    claim = m.w.CreateObject("Claim", raiz->transform())->AddComponent<eng::Text>();
    valor = m.w.CreateObject("Valor", raiz->transform())->AddComponent<eng::Text>();
    icono = m.w.CreateObject("Icono", raiz->transform())->AddComponent<eng::Image>();
    ctrl = raiz->AddComponent<MultiplierCtrl>();
    ctrl->flecha = flecha;
    ctrl->btNoThanks = noThanks;
    ctrl->claimText = claim;
    ctrl->cashValueText = valor;
    ctrl->imageCash = icono;
    // The base prize that the zones multiply: 70 gives 350 in the X5 zone and 140 in X2.
    ctrl->max = 70;
    ctrl->canMove = !quieto;
    m.w.FinishBuilding(raiz);
    // Each test therefore begins one frame in, and a needle free to move has already moved once.
    m.w.Step(MundoDeNivel::dt);
  }
  // Runs frames until a scene load was asked for (a video ends a frame after its offer).
  int Esperar(int frames = 10) {
    // Stops at the first load asked for and returns that scene's index, or -1 if the frames run
    // out without one.
    for (int i = 0; i < frames && m.cargadas.empty(); ++i) m.w.Step(MundoDeNivel::dt);
    return m.cargadas.empty() ? -1 : m.cargadas.back();
  }
};

// One needle angle and what the panel must show for it. `caso` becomes part of the test's name, so
// gtest allows just letters, digits and underscores in it.
struct CasoZona {
  const char* caso;
  float angulo;
  const char* premio;
  const char* texto;
  const char* valor;
  const char* icono;
};

class ZonaTest : public ::testing::TestWithParam<CasoZona> {};

TEST_P(ZonaTest, TheStoppedNeedleShowsItsPrize) {
  const CasoZona& c = GetParam();
  Panel p(0, /*quieto=*/true);
  // Sets the controller's angle and not the transform's; the following step carries it to the
  // needle and the texts.
  p.ctrl->rot.z = c.angulo;
  p.m.w.Step(MundoDeNivel::dt);
  EXPECT_EQ(p.ctrl->currentPrize, c.premio);
  EXPECT_EQ(p.claim->text, c.texto);
  EXPECT_EQ(p.valor->text, c.valor);
  EXPECT_EQ(p.icono->sprite, c.icono);
  // Euler angles may come back as 350 for -10. The remainder by 360 brings them into -180 to 180,
  // where 350 becomes -10.
  EXPECT_NEAR(std::remainder(p.flecha->transform()->localEulerAngles().z, 360.0f), c.angulo, 1e-3);
}

TEST(MultiplierCtrl, TheNeedleStartsFromItsAngleInTheScene) {
  Panel p(-10, true);
  EXPECT_NEAR(p.ctrl->rot.z, -10.0f, 1e-3) << "read back as -10, not 350";
  EXPECT_EQ(p.claim->text, "CLAIM X5");
}

// The values sit on the borders: 15 still counts as X5, 40 as KEY, and 40.01 is already X4. Cash
// is the multiplier times 70, so X4 shows 280, while the key zone shows a fixed 100. Negative
// angles check that the scale is the same on both sides.
INSTANTIATE_TEST_SUITE_P(
    Casos, ZonaTest,
    ::testing::Values(CasoZona{"centre", 0, "X5", "CLAIM X5", "350", "cash"},
                      CasoZona{"minus10", -10, "X5", "CLAIM X5", "350", "cash"},
                      CasoZona{"edge15", 15, "X5", "CLAIM X5", "350", "cash"},
                      CasoZona{"key20", 20, "KEY", "CLAIM", "100", "key"},
                      CasoZona{"key40", 40, "KEY", "CLAIM", "100", "key"},
                      CasoZona{"x4at40_01", 40.01f, "X4", "CLAIM X4", "280", "cash"},
                      CasoZona{"x3minus70", -70, "X3", "CLAIM X3", "210", "cash"},
                      CasoZona{"x2at92_5", 92.5f, "X2", "CLAIM X2", "140", "cash"},
                      CasoZona{"x2minus115", -115, "X2", "CLAIM X2", "140", "cash"}),
    [](const auto& info) { return std::string(info.param.caso); });

// The scale ends at 115 on either side. -40 selects the key, and 130 must leave that choice and
// its text standing.
TEST(MultiplierCtrl, AnAngleBeyondTheScaleChangesNothing) {
  Panel p(0, true);
  p.ctrl->MostrarPremio(-40.0f);
  p.ctrl->MostrarPremio(130.0f);
  EXPECT_EQ(p.ctrl->currentPrize, "KEY");
  EXPECT_EQ(p.claim->text, "CLAIM");
}

// A full sweep covers 230 degrees in 1.15 s, or 200 degrees a second. The first swing starts in
// the middle and has 115 degrees to go, hence 0.575 s.
TEST(MultiplierCtrl, TheNeedleFirstSwingsTowardMinus115ThenSweepsEndToEndIn1_15s) {
  Panel p;  // its first frame has moved the needle once
  // Steps until the direction flag flips and returns the frames used. The flag is true while the
  // angle falls toward -115. The limit of 1000 ends the loop if the needle never turns.
  auto framesHasta = [&](bool haciaLaDerecha) {
    // Starts at 1 for the frame already run by the constructor. That belongs to the first swing
    // alone, so the later sweeps take 1 off.
    int frames = 1;
    while (p.ctrl->goToRight == haciaLaDerecha && frames < 1000) {
      p.m.w.Step(MundoDeNivel::dt);
      ++frames;
    }
    return frames;
  };
  const int primera = framesHasta(true);
  EXPECT_NEAR(primera * MundoDeNivel::dt, 0.575, MundoDeNivel::dt);
  // The needle turns exactly at the limit, with no overshoot from the size of a frame.
  EXPECT_FLOAT_EQ(p.ctrl->rot.z, -115.0f);
  EXPECT_NEAR(std::remainder(p.flecha->transform()->localEulerAngles().z, 360.0f), -115.0f, 1e-3)
      << "the needle shows the angle";
  const int barrido = framesHasta(false) - 1;
  EXPECT_NEAR(barrido * MundoDeNivel::dt, 1.15, MundoDeNivel::dt);
  EXPECT_FLOAT_EQ(p.ctrl->rot.z, 115.0f);
  const int vuelta = framesHasta(true) - 1;
  EXPECT_NEAR(vuelta * MundoDeNivel::dt, 1.15, MundoDeNivel::dt);
}

TEST(MultiplierCtrl, PopsInWhenTheLevelCompletePanelHandsOverAndOffersNoThanks3sLater) {
  Panel p;
  EXPECT_FALSE(p.noThanks->activeSelf());
  // This is the level-complete panel's event; the multiplier has one of the same name, which it
  // raises itself when it hands over to the unlock panel.
  PanelLevelComplete::OnMostrarDesbloqueo.Raise();
  p.m.w.Advance(0.35);
  EXPECT_NEAR(p.ctrl->transform()->localScale().x, 1.2f, 1e-4);
  // Brings the total to 2.85 s, just short of the three seconds; the next 0.2 s pass them.
  p.m.w.Advance(2.5);
  EXPECT_FALSE(p.noThanks->activeSelf());
  p.m.w.Advance(0.2);
  EXPECT_TRUE(p.noThanks->activeSelf());
}

TEST(MultiplierCtrl, AFailedVideoKeepsTheFixedPrizeAndTheClaimCanBePressedAgain) {
  // The needle is moving here, so the tap has to stop it. It sets out from -10 toward -115 and
  // after one frame is still in the X5 zone, which gives the 5 * 70 expected below.
  Panel p(-10, false);
  p.m.store.SetInt("dineroBarberShop12", 1000);
  // Outcomes are used in order: the first tap's video is skipped, the second one's succeeds.
  p.m.Videos({"skipped", "success"});
  p.ctrl->TapClaimRewarded();
  const float parada = p.ctrl->rot.z;
  EXPECT_EQ(p.Esperar(), -1);
  p.m.w.Advance(1.0);
  EXPECT_FLOAT_EQ(p.ctrl->rot.z, parada) << "the needle stays stopped";
  EXPECT_EQ(p.m.Int("dineroBarberShop12"), 1000);
  EXPECT_TRUE(p.ctrl->gameObject()->activeSelf());

  int avisos = 0;
  auto id = MultiplierCtrl::OnMostrarDesbloqueo.Add([&] { ++avisos; });
  p.ctrl->TapClaimRewarded();
  p.ctrl->TapClaimRewarded();  // a double tap offers no second video
  p.m.w.Advance(0.2);
  // The event is static and the listener refers to a local counter, so it must be removed before
  // the test ends.
  MultiplierCtrl::OnMostrarDesbloqueo.Remove(id);
  EXPECT_EQ(p.m.Int("dineroBarberShop12"), 1000 + 5 * 70);
  EXPECT_EQ(avisos, 1) << "models remain: the unlock panel takes over";
  EXPECT_FALSE(p.ctrl->gameObject()->activeSelf());
  EXPECT_TRUE(p.m.cargadas.empty());
}

TEST(MultiplierCtrl, AKeyMakesThreeAndWithEveryModelOfferedGoesStraightToTheChestRoom) {
  // 30 lies in the key zone, between 15 and 40.
  Panel p(30, true);
  p.m.store.SetInt("llaves", 2);
  // With 7 no model is left to offer, so the controller asks for the next scene itself instead of
  // handing over to the unlock panel.
  p.m.store.SetInt("herramientaDesbloqueableActual", 7);
  p.m.store.SetInt("Nivelespasados", 2);
  p.ctrl->TapClaimRewarded();
  EXPECT_EQ(p.Esperar(), 60);
  EXPECT_EQ(p.m.Int("llaves"), 3);
  // The counters of finished levels must stay as they were, here 2, 0 and 0.
  EXPECT_EQ(p.m.Int("Nivelespasados"), 2) << "no bookkeeping on the way to the chest room";
  EXPECT_EQ(p.m.Int("cantidadDeClientes"), 0);
  EXPECT_EQ(p.m.Int("ultimoNivelJugado"), 0);
}

// Three keys is the most a player can hold, so a won key leaves the count at 3.
TEST(MultiplierCtrl, AKeyAtThreeKeysGrantsNothing) {
  Panel p(30, true);
  p.m.store.SetInt("llaves", 3);
  p.ctrl->TapClaimRewarded();
  p.m.w.Advance(0.2);
  EXPECT_EQ(p.m.Int("llaves"), 3);
}

TEST(MultiplierCtrl, NoThanksWithEveryModelOfferedCountsTheLevelAndGoesToTheHub) {
  Panel p(0, true);
  p.m.store.SetInt("herramientaDesbloqueableActual", 7);
  p.m.store.SetInt("llaves", 1);
  p.m.store.SetInt("Nivelespasados", 1);
  p.m.store.SetInt("dineroBarberShop12", 50);
  // These statics outlive a scene. They get values other than their defaults so that the reset on
  // the way out can be seen.
  VariablesEstaticas::Offset = 3.0f;
  VariablesEstaticas::pelosBlancos = 9;
  VariablesEstaticas::SuUsoLaMasca = true;
  p.ctrl->TapNoThanks();
  EXPECT_EQ(p.Esperar(), 1);
  EXPECT_EQ(p.m.Int("Nivelespasados"), 2);
  EXPECT_EQ(p.m.Int("ultimoNivelJugado"), 5);
  EXPECT_EQ(p.m.Int("cantidadDeClientes"), 1);
  EXPECT_EQ(p.m.Int("dineroBarberShop12"), 50) << "no prize";
  EXPECT_EQ(VariablesEstaticas::Offset, 0.0f);
  EXPECT_EQ(VariablesEstaticas::pelosBlancos, 0);
  EXPECT_FALSE(VariablesEstaticas::SuUsoLaMasca);
}

// Scene 63 is a VIP level. The last level played is set to 14 beforehand, so finding 14 afterwards
// proves it was not overwritten; the customer is still counted.
TEST(MultiplierCtrl, AVipLevelIsNotCountedAsANormalOneOnItsWayOut) {
  MundoDeNivel m(63);
  auto* ctrl = m.Con<MultiplierCtrl>("Multiplicador");
  m.store.SetInt("herramientaDesbloqueableActual", 7);
  m.store.SetInt("ultimoNivelJugado", 14);
  ctrl->TapNoThanks();
  EXPECT_EQ(m.Cargada(), 1);
  EXPECT_EQ(m.Int("ultimoNivelJugado"), 14);
  EXPECT_EQ(m.Int("Nivelespasados"), 0);
  EXPECT_EQ(m.Int("cantidadDeClientes"), 1);
}

// The X5 prize would make 2147483500 + 350 = 2147483850, which is 203 above the largest int, so
// the money stops at 2147483647.
TEST(MultiplierCtrl, TheCashPrizeNeverOverflowsTheMoney) {
  Panel p(0, true);
  p.m.store.SetInt("dineroBarberShop12", 2147483500);
  p.ctrl->TapClaimRewarded();
  p.m.w.Advance(0.2);
  EXPECT_EQ(p.m.Int("dineroBarberShop12"), 2147483647);
}

}  // namespace

namespace {

// Boots the real game in the cashier scene, where the panel comes from the game's content, and
// compares its base prize with the level table's row for the same scene.
TEST(MultiplierCtrlContent, TheCashierScenesPrizeIsTheLevelsPrice) {
  char plantilla[] = "/tmp/trimvale-multiplicador-XXXXXX";
  const std::filesystem::path carpeta = mkdtemp(plantilla);
  {
    // The inner block destroys the game before its data folder is removed.
    app::GameConfig cfg;
    cfg.dataDir = carpeta;
    cfg.startScene = 5;
    app::Game game(cfg);
    std::string error;
    ASSERT_EQ(game.Boot(error), 0) << error;
    game.CreateSharedObjects();
    game.Start();
    game.Frame(1 / 60.f);
    MultiplierCtrl* ctrl = nullptr;
    for (eng::GameObject* g : game.world().AllObjects(true))
      if (auto* c = g->GetComponent<MultiplierCtrl>()) ctrl = c;
    ASSERT_NE(ctrl, nullptr);
    const FilaNivel* fila = BuscarFilaNivel(5);
    ASSERT_NE(fila, nullptr);
    EXPECT_EQ(ctrl->max, fila->price);
  }
  std::filesystem::remove_all(carpeta);
}

}  // namespace
