// What every way out of a level's cashier scene ends with: the saved bookkeeping (written as
// one group, so a level is either counted whole or not at all), the reset of the run-time
// variables, and the load of the chest room (exactly three keys) or of the hub.
//
// Only a normal level moves "ultimoNivelJugado" (and, on the counted exit, "Nivelespasados");
// every level counts a customer.
#pragma once

#include <string>

#include "state/claves.h"
#include "state/escenas.h"

namespace fin_de_nivel {

inline constexpr int kLlavesParaCofres = 3;

inline bool EsNivelNormal(int buildIndex) { return escenas::TerminaNivelNormal(buildIndex); }

struct Claves {
  std::string nivelesPasados = claves::Nivelespasados.nombre;
  std::string ultimoNivel = claves::ultimoNivelJugado.nombre;
  std::string clientes = claves::cantidadDeClientes.nombre;
  std::string llaves = claves::llaves.nombre;
};

// The scene a finished level leads to.
int EscenaSiguiente(const Claves& c = {});

// The counted exit after its analytics call: a normal level is counted as passed and becomes
// the last one played, a customer is counted, the run-time state is reset and the next scene
// is requested. The reward multiplier's own exit uses it too.
void CerrarNivelContado(int buildIndex, const Claves& c = {});

}  // namespace fin_de_nivel
