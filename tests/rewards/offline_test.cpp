// Offline earnings: what the panel offers after time away, against an honest and a hostile
// clock, and what its buttons do.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/prefs.h"
#include "rewards/recompensas_offline.h"
#include "rewards/timer_offline.h"
#include "state/momento.h"
#include "tests/rewards/recompensas_support.h"

namespace {

// Checks the offline payout twice over: MontoOffline called directly with minutes and a level, and
// a hub scene whose components react to focus changes while the test moves the wall clock. Losing
// focus stores a moment under "GuardarFechaOffline1"; a return measures the minutes since then,
// raises OnPopUp when enough have passed and opens the panel with the amount, which the video pays
// five times. Store, content and clock have to be current before the components are built, which
// the base classes see to.
struct CasoMonto {
  const char* nombre;
  float minutos;
  int nivel;
  int monto;
};

class MontoOfflineTest : public ::testing::TestWithParam<CasoMonto> {};

TEST_P(MontoOfflineTest, RateGrowsWithTheLevelAndCountsTwoHoursAtMost) {
  // Not used by name, but it makes the reward table current for the call below.
  RelojYContenido contenido;
  EXPECT_EQ(MontoOffline(GetParam().minutos, GetParam().nivel), GetParam().monto);
}

// The amounts fit 20 a minute times the level, with levels below 1 paid as level 1 and time cut at
// 120 minutes. So 1.5 minutes at level 3 give 1.5 * 60 = 90, and five hours at level 21 give 120 *
// 420 = 50400. Negative or NaN minutes give 0, and a product too large for int stops at its
// maximum.
INSTANTIATE_TEST_SUITE_P(
    Casos, MontoOfflineTest,
    ::testing::Values(CasoMonto{"OneMinuteLevel0", 1.0f, 0, 20}, CasoMonto{"NinetySecondsLevel3", 1.5f, 3, 90},
                      CasoMonto{"FiveHoursLevel0", 300, 0, 2400}, CasoMonto{"FiveHoursLevel1", 300, 1, 2400},
                      CasoMonto{"FiveHoursLevel21", 300, 21, 50400}, CasoMonto{"TenYearsLevel2", 5.3e6f, 2, 4800},
                      CasoMonto{"ClockSetBack", -60, 5, 0},
                      CasoMonto{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 5, 0},
                      CasoMonto{"NegativeLevelPaysTheLeast", 10, -4, 200},
                      CasoMonto{"HugeLevelSaturates", 120, std::numeric_limits<int>::max(),
                                std::numeric_limits<int>::max()}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The hub's offline pieces: the service, the focus watcher and the panel with its backdrop.
struct HubOffline : MundoRecompensas {
  TimerOffline* timer;
  RecompensasOffline* vigia;
  CuadroRecompensa* cuadro;
  eng::GameObject* panel;
  eng::GameObject* exit;
  eng::Text* texto;

  explicit HubOffline(bool primeraVez = false) {
    // Saved before the components exist, so that their launch check finds no time away and the
    // panel stays closed during setup.
    if (!primeraVez) eng::PlayerPrefs::SetString("GuardarFechaOffline1", momento::MomentoAhora());
    timer = Con<TimerOffline>("Timer");
    vigia = Con<RecompensasOffline>("Vigia");
    eng::GameObject* fondo = w.CreateObject("Fondo");
    fondo->AddComponent<eng::Image>()->SetEnabled(false);
    panel = w.CreateObject("Panel", fondo->transform());
    panel->SetActive(false);
    exit = w.CreateObject("Exit", panel->transform());
    exit->SetActive(false);
    texto = w.CreateObject("Texto", fondo->transform())->AddComponent<eng::Text>();
    // The component sits on the backdrop object, which stays active; only its Image and the child
    // panel are switched.
    cuadro = fondo->AddComponent<CuadroRecompensa>();
    cuadro->panel = panel;
    cuadro->botonExit = exit;
    cuadro->texto = texto;
    Frame();
  }
  bool Fondo() { return cuadro->gameObject()->GetComponent<eng::Image>()->enabled(); }
  // Only the wall clock moves between the two focus calls; no game time passes while away.
  void Volver(double segundosFuera) {
    w.SendApplicationFocus(false);
    reloj.Advance(segundosFuera);
    w.SendApplicationFocus(true);
    Frame();
  }
};

TEST(Offline, AMinuteAwayOpensThePanelAndTheVideoPaysFiveTimes) {
  HubOffline hub;
  Contador<float> popup(RecompensasOffline::OnPopUp);
  hub.Volver(59);
  EXPECT_EQ(popup.veces, 0);
  EXPECT_FALSE(hub.panel->activeSelf());

  // The count starts again at this focus loss: the popup reports 1 minute, not the 119 seconds of
  // both absences together.
  hub.Volver(60);
  ASSERT_EQ(popup.veces, 1);
  EXPECT_NEAR(popup.ultimo, 1.0, 1e-4);
  EXPECT_TRUE(hub.panel->activeSelf());
  EXPECT_TRUE(hub.Fondo());
  EXPECT_EQ(hub.texto->text, "20");
  // Time for the panel to finish growing to full size.
  hub.Segundos(0.3);
  EXPECT_NEAR(hub.panel->transform()->localScale().x, 1.0f, 1e-4);

  Contador<> cobrada(CuadroRecompensa::OnRecompensOffCobrada);
  hub.cuadro->CobrarRecompensa();
  hub.Segundos(0.1);
  EXPECT_EQ(hub.Int("dineroBarberShop12"), 100);
  EXPECT_EQ(cobrada.veces, 1);
  EXPECT_FALSE(hub.panel->activeSelf());
  EXPECT_FALSE(hub.Fondo());
}

TEST(Offline, AFailedVideoPaysNothingAndTheExitButtonComesAfterThreeSeconds) {
  HubOffline hub;
  hub.Videos({"skipped"});
  // Set after the hub was built, so the level is read at the return: 1.5 minutes * 60 = 90.
  eng::PlayerPrefs::SetInt("nivelUpGrade12", 3);
  hub.Volver(90);
  EXPECT_EQ(hub.cuadro->recompensaOff, 90);
  hub.cuadro->CobrarRecompensa();
  // 2.5 and then 0.6 seconds fall on either side of the exit button's three-second delay.
  hub.Segundos(2.5);
  EXPECT_EQ(hub.Int("dineroBarberShop12"), 0);
  EXPECT_TRUE(hub.panel->activeSelf());
  EXPECT_FALSE(hub.exit->activeSelf());
  hub.Segundos(0.6);
  EXPECT_TRUE(hub.exit->activeSelf());
  hub.cuadro->CerrarVentana();
  EXPECT_FALSE(hub.panel->activeSelf());
  // Closing also puts the scale back to zero, at once and without a frame.
  EXPECT_EQ(hub.panel->transform()->localScale().x, 0.0f);
  EXPECT_EQ(hub.Int("dineroBarberShop12"), 0);
}

TEST(Offline, TheVideoNeverWrapsTheMoneyRoundNorAddsToADebt) {
  struct Caso {
    int antes, despues;
  };
  // The video is worth 100 here. Near the top the balance stops at the int maximum, and a debt of
  // 500 counts as zero, giving 100 and not -400.
  for (const Caso c : {Caso{std::numeric_limits<int>::max() - 10, std::numeric_limits<int>::max()},
                       Caso{-500, 100}}) {
    SCOPED_TRACE(c.antes);
    HubOffline hub;
    eng::PlayerPrefs::SetInt("dineroBarberShop12", c.antes);
    hub.Volver(60);
    hub.cuadro->CobrarRecompensa();
    hub.Segundos(0.1);
    EXPECT_EQ(hub.Int("dineroBarberShop12"), c.despues);
  }
}

TEST(Offline, TheFirstLaunchStoresTheMomentSoAQuickReturnShowsNothing) {
  HubOffline hub(/*primeraVez=*/true);
  EXPECT_NE(eng::PlayerPrefs::GetString("GuardarFechaOffline1", "1"), "1");
  Contador<float> popup(RecompensasOffline::OnPopUp);
  // No focus loss comes first, so the 30 seconds are measured from the moment stored at launch.
  hub.reloj.Advance(30);
  hub.w.SendApplicationFocus(true);
  EXPECT_EQ(popup.veces, 0);
}

struct CasoReloj {
  const char* nombre;
  std::string guardado;  // "" = the moment of the focus loss
  double fuera;          // seconds the clock moves while away
  bool panel;
  int monto;
};

class RelojHostil : public ::testing::TestWithParam<CasoReloj> {};

TEST_P(RelojHostil, NeverPaysNegativeNorAboveTheCap) {
  HubOffline hub;
  const CasoReloj& c = GetParam();
  hub.w.SendApplicationFocus(false);
  // Must follow the focus loss, which writes its own moment under the same key.
  if (!c.guardado.empty()) eng::PlayerPrefs::SetString("GuardarFechaOffline1", c.guardado);
  hub.reloj.Advance(c.fuera);
  hub.w.SendApplicationFocus(true);
  // No frame has run since the focus came back, so the panel and its amount have to be ready
  // within that call.
  EXPECT_EQ(hub.panel->activeSelf(), c.panel);
  if (c.panel) {
    EXPECT_EQ(hub.cuadro->recompensaOff, c.monto);
  }
}

// A clock set back opens nothing. The other cases, unreadable moments included, count as a very
// long absence and get the level 0 cap, 120 * 20 = 2400.
INSTANTIATE_TEST_SUITE_P(
    Casos, RelojHostil,
    ::testing::Values(CasoReloj{"BackAnHour", "", -3600, false, 0},
                      CasoReloj{"ForwardTenYears", "", 10 * 365.25 * 86400, true, 2400},
                      CasoReloj{"GarbageMomentReadsAsLongAgo", "12abc", 0, true, 2400},
                      CasoReloj{"PlainTickDefault", "1", 0, true, 2400},
                      CasoReloj{"MomentPastYear9999", "9223372036854775807", 0, true, 2400}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Offline, AMomentWrittenInOneZoneAndReadInAnotherMeasuresTrueTime) {
  HubOffline hub;
  hub.reloj.SetOffsetMinutes(14 * 60);
  hub.w.SendApplicationFocus(false);
  // Local time drops by 26 hours while five minutes pass; comparing local times would give -1555
  // minutes.
  hub.reloj.SetOffsetMinutes(-12 * 60);
  hub.reloj.Advance(5 * 60);
  // Asking for the minutes leaves the stored moment alone: the focus return below still pays for
  // all five, 5 * 20 = 100.
  EXPECT_NEAR(hub.timer->CheckearTimerOffline(), 5.0f, 1e-3);
  hub.w.SendApplicationFocus(true);
  EXPECT_EQ(hub.cuadro->recompensaOff, 100);
}

}  // namespace

namespace {

TEST(Offline, ALaunchIsAReturnOnceAProcess) {
  MundoRecompensas m;
  eng::PlayerPrefs::SetString("GuardarFechaOffline1", momento::MomentoAhora());
  m.reloj.Advance(600);  // the game was closed for ten minutes
  Contador<float> popup(RecompensasOffline::OnPopUp);
  // Each visit builds new components, so the memory of having handled the launch must outlive
  // them.
  auto visitar = [&] {
    m.w.LoadSceneNow(1);
    m.Con<TimerOffline>("Timer");
    m.Con<RecompensasOffline>("Vigia");
    m.Frame();
  };
  visitar();
  EXPECT_EQ(popup.veces, 1);
  EXPECT_NEAR(popup.ultimo, 10.0, 0.01);
  // Ten more minutes would be enough to open the panel, so the unchanged count comes from the
  // once-a-process rule.
  m.reloj.Advance(600);
  visitar();  // back in the hub after a level: not a return
  EXPECT_EQ(popup.veces, 1);
}

}  // namespace
