/*
 * Counts a repeating wait down from a saved start moment. Awake stores that moment if no count is
 * marked as begun and derives the seconds left; Update takes off frame time and, on the frame
 * after reaching zero, raises OnResetear and stores a new start.
 */
#include "rewards/timer.h"

#include <algorithm>
#include <cmath>

#include "platform/prefs.h"
#include "platform/timing.h"
#include "rewards/cuenta_atras.h"
#include "rewards/tabla_recompensas.h"
#include "rewards/timer_offline.h"
#include "state/momento.h"

void Timer::Describe(eng::TypeBuilder<Timer>& t) { t.Field("checkEmpezoTimer", &Timer::checkEmpezoTimer); }

void Timer::GuardarInicio() {
  // Both branches write under the same key, so a start saved one way can be read the other way.
  if (TimerOffline* timer = TimerOffline::Instancia()) timer->GuardarTimer();
  else eng::PlayerPrefs::SetString(claves::GuardarFecha7.nombre, momento::MomentoAhora());
}

void Timer::Awake() {
  _tiempoFijo = Recompensas().periodoCuentaAtras;
  if (eng::PlayerPrefs::GetInt(checkEmpezoTimer, claves::empezoTimer.defInt) <= 0) {
    GuardarInicio();
    eng::PlayerPrefs::SetInt(checkEmpezoTimer, 1);
  }
  // The start moment has been written by now, so its read default is never decoded.
  const float desde = TimerOffline::Instancia()
                          ? TimerOffline::Instancia()->CheckearDiferencia()
                          : static_cast<float>(momento::SegundosDesde(
                                eng::PlayerPrefs::GetString(claves::GuardarFecha7.nombre, claves::GuardarFecha7.defTexto)));
  float resto = _tiempoFijo - desde;
  if (!std::isfinite(resto)) resto = 0;
  // With a period of 7200, a clock set back 600 s gives 7800, which is cut to 7200. A wait that is
  // over stays negative for Update to settle.
  _tiempo = std::min(resto, _tiempoFijo);
  _texto = gameObject()->GetComponent<eng::Text>();
}

void Timer::Update() {
  if (_tiempo > 0) {
    _tiempo = std::max(0.0f, _tiempo - eng::Time::deltaTime());
  } else {
    // Continuing with 7200: 9000 s after the start, -1800 becomes 5400. After 20,000 s, -12,800
    // becomes -5600, and the remainder step below makes it 1600, with a single reset.
    _tiempo += _tiempoFijo;
    // Periods missed while away end together: the next one starts within a period of now.
    if (_tiempo <= 0 && _tiempoFijo > 0) _tiempo = std::fmod(_tiempo, _tiempoFijo) + _tiempoFijo;
    OnResetear.Raise(true);
    eng::PlayerPrefs::SetInt(checkEmpezoTimer, 0);
    GuardarInicio();
  }
  if (_texto) _texto->text = TextoCuentaAtras(_tiempo);
}
