// The buttons that end a level from the unlock panel of the cashier scene:
//   RestartNivel   (Next)       the counted exit;
//   BotonClaimNow  (claimNow)   behind a rewarded video: grants the lowest clipper model not
//                               owned yet, equips it and ends the level;
//   BotonNoThanks  (NOThanks)   declines the offered model and ends the level.
// Claim and decline move the offer to the next model and do not count the level towards the
// next VIP level. A video that does not succeed leaves everything as it was.
#pragma once

#include <string>
#include <vector>

#include "flow/fin_de_nivel.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "state/claves.h"

class Restart : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<Restart>& t);

  std::string nivelesPasadosPref = claves::Nivelespasados.nombre;
  std::string ultimoNivelPref = claves::ultimoNivelJugado.nombre;
  std::string clientesPref = claves::cantidadDeClientes.nombre;
  std::string llavesPref = claves::llaves.nombre;
  std::string herramientasListasPref = claves::herramientasListas.nombre;
  std::string desbloqueableActualPref = claves::herramientaDesbloqueableActual.nombre;
  std::string equipadaPref = claves::herramientasEquipada.nombre;
  std::string porcentajePref = claves::porcentaje.nombre;
  // "herramientas1" ... "herramientas7": ownership of each unlockable model.
  std::vector<std::string> herramientasPrefs = {
      claves::herramientas1.nombre, claves::herramientas2.nombre, claves::herramientas3.nombre,
      claves::herramientas4.nombre, claves::herramientas5.nombre, claves::herramientas6.nombre,
      claves::herramientas7.nombre};

  void RestartNivel();
  void BotonClaimNow();
  void BotonNoThanks();

 private:
  fin_de_nivel::Claves ClavesFin() const;
  void ReclamarHerramienta();
  // What claim and decline write besides the offer, inside the caller's group: the last level
  // played (normal levels only), a customer, the offer's progress back to 0.
  void AnotarFinSinContar(int buildIndex);
  // Run-time reset and the load of the next scene.
  void Salir();
};
