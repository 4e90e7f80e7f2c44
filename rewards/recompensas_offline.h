// Offline earnings. `RecompensasOffline` watches the input focus: losing it stores the moment,
// regaining it measures the minutes away and, from one minute on, raises OnPopUp. A launch is a
// return too: the first scene with the watcher measures once when it starts, since the focus
// the window gains at start-up reaches the splash, before any watcher is there.
// `CuadroRecompensa` is the panel that then offers the money earned meanwhile (the rate grows
// with the barbershop level, counted for at most two hours); a rewarded video pays five times
// the amount, and an exit button shown after 3 s closes the panel without reward.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "rewards/senales.h"
#include "state/claves.h"

// The amount the panel shows after `minutos` away at barbershop level `nivel`: never negative,
// never more than the cap's worth, whatever the clock said.
int MontoOffline(float minutos, int nivel);

class RecompensasOffline : public eng::Behaviour, public senales::RecompensasOffline {
 public:
  static void Describe(eng::TypeBuilder<RecompensasOffline>& t);

  float _tiempoDesconectado = 0;

 protected:
  void Start() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void Medir();
};

class CuadroRecompensa : public eng::Behaviour, public senales::CuadroRecompensa {
 public:
  static void Describe(eng::TypeBuilder<CuadroRecompensa>& t);

  eng::Ref<eng::GameObject> panel;
  eng::Ref<eng::GameObject> botonExit;
  eng::Ref<eng::Text> texto;
  int recompensaOff = 0;
  std::string dineroPref = claves::dineroBarberShop12.nombre;
  std::string nivelPref = claves::nivelUpGrade12.nombre;

  static constexpr float kEsperaBotonExit = 3.0f;

  void Mostrar(float minutos);
  void CobrarRecompensa();
  void CerrarVentana();
  void MostrarBotonExit();

 protected:
  void OnEnable() override;

 private:
  void Fondo(bool on);
};
