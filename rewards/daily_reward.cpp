/*
 * Runs a three-step reward with a wait after each claim, its state kept in stored flags so that it
 * survives scene changes and restarts. Claim pays through a signal, stores the new step, locks the
 * button and announces the claim. On that announcement DailyRewardController marks the step as
 * taken and TimerDailyReward sets the countdown running. When the time is up TimerDailyReward
 * changes the flags, and BotonesDailyReward, which polls them, frees the button.
 */
#include "rewards/daily_reward.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/timing.h"
#include "platform/tween.h"
#include "rewards/cuenta_atras.h"
#include "rewards/tabla_recompensas.h"
#include "rewards/timer_offline.h"
#include "state/momento.h"

namespace {

// A key never written reads as 0, which here means nothing claimed, button free, no countdown
// running and rewards not yet unlocked.
int Leer(const std::string& clave, int def = 0) { return eng::PlayerPrefs::GetInt(clave, def); }
void Poner(const std::string& clave, int v) { eng::PlayerPrefs::SetInt(clave, v); }

void Activar(const eng::Ref<eng::GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}
void Activar(const std::vector<eng::Ref<eng::GameObject>>& v, int i, bool on) {
  if (i >= 0 && static_cast<size_t>(i) < v.size()) Activar(v[static_cast<size_t>(i)], on);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// BotonesDailyReward

void BotonesDailyReward::Describe(eng::TypeBuilder<BotonesDailyReward>& t) {
  t.Field("cantidadDeRecompensas", &BotonesDailyReward::cantidadDeRecompensas)
      .Field("PanelPrincipal", &BotonesDailyReward::PanelPrincipal)
      .Field("imagenFondoNegro", &BotonesDailyReward::imagenFondoNegro)
      .Field("mensaje", &BotonesDailyReward::mensaje)
      .Field("panelesDeRecompensa", &BotonesDailyReward::panelesDeRecompensa)
      .Handler("Claim", &BotonesDailyReward::Claim)
      .Handler("AbrirVentana", &BotonesDailyReward::AbrirVentana)
      .Handler("CerrarVentana", &BotonesDailyReward::CerrarVentana);
}

void BotonesDailyReward::Boton(bool on) {
  if (auto* b = gameObject()->GetComponent<eng::Button>()) b->interactable = on;
}

void BotonesDailyReward::Start() {
  const int n = Leer(cobradaPref);
  // The next step to claim pulses; once all are claimed the last one does.
  const int siguiente = std::min(n, 2);
  if (siguiente >= 0 && static_cast<size_t>(siguiente) < panelesDeRecompensa.size())
    if (eng::GameObject* p = panelesDeRecompensa[static_cast<size_t>(siguiente)].get())
      Tweens().Scale(p, 1.2f, 0.5f).PingPongForever();
  const int fin = Leer(finEsperaPref);
  eng::Logf("Se termino el timer?{}", fin);
  // Opens by itself only when a claim is due. With 1 claimed and the wait unfinished it stays
  // closed, and with 3 claimed it no longer opens here.
  if ((n == 0 || fin == 1) && n <= 2 && Leer(checkPref) == 1) AbrirVentana();
  Boton(Leer(botonPref) == 0);
}

void BotonesDailyReward::AbrirVentana() {
  if (Leer(checkPref) != 1) return;  // nothing to claim before the first finished level
  if (PanelPrincipal) {
    // A closing animation may still be running on the panel and would pull its scale back to zero.
    eng::Tween::Cancel(PanelPrincipal.get());
    PanelPrincipal->transform()->SetLocalScale(eng::Vec3(0));
    PanelPrincipal->SetActive(true);
    Tweens().Scale(PanelPrincipal.get(), 1.0f, 0.3f).Ease(eng::Ease::OutBack);
  }
  if (imagenFondoNegro) imagenFondoNegro->SetEnabled(true);
}

void BotonesDailyReward::Update() {
  // Polled because the end of the wait arrives as a stored flag, set by TimerDailyReward. Claim
  // must clear it, or the button would be freed again on the next frame.
  if (Leer(finEsperaPref) == 1) Boton(true);
}

void BotonesDailyReward::Claim() {
  if (_noHayRecompensas) {
    Activar(mensaje, true);
    return;
  }
  const int cobradas = Leer(cobradaPref);
  // Three claimed is the end, even though the wait after the third claim frees the button once
  // more.
  if (cobradas > 2) return;
  // 0 claimed gives step 1 and 2 claimed gives step 3; a negative stored count is taken as 0. A
  // step beyond cantidadDeRecompensas becomes 3, the special prize.
  int n = std::max(cobradas, 0) + 1;
  if (n > cantidadDeRecompensas) n = 3;
  const TablaRecompensas& t = Recompensas();
  if (n == 3) {
    Poner(especialPref, 1);
    // The prize is the special model, so that is the one the player now holds.
    Poner(equipadaPref, kModeloEspecial);
    OnRecompensa3.Raise();
    Activar(mensaje, true);
    _noHayRecompensas = true;
  } else if (n == 2) {
    // A table without a second amount pays 0 instead of reading past its end.
    OnRecompensa2.Raise(t.montosDaily.size() > 1 ? t.montosDaily[1] : 0);
  } else {
    OnRecompensa1.Raise(t.montosDaily.empty() ? 0 : t.montosDaily[0]);
  }
  // The flags are stored before OnSeCobroRecompensa because its listeners read them: after the
  // first claim they find 1 and mark index 0.
  Poner(cobradaPref, n);
  Poner(botonPref, 1);
  Poner(finEsperaPref, 0);
  OnSeCobroRecompensa.Raise();
  Boton(false);
  // The moment of the claim is what lets the wait go on while the game is closed. Without a
  // TimerOffline it is written directly, to the key that TimerDailyReward::Start reads in the same
  // case.
  if (TimerOffline* timer = TimerOffline::Instancia()) timer->GuardarTimerDaily();
  else eng::PlayerPrefs::SetString(claves::GuardarFechaDaily.nombre, momento::MomentoAhora());
}

void BotonesDailyReward::CerrarVentana() {
  if (PanelPrincipal) eng::Tween::Cancel(PanelPrincipal.get());
  // The panel stays active at scale zero; AbrirVentana sets the scale itself before growing it.
  if (PanelPrincipal) Tweens().Scale(PanelPrincipal.get(), 0.0f, 0.2f).Ease(eng::Ease::OutBack);
  if (imagenFondoNegro) imagenFondoNegro->SetEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// DailyRewardController

void DailyRewardController::Describe(eng::TypeBuilder<DailyRewardController>& t) {
  t.Field("recompensasOff", &DailyRewardController::recompensasOff)
      .Field("recompensasON", &DailyRewardController::recompensasON)
      .Field("mensaje", &DailyRewardController::mensaje);
}

void DailyRewardController::MarcarCobrado(int i) {
  Activar(recompensasOff, i, true);
  Activar(recompensasON, i, false);
}

void DailyRewardController::OnEnable() {
  // Claim has already stored the new count, so the step just taken is one below it.
  Listen(BotonesDailyReward::OnSeCobroRecompensa, [this] { MarcarCobrado(Leer(cobradaPref) - 1); });
}

void DailyRewardController::Start() {
  // The first finished level unlocks the rewards for good: the flag is stored and nothing here
  // sets it back.
  if (Leer(checkPref) == 0 && Leer(nivelesPref) > 0) Poner(checkPref, 1);
  const int n = Leer(cobradaPref);
  // Rebuilds the marks of earlier sessions: with 2 claimed, indices 0 and 1 are marked.
  for (int i = 0; i < std::min(n, 3); ++i) MarcarCobrado(i);
  if (n == 3) Activar(mensaje, true);
}

// ---------------------------------------------------------------------------------------------
// TimerDailyReward

void TimerDailyReward::Describe(eng::TypeBuilder<TimerDailyReward>& t) {
  t.Field("paneles", &TimerDailyReward::paneles).Field("texto", &TimerDailyReward::texto);
}

void TimerDailyReward::Panel(size_t i, bool on) {
  if (i < paneles.size()) Activar(paneles[i], on);
}

void TimerDailyReward::Awake() { _tiempo = Recompensas().esperaDaily; }

void TimerDailyReward::OnEnable() {
  Listen(BotonesDailyReward::OnSeCobroRecompensa, [this] { SeCobro(); });
}

// Panel 0 goes with a claim being available, panel 1 with the wait and panel 2 with everything
// claimed. The countdown is set running after the third claim as well.
void TimerDailyReward::SeCobro() {
  if (Leer(cobradaPref) > 2) {
    Panel(1, false);
    Panel(2, true);
  } else {
    Panel(1, true);
  }
  Panel(0, false);
  Poner(corriendoPref, 1);
}

void TimerDailyReward::Start() {
  if (Leer(botonPref) == 1) _botonHabilitado = false;
  Panel(0, _botonHabilitado);
  Panel(1, !_botonHabilitado);
  // A countdown begun earlier resumes from the stored claim time, so time spent outside this scene
  // counts too.
  if (Leer(corriendoPref) == 1) {
    const TablaRecompensas& t = Recompensas();
    const float desde = TimerOffline::Instancia() ? TimerOffline::Instancia()->CheckearDailyTime()
                                                  : static_cast<float>(momento::SegundosDesde(
                                                        eng::PlayerPrefs::GetString(claves::GuardarFechaDaily.nombre,
                                                                                    claves::GuardarFechaDaily.defTexto)));
    // A clock set back lengthens the wait by as much, up to the longest wait; a clock moved
    // far ahead just ends it.
    float resto = t.esperaDaily - desde;
    // An unusable time counts as a finished wait, which Update closes on its next run.
    if (!std::isfinite(resto)) resto = 0;
    _tiempo = std::min(resto, t.esperaDailyMaxima);
    eng::Logf("Tiempo: {}", _tiempo);
  }
}

void TimerDailyReward::Update() {
  if (Leer(corriendoPref) != 1) return;
  if (_tiempo > 0) {
    // Stops at exactly 0, so the text shows zero for a frame before the branch below ends the
    // wait.
    _tiempo = std::max(0.0f, _tiempo - eng::Time::deltaTime());
  } else {
    OnTiempoDeEsperaFin.Raise();
    if (Leer(cobradaPref) > 2) {
      Panel(1, false);
      Panel(2, true);
      Panel(0, false);
    } else {
      Panel(0, true);
      Panel(1, false);
    }
    Poner(finEsperaPref, 1);
    // Clearing this flag makes the branch run once per wait, since Update returns early from then
    // on. The button flag is cleared as well, so that a later Start also finds the button free.
    Poner(corriendoPref, 0);
    Poner(botonPref, 0);
  }
  if (texto) texto->text = TextoCuentaAtras(_tiempo);
}

// ---------------------------------------------------------------------------------------------
// MontoDaily

void MontoDaily::Describe(eng::TypeBuilder<MontoDaily>& t) {
  t.Field("paso", &MontoDaily::paso).Field("dinero", &MontoDaily::dinero);
}

void MontoDaily::Start() {
  const std::vector<int>& montos = Recompensas().montosDaily;
  // paso counts from 1, so step 1 shows montos[0], the amount Claim pays for it. A step outside
  // the table keeps the authored dinero.
  if (paso >= 1 && static_cast<size_t>(paso) <= montos.size()) dinero = montos[static_cast<size_t>(paso - 1)];
  if (auto* t = gameObject()->GetComponent<eng::Text>()) t->text = std::to_string(dinero) + " $";
}
