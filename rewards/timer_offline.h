// The time-stamp service: stores moments in the saved progress and measures the time since
// them, for the offline earnings, the daily track's wait and the customer cycle's countdown.
//
// One per scene that needs it; the last one created is `Instancia` until it goes with its
// scene. The first launch stores the offline moment at once, so coming back within the first
// minute offers nothing.
#pragma once

#include <cstdint>
#include <string>

#include "platform/object.h"
#include "platform/registry.h"
#include "state/claves.h"

class TimerOffline : public eng::Behaviour {
 public:
  static TimerOffline* Instancia();
  static void Describe(eng::TypeBuilder<TimerOffline>& t);

  std::string savePref = claves::GuardarFecha7.nombre;
  std::string recompensaOfflinePref = claves::GuardarFechaOffline1.nombre;
  std::string recompensaDailyPref = claves::GuardarFechaDaily.nombre;

  // The moments last stored or read (local ticks).
  int64_t fechaActual = 0;
  int64_t fechaActualOffline = 0;
  int64_t fechaActualDaily = 0;

  void GuardarTimerOffline();
  // Minutes since the offline moment (negative when the clock was set back).
  float CheckearTimerOffline();
  void GuardarTimer();
  // Seconds since the countdown's moment.
  float CheckearDiferencia();
  void GuardarTimerDaily();
  // Seconds since the last daily claim.
  float CheckearDailyTime();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline eng::Ref<TimerOffline> instancia_;
};
