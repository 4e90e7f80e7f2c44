/*
 * Keeps the saved state of the customer reward cycle: it tells whether a milestone can be claimed,
 * what it pays, and records the claim. Each function looks its milestone up in one table that ties
 * a customer threshold to its flag and amount keys. MarcarYContar neither tests Reclamable nor
 * pays the amount, so both steps belong to its caller.
 */
#include "economy/hitos.h"

#include <algorithm>

#include "economy/plata.h"
#include "platform/prefs.h"

namespace hitos {

namespace {
const Hito kTabla[kHitos] = {
    {3, &claves::recompensaBarberShop1, 4, &claves::reompensa1},
    {7, &claves::recompensaBarberShop2, 8, &claves::reompensa2},
    {11, &claves::recompensaBarberShop3, 12, &claves::reompensa3},
};
}  // namespace

const Hito& De(int indice) { return kTabla[std::clamp(indice, 0, kHitos - 1)]; }

bool Reclamable(int indice, const std::string& clientesPref) {
  const Hito& h = De(indice);
  const int clientes = eng::PlayerPrefs::GetInt(clientesPref, claves::cantidadDeClientes.defInt);
  // With masDe at 3 the test first passes at 4 customers.
  return clientes > h.masDe && eng::PlayerPrefs::GetInt(h.bandera->nombre, h.bandera->defInt) != h.valorBandera;
}

int Monto(int indice) {
  const Hito& h = De(indice);
  return eng::PlayerPrefs::GetInt(h.monto->nombre, h.monto->defInt);
}

// Read Monto before this call: on the third claim the amounts have grown by the time it returns,
// so 200 would read as 300.
bool MarcarYContar(int indice, const std::string& clientesPref, bool conEspera) {
  using eng::PlayerPrefs;
  eng::PrefGroup grupo;
  const Hito& h = De(indice);
  PlayerPrefs::SetInt(h.bandera->nombre, h.valorBandera);
  const int n = PlayerPrefs::GetInt(claves::recompensaBarberShop4.nombre, claves::recompensaBarberShop4.defInt) + 1;
  const bool completo = n >= kHitos;
  if (!completo) {
    PlayerPrefs::SetInt(claves::recompensaBarberShop4.nombre, n);
  } else {
    PlayerPrefs::SetInt(clientesPref, 0);
    PlayerPrefs::SetInt(claves::recompensaBarberShop4.nombre, 0);
    for (const Hito& o : kTabla) PlayerPrefs::SetInt(o.bandera->nombre, 0);
    for (const Hito& o : kTabla)
      PlayerPrefs::SetInt(o.monto->nombre,
                          plata::SumaSaturada(PlayerPrefs::GetInt(o.monto->nombre, o.monto->defInt), kAumentoPorCiclo));
    if (conEspera) PlayerPrefs::SetInt(claves::esperando.nombre, 1);
  }
  grupo.Commit();
  return completo;
}

}  // namespace hitos
