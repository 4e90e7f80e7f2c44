/*
 * Keeps three moments as text in the preferences (going offline, the countdown's start, the daily
 * claim) and tells how long ago each was, the first in minutes and the other two in seconds. Each
 * has a method that writes the present moment and one that reads it back. Other classes come in
 * through Instancia(), which is set in Awake and cleared in OnDestroy, so they must allow for
 * null.
 */
#include "rewards/timer_offline.h"

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "state/momento.h"

namespace {

// For the log only; the text that is saved comes from momento::MomentoAhora.
std::string Fecha(int64_t localTicks) { return eng::FormatLocalDateTime(eng::FromTicks(localTicks)); }

// The local moment a saved text stands for; text that is not a moment is "long ago".
int64_t Leido(const std::string& texto) { return momento::LeerMomento(texto).value_or(0); }

std::string Guardar(const std::string& clave, int64_t& fecha) {
  const std::string texto = momento::MomentoAhora();
  eng::PlayerPrefs::SetString(clave, texto);
  // A second reading of the clock, kept in the caller's field. Later checks measure from the saved
  // text, not from this.
  fecha = eng::LocalNowTicks();
  return Fecha(fecha);
}

}  // namespace

TimerOffline* TimerOffline::Instancia() { return instancia_.get(); }

void TimerOffline::Describe(eng::TypeBuilder<TimerOffline>& t) {
  t.Field("recompensaOfflinePref", &TimerOffline::recompensaOfflinePref)
      .Field("recompensaDailyPref", &TimerOffline::recompensaDailyPref)
      .Handler("GuardarTimerOffline", &TimerOffline::GuardarTimerOffline)
      .Handler("GuardarTimer", &TimerOffline::GuardarTimer)
      .Handler("GuardarTimerDaily", &TimerOffline::GuardarTimerDaily);
}

void TimerOffline::Awake() {
  instancia_ = this;
  // GuardarTimer and CheckearDiferencia work on this key, so neither may run before Awake.
  savePref = claves::GuardarFecha7.nombre;
  // The text "1" holds no moment to measure from, so the present one replaces it before the
  // watcher's Start can ask. Other text is left as it is.
  if (eng::PlayerPrefs::GetString(recompensaOfflinePref, claves::GuardarFechaOffline1.defTexto) == "1")
    GuardarTimerOffline();
  eng::Log(eng::PlayerPrefs::GetString(savePref, claves::GuardarFecha7.defTexto));
}

void TimerOffline::OnDestroy() {
  // A newer instance may have taken the place already; only the current holder clears it.
  if (instancia_.get() == this) instancia_ = nullptr;
}

void TimerOffline::GuardarTimerOffline() {
  eng::Log("El juego se cerro a las: " + Guardar(recompensaOfflinePref, fechaActualOffline));
}

float TimerOffline::CheckearTimerOffline() {
  const std::string texto = eng::PlayerPrefs::GetString(recompensaOfflinePref, claves::GuardarFechaOffline1.defTexto);
  // Kept for the field and the log; the result is worked out from the text itself.
  fechaActualOffline = Leido(texto);
  eng::Log("Fecha anterior Offline: " + Fecha(fechaActualOffline));
  return static_cast<float>(momento::MinutosDesde(texto));
}

void TimerOffline::GuardarTimer() { eng::Log("Guardando esta Fecha: " + Guardar(savePref, fechaActual)); }

float TimerOffline::CheckearDiferencia() {
  const std::string texto = eng::PlayerPrefs::GetString(savePref, claves::GuardarFecha7.defTexto);
  const int64_t anterior = Leido(texto);
  // Here the field takes the present moment, whereas the offline and daily checks put the saved
  // one in theirs.
  fechaActual = eng::LocalNowTicks();
  const double segundos = momento::SegundosDesde(texto);
  eng::Log("Fecha comparada" + Fecha(fechaActual));
  eng::Log("Fecha Anterior: " + Fecha(anterior));
  // The seconds part of the span, as the developer log has always shown it.
  eng::Logf("Differencia: {}", static_cast<long long>(segundos) % 60);
  // The caller gets the whole span though the log shows a part: 125 s logs 5 and returns 125.
  return static_cast<float>(segundos);
}

// Guardar's returned text is dropped, so a daily save leaves no log line.
void TimerOffline::GuardarTimerDaily() { Guardar(recompensaDailyPref, fechaActualDaily); }

float TimerOffline::CheckearDailyTime() {
  const std::string texto = eng::PlayerPrefs::GetString(recompensaDailyPref, claves::GuardarFechaDaily.defTexto);
  fechaActualDaily = Leido(texto);
  return static_cast<float>(momento::SegundosDesde(texto));
}
