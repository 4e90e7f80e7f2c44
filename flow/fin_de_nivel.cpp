/*
 * Closes a counted level in a fixed order: saved counters, commit of the group, reset of the
 * run-time state, then the load of the scene chosen by the saved key count.
 */
#include "flow/fin_de_nivel.h"

#include "platform/prefs.h"
#include "platform/scenes.h"
#include "state/saturar.h"
#include "state/variables_estaticas.h"

namespace fin_de_nivel {

int EscenaSiguiente(const Claves& c) {
  const int llaves = eng::PlayerPrefs::GetInt(c.llaves, claves::llaves.defInt);
  // An exact match: 3 keys lead to the chest room, 2 or 4 to the hub.
  return llaves == kLlavesParaCofres ? escenas::kSalaDeCofres : escenas::kHub;
}

void CerrarNivelContado(int buildIndex, const Claves& c) {
  using eng::PlayerPrefs;
  eng::PrefGroup grupo;
  if (EsNivelNormal(buildIndex)) {
    PlayerPrefs::SetInt(c.nivelesPasados,
                        saturar::Suma(PlayerPrefs::GetInt(c.nivelesPasados, claves::Nivelespasados.defInt), 1));
    PlayerPrefs::SetInt(c.ultimoNivel, buildIndex);
  }
  PlayerPrefs::SetInt(c.clientes, saturar::Suma(PlayerPrefs::GetInt(c.clientes, claves::cantidadDeClientes.defInt), 1));
  grupo.Commit();
  VariablesEstaticas::ReiniciarFinDeNivel();
  eng::Scenes::Load(EscenaSiguiente(c));
}

}  // namespace fin_de_nivel
