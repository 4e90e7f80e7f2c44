/*
 * Collects the key constants in one list for lookup by text, and passes typed reads and writes to
 * PlayerPrefs. The helpers take the name and the default from the Clave they are given and do not
 * consult the list.
 */
#include "state/claves.h"

#include <cassert>

#include "platform/prefs.h"

const std::vector<Clave>& TodasLasClaves() {
  // Built once, on the first call, from copies of the constants. A new key must be added here by
  // hand, or BuscarClave will not find it.
  static const std::vector<Clave> todas{
      claves::ultimoNivelJugado,
      claves::Nivelespasados,
      claves::nivelVIP,
      claves::cantidadDeClientes,
      claves::levelPlayed,
      claves::levelVIPPlayed,
      claves::herramientaDesbloqueableActual,
      claves::porcentaje,
      claves::herramientasListas,
      claves::herramientas1,
      claves::herramientas2,
      claves::herramientas3,
      claves::herramientas4,
      claves::herramientas5,
      claves::herramientas6,
      claves::herramientas7,
      claves::herramientasEspecial,
      claves::herramientasEquipada,
      claves::llaves,
      claves::dineroBarberShop12,
      claves::nivelUpGrade12,
      claves::barberosGenerados12,
      claves::sePuedeSubirBarberia12,
      claves::dineroAdicionalBarberShop12,
      claves::reompensa1,
      claves::reompensa2,
      claves::reompensa3,
      claves::recompensaBarberShop1,
      claves::recompensaBarberShop2,
      claves::recompensaBarberShop3,
      claves::recompensaBarberShop4,
      claves::esperando,
      claves::idActual,
      claves::dailyRewardCheck,
      claves::dailyRewardCheckBoton,
      claves::dailyRewardCheckBoton1,
      claves::dailyrewardcobrada,
      claves::botonHabiliado,
      claves::finEspera,
      claves::timercorriendo,
      claves::empezoTimer,
      claves::firstTimeGameOpen,
      claves::GuardarFecha7,
      claves::GuardarFechaDaily,
      claves::GuardarFechaOffline1,
      claves::isSoundOn,
      claves::tutochek,
      claves::tutochekcamara,
      claves::tutochekgiro,
  };
  return todas;
}

const Clave* BuscarClave(std::string_view nombre) {
  for (const Clave& clave : TodasLasClaves()) {
    // Compares the characters, not the pointers. The result points into the static list, so it
    // stays valid, but it is not the address of the constant in claves.
    if (nombre == clave.nombre) return &clave;
  }
  return nullptr;
}

int LeerInt(const Clave& clave) {
  // Builds with NDEBUG drop this check, and a text key would then be read with its defInt.
  assert(clave.tipo == TipoClave::Entero && "LeerInt of a text key");
  return eng::PlayerPrefs::GetInt(clave.nombre, clave.defInt);
}

void Escribir(const Clave& clave, int valor) {
  assert(clave.tipo == TipoClave::Entero && "an int written to a text key");
  eng::PlayerPrefs::SetInt(clave.nombre, valor);
}

std::string LeerTexto(const Clave& clave) {
  assert(clave.tipo == TipoClave::Texto && "LeerTexto of an int key");
  // With nothing stored, GuardarFechaDaily reads as "1", so callers must expect a default that is
  // not empty.
  return eng::PlayerPrefs::GetString(clave.nombre, clave.defTexto);
}

void Escribir(const Clave& clave, std::string_view valor) {
  // The value's type picks the overload, and this check confirms that the key agrees.
  assert(clave.tipo == TipoClave::Texto && "text written to an int key");
  eng::PlayerPrefs::SetString(clave.nombre, valor);
}
