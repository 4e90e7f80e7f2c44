// The one notification keeper of the game (it survives scene loads): on losing the focus it
// schedules a reminder six hours later that offline earnings wait, and on launch or on coming
// back it reports when the game was opened from that reminder.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/registry.h"
#include "state/claves.h"

class DailyFirstTimeShow : public eng::Behaviour {
 public:
  static DailyFirstTimeShow* Instance();
  static void Describe(eng::TypeBuilder<DailyFirstTimeShow>& t);

  std::string firstTimePref = claves::firstTimeGameOpen.nombre;
  int firstTimeGameOpen = 0;

  static constexpr const char* kDatosNotificacion = "Notif";
  static constexpr int kHorasAviso = 6;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void AbiertoDesdeNotificacion();
  bool registrado_ = false;
};
