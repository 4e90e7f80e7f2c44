// The hub's controller. Its start button picks the next level: after four normal levels a VIP
// level (61, 64, 67, 70, 73, then 61 again), otherwise the intro scene of the level after the
// last one finished, or level 1 (build index 3) on a fresh store and after the last level.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/registry.h"
#include "state/claves.h"

class TapToStartScript : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<TapToStartScript>& t);

  std::string nivelesPasadosPref = claves::Nivelespasados.nombre;
  std::string nivelVipPref = claves::nivelVIP.nombre;
  std::string ultimoNivelPref = claves::ultimoNivelJugado.nombre;

  // The start button.
  void Empezar();
  // The upgrades button: the barbershop upgrade scene.
  void UpgradeLevel();

  // The build index Empezar loads for the saved progress as it stands; it also moves the VIP
  // counters forward when a VIP level is due (the same writes Empezar makes).
  int ElegirSiguienteEscena();
};
