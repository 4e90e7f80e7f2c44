// The daily track across hub visits, its countdown, the customer cycle's repeating countdown,
// the reminder notification and the reward table's checks.
#include <gtest/gtest.h>

#include <limits>

#include "engine/services/services.h"
#include "platform/notifications.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/shared_instance.h"
#include "rewards/cuenta_atras.h"
#include "rewards/daily_first_time_show.h"
#include "rewards/daily_reward.h"
#include "rewards/tabla_recompensas.h"
#include "rewards/timer.h"
#include "rewards/timer_offline.h"
#include "state/momento.h"
#include "tests/rewards/recompensas_support.h"

namespace {

// Moves a fixed clock between hub visits and checks what the daily track, the customer cycle's
// countdown and the reminder do with the elapsed time. State passes from one visit to the next
// through the prefs, while the scene objects are built anew, so each test sets prefs or claims,
// advances the clock, visits again and reads the result. The reminder tests read pending
// notifications and traced service calls instead. The table tests damage one value of the real
// reward data and expect the error to name it.
struct CasoTexto {
  const char* nombre;
  float segundos;
  const char* texto;
};
class TextoCuentaAtrasTest : public ::testing::TestWithParam<CasoTexto> {};
TEST_P(TextoCuentaAtrasTest, HoursMinutesSeconds) {
  EXPECT_EQ(TextoCuentaAtras(GetParam().segundos), GetParam().texto);
}
// A started second counts as whole, so 59.1 shows as 60 seconds, and hours wrap at a day: 90000 -
// 86400 = 3600, or "01:00:00". Negative and NaN input both show zero rather than garbage.
INSTANTIATE_TEST_SUITE_P(Casos, TextoCuentaAtrasTest,
                         ::testing::Values(CasoTexto{"OneMinute", 60, "00:01:00"},
                                           CasoTexto{"AStartedSecondCounts", 59.1f, "00:01:00"},
                                           CasoTexto{"LastSecondOfADay", 86399, "23:59:59"},
                                           CasoTexto{"HoursWrapAtADay", 90000, "01:00:00"},
                                           CasoTexto{"Zero", 0, "00:00:00"}, CasoTexto{"Negative", -5, "00:00:00"},
                                           CasoTexto{"NotANumber", std::numeric_limits<float>::quiet_NaN(),
                                                     "00:00:00"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The hub's daily pieces, rebuilt at each visit; the store and the clock carry over.
struct HubDaily : MundoRecompensas {
  DailyRewardController* controller = nullptr;
  BotonesDailyReward* boton = nullptr;
  TimerDailyReward* cuenta = nullptr;
  eng::GameObject* panel = nullptr;
  eng::GameObject* mensaje = nullptr;
  eng::Image* fondo = nullptr;
  std::vector<eng::GameObject*> pasosOn, pasosOff, paneles;
  eng::Text* texto = nullptr;

  // `botonPrimero`: the claim button starts before the step display.
  void Visitar(bool botonPrimero = false) {
    // Loading replaces the previous visit's scene, so the lists are emptied and every pointer is
    // set again below. Component pointers saved from an earlier visit must not be used after this.
    w.LoadSceneNow(1);
    pasosOn.clear();
    pasosOff.clear();
    paneles.clear();
    Con<TimerOffline>("Timer");
    // The daily panel is always there, shrunk to nothing while closed.
    panel = w.CreateObject("Panel");
    panel->transform()->SetLocalScale(eng::Vec3(0));
    mensaje = w.CreateObject("Mensaje", panel->transform());
    mensaje->SetActive(false);
    fondo = w.CreateObject("Fondo")->AddComponent<eng::Image>();
    fondo->SetEnabled(false);
    // Index i ties together a step's "on" and "off" pictures. The "Cuenta" panels use the same
    // index for something else, the state of the track: 0 ready to claim, 1 waiting, 2 finished.
    for (int i = 0; i < 3; ++i) {
      pasosOn.push_back(w.CreateObject("On" + std::to_string(i), panel->transform()));
      pasosOff.push_back(w.CreateObject("Off" + std::to_string(i), panel->transform()));
      pasosOff.back()->SetActive(false);
      paneles.push_back(w.CreateObject("Cuenta" + std::to_string(i), panel->transform()));
    }
    // A lambda, so that the controller can be created before or after the claim button; the order
    // of creation decides which one starts first.
    auto crearController = [&] {
      controller = Con<DailyRewardController>("Controller");
      for (int i = 0; i < 3; ++i) {
        controller->recompensasON.push_back(pasosOn[i]);
        controller->recompensasOff.push_back(pasosOff[i]);
      }
      controller->mensaje = mensaje;
    };
    if (!botonPrimero) crearController();
    eng::GameObject* b = w.CreateObject("Claim", panel->transform());
    b->AddComponent<eng::Button>();
    boton = b->AddComponent<BotonesDailyReward>();
    boton->PanelPrincipal = panel;
    boton->imagenFondoNegro = fondo;
    boton->mensaje = mensaje;
    for (auto* p : pasosOn) boton->panelesDeRecompensa.push_back(p);
    if (botonPrimero) crearController();
    eng::GameObject* c = w.CreateObject("Cuenta", panel->transform());
    texto = c->AddComponent<eng::Text>();
    cuenta = c->AddComponent<TimerDailyReward>();
    for (auto* p : paneles) cuenta->paneles.push_back(p);
    cuenta->texto = texto;
    // The first frame starts the new components, which by now have their references filled in.
    Frame();
  }
  bool BotonOn() { return boton->gameObject()->GetComponent<eng::Button>()->interactable; }
  // The black backdrop tells whether the window is open. The panel object cannot, as it stays
  // active and is only scaled.
  bool Abierto() { return fondo->enabled(); }
};

TEST(Daily, TheTrackOpensOnlyAfterTheFirstFinishedLevel) {
  HubDaily hub;
  hub.Visitar();
  EXPECT_FALSE(hub.Abierto());
  EXPECT_EQ(hub.Int("dailyRewardCheck"), 0);
  // With no level finished, even an explicit request must not open the window.
  hub.boton->AbrirVentana();  // the calendar button
  EXPECT_FALSE(hub.Abierto());

  eng::PlayerPrefs::SetInt("Nivelespasados", 1);
  // The button starts first and finds the track still shut; the controller then stores
  // dailyRewardCheck = 1, which the button sees only on the next visit.
  hub.Visitar(/*botonPrimero=*/true);
  EXPECT_EQ(hub.Int("dailyRewardCheck"), 1);
  EXPECT_FALSE(hub.Abierto()) << "the button looked before the track opened";
  hub.Visitar();
  EXPECT_TRUE(hub.Abierto());
  EXPECT_TRUE(hub.BotonOn());
  hub.boton->CerrarVentana();
  // Closing is animated, so the scale is read only after the animation has had time to end.
  hub.Segundos(0.3);
  EXPECT_FALSE(hub.Abierto());
  EXPECT_FLOAT_EQ(hub.panel->transform()->localScale().x, 0);
  hub.boton->AbrirVentana();
  hub.Segundos(0.4);
  EXPECT_TRUE(hub.Abierto());
  EXPECT_FLOAT_EQ(hub.panel->transform()->localScale().x, 1);
}

TEST(Daily, AClaimWaitsADayAndTheNextDayOneMinuteBeforeShowsTheLastMinute) {
  HubDaily hub;
  eng::PlayerPrefs::SetInt("Nivelespasados", 1);
  hub.Visitar();
  Contador<int> paso1(BotonesDailyReward::OnRecompensa1);
  hub.boton->Claim();
  EXPECT_EQ(paso1.veces, 1);
  // The event carries the money of the step: 200 for the first, 400 for the second.
  EXPECT_EQ(paso1.ultimo, 200);
  // Counts the claimed steps, and so also picks the step that comes next.
  EXPECT_EQ(hub.Int("dailyrewardcobrada"), 1);
  EXPECT_FALSE(hub.BotonOn());
  EXPECT_TRUE(hub.pasosOff[0]->activeSelf());
  EXPECT_FALSE(hub.pasosOn[0]->activeSelf());
  EXPECT_TRUE(hub.paneles[1]->activeSelf());
  EXPECT_FALSE(hub.paneles[0]->activeSelf());

  // One day less a minute leaves 60 s of the wait, which the rebuilt hub must work out from the
  // stored moment.
  hub.reloj.Advance(86400 - 60);  // 09:59 the next day
  hub.Visitar();
  EXPECT_FALSE(hub.Abierto());
  EXPECT_EQ(hub.texto->text, "00:01:00");
  EXPECT_FALSE(hub.BotonOn());
  EXPECT_TRUE(hub.paneles[1]->activeSelf());

  // The wait runs out while the hub is open: the panel, the button and both prefs must change
  // without a new visit.
  hub.Segundos(60.1);  // 10:00
  EXPECT_TRUE(hub.paneles[0]->activeSelf());
  EXPECT_FALSE(hub.paneles[1]->activeSelf());
  EXPECT_TRUE(hub.BotonOn());
  EXPECT_EQ(hub.Int("finEspera"), 1);
  EXPECT_EQ(hub.Int("timercorriendo"), 0);
  hub.Visitar();
  EXPECT_TRUE(hub.Abierto());

  Contador<int> paso2(BotonesDailyReward::OnRecompensa2);
  hub.boton->Claim();
  EXPECT_EQ(paso2.ultimo, 400);
}

TEST(Daily, TheThirdClaimGivesTheSpecialModelAndFinishesTheTrack) {
  HubDaily hub;
  eng::PlayerPrefs::SetInt("Nivelespasados", 1);
  // Two steps claimed and the wait over, so the next claim is the third and last.
  eng::PlayerPrefs::SetInt("dailyrewardcobrada", 2);
  eng::PlayerPrefs::SetInt("finEspera", 1);
  hub.Visitar();
  ASSERT_TRUE(hub.Abierto());
  Contador<> paso3(BotonesDailyReward::OnRecompensa3);
  Contador<> cobro(BotonesDailyReward::OnSeCobroRecompensa);
  hub.boton->Claim();
  EXPECT_EQ(paso3.veces, 1);
  EXPECT_EQ(hub.Int("herramientasEspecial"), 1);
  // The last step pays with a model instead of money: it is marked as owned and equipped at once.
  EXPECT_EQ(hub.Int("herramientasEquipada"), BotonesDailyReward::kModeloEspecial);
  EXPECT_EQ(hub.Int("dailyrewardcobrada"), 3);
  EXPECT_TRUE(hub.mensaje->activeSelf());
  EXPECT_TRUE(hub.paneles[2]->activeSelf());

  hub.mensaje->SetActive(false);
  // The count is already 3, so the claim event must not fire again.
  hub.boton->Claim();  // a second press in the same visit only shows the message
  EXPECT_TRUE(hub.mensaje->activeSelf());
  EXPECT_EQ(cobro.veces, 1);

  // Two days cover even the longest wait, so only the finished track can be keeping the window
  // shut.
  hub.reloj.Advance(2 * 86400);
  hub.Visitar();
  EXPECT_FALSE(hub.Abierto()) << "a finished track never opens by itself";
  EXPECT_TRUE(hub.mensaje->activeSelf());
  hub.boton->Claim();
  EXPECT_EQ(cobro.veces, 1);
  EXPECT_EQ(hub.Int("dailyrewardcobrada"), 3);
}

TEST(Daily, AClockSetBackLengthensTheWaitButNeverPastTwoDays) {
  HubDaily hub;
  eng::PlayerPrefs::SetInt("Nivelespasados", 1);
  hub.Visitar();
  hub.boton->Claim();
  hub.reloj.Advance(-3600);
  hub.Visitar();
  // Setting the clock back an hour adds that hour to the wait: 86400 + 3600 = 90000 s, still under
  // the cap of 172800. The tolerance of 1 allows for the frames already run.
  EXPECT_NEAR(hub.cuenta->_tiempo, 86400 + 3600, 1);

  // Uncapped, this would be a wait of ten years.
  hub.reloj.Advance(-10 * 365.25 * 86400);
  hub.Visitar();
  EXPECT_FLOAT_EQ(hub.cuenta->_tiempo, Recompensas().esperaDailyMaxima);
  EXPECT_FLOAT_EQ(Recompensas().esperaDailyMaxima, 48 * 3600);

  // Taken with the two steps back, the clock now stands almost ten years after the claim.
  hub.reloj.Advance(20 * 365.25 * 86400);  // and far ahead: the wait is simply over
  hub.Visitar();
  hub.Frame();
  EXPECT_TRUE(hub.BotonOn());
  EXPECT_EQ(hub.Int("finEspera"), 1);

  // Claiming again starts a new wait; without one, the damaged text stored next would have nothing
  // to affect.
  hub.boton->Claim();  // a damaged moment reads as long ago: the wait is over, not stuck
  eng::PlayerPrefs::SetString("GuardarFechaDaily", "-12x");
  hub.Visitar();
  hub.Frame();
  EXPECT_TRUE(hub.BotonOn());
  EXPECT_EQ(hub.Int("finEspera"), 1);
}

TEST(Daily, StepPanelsShowTheTablesMoney) {
  RelojYContenido contenido;
  MundoDeNivel mundo(1);
  auto* t = mundo.w.CreateObject("Monto")->AddComponent<eng::Text>();
  auto* m = t->gameObject()->AddComponent<MontoDaily>();
  // Steps count from 1 here, so 2 shows the amount of the second claim. It is set before the first
  // step, which fills in the text.
  m->paso = 2;
  mundo.w.Step(MundoDeNivel::dt);
  EXPECT_EQ(t->text, "400 $");
}

// The customer cycle's countdown.
struct CuentaCiclo : MundoRecompensas {
  Timer* Crear() {
    Con<TimerOffline>("TimerOffline");
    auto* g = w.CreateObject("Espera");
    // The text sits on the same object as the Timer and is added first, so it is there when the
    // Timer wakes.
    g->AddComponent<eng::Text>();
    return g->AddComponent<Timer>();
  }
};

TEST(Countdown, StartedThreeHoursAgoItResetsOnceOnItsFirstFrame) {
  CuentaCiclo c;
  // Marks a countdown as already running, with its start stored as the present moment; advancing
  // the clock then makes that start three hours old.
  eng::PlayerPrefs::SetInt("empezoTimer", 1);
  eng::PlayerPrefs::SetString("GuardarFecha7", momento::MomentoAhora());
  c.reloj.Advance(3 * 3600);
  Contador<bool> reset(Timer::OnResetear);
  Timer* t = c.Crear();
  // The period is 7200 s and 10800 s have passed, so 7200 - 10800 = -3600 remain.
  EXPECT_NEAR(t->_tiempo, -3600, 1);
  c.Frame();
  EXPECT_EQ(reset.veces, 1);
  // The overrun is carried into the next period: -3600 + 7200 = 3600, not a full 7200.
  EXPECT_NEAR(t->_tiempo, 3600, 1);
  EXPECT_EQ(c.Int("empezoTimer"), 0);
  // Further frames must not fire the reset again for the same overrun.
  c.Segundos(10);
  EXPECT_EQ(reset.veces, 1);
}

TEST(Countdown, AFreshStoreStoresTheStartBeforeReadingIt) {
  CuentaCiclo c;
  Timer* t = c.Crear();
  // With nothing stored, the start has to be written first; the time left is then exactly one full
  // period.
  EXPECT_EQ(c.Int("empezoTimer"), 1);
  EXPECT_FLOAT_EQ(t->_tiempo, 7200);
  c.Segundos(1.5);
  // After 1.5 s, 7198.5 s remain, which round up to 7199, or 1 h 59 min 59 s.
  EXPECT_EQ(t->gameObject()->GetComponent<eng::Text>()->text, "01:59:59");
}

TEST(Countdown, AHostileClockNeitherFloodsResetsNorShowsMoreThanAPeriod) {
  CuentaCiclo c;
  eng::PlayerPrefs::SetInt("empezoTimer", 1);
  eng::PlayerPrefs::SetString("GuardarFecha7", momento::MomentoAhora());
  // Ten years are 43830 periods of 7200 s. Adding back one period per frame would fire a reset on
  // every frame, so a single reset must bring the time left into range.
  c.reloj.Advance(10 * 365.25 * 86400);
  Contador<bool> reset(Timer::OnResetear);
  Timer* t = c.Crear();
  c.Segundos(1);
  EXPECT_EQ(reset.veces, 1);
  EXPECT_GT(t->_tiempo, 0);
  EXPECT_LE(t->_tiempo, 7200);

  c.w.LoadSceneNow(1);
  // The stored start now lies years in the future, and the time left is held to one period instead
  // of growing by that gap.
  c.reloj.Advance(-20 * 365.25 * 86400);
  t = c.Crear();
  EXPECT_FLOAT_EQ(t->_tiempo, 7200);
}

// The reminder notification.
struct Avisos : MundoRecompensas {
  std::vector<nlohmann::ordered_json> trazas;
  Avisos() {
    // The shared instance outlives a test. One left from before would make this test's object look
    // like the later copy.
    eng::SharedInstance<DailyFirstTimeShow>::Reset();
    eng::SetServiceTracer([this](const nlohmann::ordered_json& j) { trazas.push_back(j); });
  }
  ~Avisos() {
    // The tracer captured this object, so it must be removed before the object goes away.
    eng::SetServiceTracer(nullptr);
    // Puts back the default settings, so launch data set by one test does not reach the next.
    eng::ConfigureServices({});
    eng::SharedInstance<DailyFirstTimeShow>::Reset();
  }
  int Aperturas() {
    int n = 0;
    // Looks for the event name anywhere in the trace's JSON text, so it does not depend on which
    // field holds it; a trace without "kind" is passed over.
    for (auto& j : trazas)
      if (j.value("kind", "") == "analytics" && j.dump().find("Notifications:Open") != std::string::npos) ++n;
    return n;
  }
};

TEST(Notification, LeavingSchedulesTheReminderSixHoursLater) {
  Avisos a;
  auto* d = a.Con<DailyFirstTimeShow>("Aviso");
  a.Frame();
  EXPECT_EQ(DailyFirstTimeShow::Instance(), d);
  EXPECT_EQ(a.Int("firstTimeGameOpen"), 1);
  // Losing focus stands for leaving the game and is what schedules the reminder.
  a.w.SendApplicationFocus(false);
  const auto pendientes = eng::Notifications::Pending();
  ASSERT_EQ(pendientes.size(), 1u);
  EXPECT_EQ(pendientes[0].title, "Trimvale");
  EXPECT_EQ(pendientes[0].text, "Your Trimvale has generated offline revenue! Grab it now!");
  EXPECT_EQ(pendientes[0].smallIcon, "icon_0");
  EXPECT_EQ(pendientes[0].largeIcon, "icon_1");
  EXPECT_EQ(pendientes[0].data, "Notif");
  EXPECT_EQ(pendientes[0].delay, std::chrono::hours(6));
  a.w.SendApplicationFocus(true);
  EXPECT_TRUE(eng::Notifications::Pending().empty()) << "coming back cancels the reminder";
  EXPECT_EQ(a.Aperturas(), 0);

  // A copy in a later scene goes away; the first one survives the load.
  a.w.LoadSceneNow(1);
  a.Con<DailyFirstTimeShow>("OtroAviso");
  a.Frame();
  // The instance is still the one created before the load, while the second copy has removed
  // itself by the end of its first frame.
  EXPECT_EQ(DailyFirstTimeShow::Instance(), d);
  EXPECT_EQ(a.w.Find("OtroAviso", true), nullptr);
}

TEST(Notification, OpenedFromTheReminderIsReported) {
  Avisos a;
  eng::ServicesConfig cfg;
  // The launch data must be configured before the component exists, as it is looked at on startup.
  // With the default settings, the test above counts no opening.
  cfg.launchNotificationData = "Notif";
  eng::ConfigureServices(cfg);
  a.Con<DailyFirstTimeShow>("Aviso");
  a.Frame();
  EXPECT_EQ(a.Aperturas(), 1);
}

// The reward table's checks.
struct CasoTabla {
  const char* nombre;
  const char* puntero;  // what to break
  nlohmann::json valor;
  const char* donde;
};
class TablaRota : public ::testing::TestWithParam<CasoTabla> {};
TEST_P(TablaRota, NamesThePlace) {
  RelojYContenido c;
  nlohmann::json j = c.contenido.Data("rewards");
  // The untouched table must pass first, so that a later error can only come from the one change.
  ASSERT_NO_THROW(LeerTablaRecompensas(j));
  // Indexing by JSON pointer replaces an existing value and creates a missing key, so the same
  // line serves wrong values and unknown names.
  j[nlohmann::json::json_pointer(GetParam().puntero)] = GetParam().valor;
  try {
    LeerTablaRecompensas(j);
    FAIL() << "accepted";
  } catch (const eng::ContentError& e) {
    // The error has to give the exact path inside the table, not just the section.
    EXPECT_EQ(e.where(), GetParam().donde);
    EXPECT_EQ(e.file(), "data/rewards.json");
  }
}
// The rows cover a wrong type, values out of range, an empty list, unknown names, and rules
// between values: a longest wait of 10 s is shorter than the wait itself. "maxMinute" is added
// beside the correct key, so it fails for being unknown, not because a key is absent. Three money
// amounts are one too many, since the third daily step gives a model.
INSTANTIATE_TEST_SUITE_P(
    Casos, TablaRota,
    ::testing::Values(CasoTabla{"RateAsText", "/offline/ratePerLevel", "20", "/offline/ratePerLevel"},
                      CasoTabla{"NegativeCap", "/offline/maxMinutes", -1, "/offline/maxMinutes"},
                      CasoTabla{"ChestAmountNegative", "/chests/amounts/2", -60, "/chests/amounts/2"},
                      CasoTabla{"NoChests", "/chests/amounts", nlohmann::json::array(), "/chests/amounts"},
                      CasoTabla{"ZeroWait", "/daily/waitSeconds", 0, "/daily/waitSeconds"},
                      CasoTabla{"LongestShorterThanTheWait", "/daily/longestWaitSeconds", 10,
                                "/daily/longestWaitSeconds"},
                      CasoTabla{"MisspeltKey", "/offline/maxMinute", 120, "/offline/maxMinute"},
                      CasoTabla{"UnknownSection", "/bonus", nlohmann::json::object(), "/bonus"},
                      CasoTabla{"ThreeMoneySteps", "/daily/amounts", nlohmann::json::array({1, 2, 3}),
                                "/daily/amounts"}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
