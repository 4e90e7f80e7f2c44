/*
 * Turns time away into an offer of money. RecompensasOffline has TimerOffline store the moment
 * when focus is lost and measure it on return, then raises OnPopUp; CuadroRecompensa hears that,
 * fixes the amount with MontoOffline and opens its panel. The money is added only in the callback
 * handed to the video, while closing the panel pays nothing.
 */
#include "rewards/recompensas_offline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/prefs.h"
#include "platform/tween.h"
#include "rewards/sumar_dinero.h"
#include "rewards/tabla_recompensas.h"
#include "rewards/timer_offline.h"
#include "services/video_recompensado.h"
#include "state/variables_estaticas.h"

// With a rate of 5 per level, a minimum of 8 and a cap of 120 minutes, 200 minutes at level 3 give
// 120 × 15 = 1800, and at level 1 the minimum applies: 120 × 8 = 960.
int MontoOffline(float minutos, int nivel) {
  const TablaRecompensas& t = Recompensas();
  if (!(minutos > 0)) return 0;  // also NaN
  // Multiplied in 64 bits, since a large rate times the level could pass the range of int.
  const int64_t tasa = std::max<int64_t>(int64_t{t.tasaPorNivel} * nivel, t.tasaMinima);
  // Single precision and truncation toward zero, as the panel always counted.
  const float contados = std::min(minutos, t.minutosMaximos);
  const double monto = std::trunc(static_cast<double>(contados * static_cast<float>(tasa)));
  // Clamped while still a double, because converting one that int can't hold is undefined.
  return static_cast<int>(std::clamp<double>(monto, 0, std::numeric_limits<int32_t>::max()));
}

// ---------------------------------------------------------------------------------------------

void RecompensasOffline::Describe(eng::TypeBuilder<RecompensasOffline>& t) {
  t.Field("_tiempoDesconectado", &RecompensasOffline::_tiempoDesconectado);
}

void RecompensasOffline::Start() {
  // A later scene's watcher finds the flag set and doesn't offer the same absence again.
  if (!VariablesEstaticas::regresoMedido) Medir();
}

void RecompensasOffline::OnApplicationFocus(bool focused) {
  if (focused) {
    Medir();
  } else if (TimerOffline* timer = TimerOffline::Instancia()) {
    timer->GuardarTimerOffline();
  }
}

void RecompensasOffline::Medir() {
  TimerOffline* timer = TimerOffline::Instancia();
  if (!timer) return;
  // Set only once a timer is there, so a Start that found none leaves the measuring to a later
  // one.
  VariablesEstaticas::regresoMedido = true;
  const float m = timer->CheckearTimerOffline();
  // The test against 0 still matters when the table's minimum is 0, as it is in the all-zero
  // table.
  _tiempoDesconectado = m;
  // A clock set back reads as negative: no panel.
  if (m > 0 && m >= Recompensas().minutosMinimos) OnPopUp.Raise(m);
}

// ---------------------------------------------------------------------------------------------

void CuadroRecompensa::Describe(eng::TypeBuilder<CuadroRecompensa>& t) {
  t.Field("panel", &CuadroRecompensa::panel)
      .Field("botonExit", &CuadroRecompensa::botonExit)
      .Field("texto", &CuadroRecompensa::texto)
      .Field("recompensaOff", &CuadroRecompensa::recompensaOff)
      .Handler("CobrarRecompensa", &CuadroRecompensa::CobrarRecompensa)
      .Handler("CerrarVentana", &CuadroRecompensa::CerrarVentana)
      .Handler("MostrarBotonExit", &CuadroRecompensa::MostrarBotonExit);
}

void CuadroRecompensa::OnEnable() {
  Listen(RecompensasOffline::OnPopUp, [this](float m) { Mostrar(m); });
}

void CuadroRecompensa::Fondo(bool on) {
  if (auto* img = gameObject()->GetComponent<eng::Image>()) img->SetEnabled(on);
}

void CuadroRecompensa::Mostrar(float minutos) {
  // The amount is fixed when the panel opens; a second return while it shows changes nothing.
  if (panel && panel->activeSelf()) return;
  Fondo(true);
  recompensaOff = MontoOffline(minutos, eng::PlayerPrefs::GetInt(nivelPref, claves::nivelUpGrade12.defInt));
  if (texto) texto->text = std::to_string(recompensaOff);
  if (panel) {
    // Shrunk before it is activated, so the panel doesn't flash at full size before growing.
    panel->transform()->SetLocalScale(eng::Vec3(0));
    panel->SetActive(true);
    Tweens().Scale(panel.get(), 1.0f, 0.2f).Ease(eng::Ease::OutBack);
  }
  // Drops a call still pending, so the exit button waits its full 3 seconds from this opening.
  CancelInvoke("MostrarBotonExit");
  Invoke("MostrarBotonExit", kEsperaBotonExit);
}

void CuadroRecompensa::MostrarBotonExit() {
  if (botonExit && panel && panel->activeSelf()) botonExit->SetActive(true);
}

void CuadroRecompensa::CobrarRecompensa() {
  MostrarVideoRecompensado(this, [this] {
    // Widened before multiplying: 1,000,000,000 × 5 doesn't fit in an int, and SumarDinero does
    // the limiting. The money is saved before the event, so listeners can already read the new
    // total.
    SumarDinero(int64_t{recompensaOff} * Recompensas().multiplicadorVideo, dineroPref);
    OnRecompensOffCobrada.Raise();
    CerrarVentana();
  });
}

void CuadroRecompensa::CerrarVentana() {
  Fondo(false);
  CancelInvoke("MostrarBotonExit");
  if (botonExit) botonExit->SetActive(false);
  if (panel) {
    // An opening tween still running would scale the panel up again after the reset to 0.
    eng::Tween::Cancel(panel.get());
    panel->transform()->SetLocalScale(eng::Vec3(0));
    panel->SetActive(false);
  }
}
