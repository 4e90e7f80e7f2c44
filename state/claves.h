// Every key of the saved progress, spelled one way for the whole game: its text,
// its type and the default that readers pass when the key is absent.
//
// Components keep the key names they use in their own text fields, set from
// these constants when they are constructed (for example
// `std::string dineroPref = claves::dineroBarberShop12.nombre;`), or read and
// write through the helpers below, which pass the table's default.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class TipoClave { Entero, Texto };

struct Clave {
  const char* nombre;
  TipoClave tipo;
  int defInt;            // read default of an int key
  const char* defTexto;  // read default of a text key ("" for int keys)
};

namespace claves {

// Level flow and analytics.
inline constexpr Clave ultimoNivelJugado{"ultimoNivelJugado", TipoClave::Entero, 0, ""};
inline constexpr Clave Nivelespasados{"Nivelespasados", TipoClave::Entero, 0, ""};
inline constexpr Clave nivelVIP{"nivelVIP", TipoClave::Entero, 0, ""};
inline constexpr Clave cantidadDeClientes{"cantidadDeClientes", TipoClave::Entero, 0, ""};
inline constexpr Clave levelPlayed{"levelPlayed", TipoClave::Entero, 0, ""};
inline constexpr Clave levelVIPPlayed{"levelVIPPlayed", TipoClave::Entero, 0, ""};

// Clipper models: the unlock panel's offer and progress, ownership, the equipped model.
inline constexpr Clave herramientaDesbloqueableActual{"herramientaDesbloqueableActual",
                                                      TipoClave::Entero, 0, ""};
inline constexpr Clave porcentaje{"porcentaje", TipoClave::Entero, 0, ""};
inline constexpr Clave herramientasListas{"herramientasListas", TipoClave::Entero, 0, ""};
inline constexpr Clave herramientas1{"herramientas1", TipoClave::Entero, 0, ""};
inline constexpr Clave herramientas2{"herramientas2", TipoClave::Entero, 0, ""};
inline constexpr Clave herramientas3{"herramientas3", TipoClave::Entero, 0, ""};
inline constexpr Clave herramientas4{"herramientas4", TipoClave::Entero, 0, ""};
inline constexpr Clave herramientas5{"herramientas5", TipoClave::Entero, 0, ""};
inline constexpr Clave herramientas6{"herramientas6", TipoClave::Entero, 0, ""};
inline constexpr Clave herramientas7{"herramientas7", TipoClave::Entero, 0, ""};
inline constexpr Clave herramientasEspecial{"herramientasEspecial", TipoClave::Entero, 0, ""};
inline constexpr Clave herramientasEquipada{"herramientasEquipada", TipoClave::Entero, 0, ""};

// Keys for the chest room.
inline constexpr Clave llaves{"llaves", TipoClave::Entero, 0, ""};

// Money and barbershop.
inline constexpr Clave dineroBarberShop12{"dineroBarberShop12", TipoClave::Entero, 0, ""};
inline constexpr Clave nivelUpGrade12{"nivelUpGrade12", TipoClave::Entero, 0, ""};
inline constexpr Clave barberosGenerados12{"barberosGenerados12", TipoClave::Entero, 0, ""};
inline constexpr Clave sePuedeSubirBarberia12{"sePuedeSubirBarberia12", TipoClave::Entero, 0, ""};
// Named by the level payout's components but never read or written.
inline constexpr Clave dineroAdicionalBarberShop12{"dineroAdicionalBarberShop12", TipoClave::Entero, 0, ""};

// Customer milestone rewards: amounts, claims in the current cycle, the waiting timer.
inline constexpr Clave reompensa1{"reompensa1", TipoClave::Entero, 200, ""};
inline constexpr Clave reompensa2{"reompensa2", TipoClave::Entero, 300, ""};
inline constexpr Clave reompensa3{"reompensa3", TipoClave::Entero, 400, ""};
inline constexpr Clave recompensaBarberShop1{"recompensaBarberShop1", TipoClave::Entero, 0, ""};
inline constexpr Clave recompensaBarberShop2{"recompensaBarberShop2", TipoClave::Entero, 0, ""};
inline constexpr Clave recompensaBarberShop3{"recompensaBarberShop3", TipoClave::Entero, 0, ""};
inline constexpr Clave recompensaBarberShop4{"recompensaBarberShop4", TipoClave::Entero, 0, ""};
inline constexpr Clave esperando{"esperando", TipoClave::Entero, 0, ""};
inline constexpr Clave idActual{"idActual", TipoClave::Entero, -1, ""};

// Daily reward, countdowns and the moments the time-stamp service saves.
inline constexpr Clave dailyRewardCheck{"dailyRewardCheck", TipoClave::Entero, 0, ""};
inline constexpr Clave dailyRewardCheckBoton{"dailyRewardCheckBoton", TipoClave::Entero, 0, ""};
inline constexpr Clave dailyRewardCheckBoton1{"dailyRewardCheckBoton1", TipoClave::Entero, 0, ""};
inline constexpr Clave dailyrewardcobrada{"dailyrewardcobrada", TipoClave::Entero, 0, ""};
inline constexpr Clave botonHabiliado{"botonHabiliado", TipoClave::Entero, 0, ""};
inline constexpr Clave finEspera{"finEspera", TipoClave::Entero, 0, ""};
inline constexpr Clave timercorriendo{"timercorriendo", TipoClave::Entero, 0, ""};
inline constexpr Clave empezoTimer{"empezoTimer", TipoClave::Entero, 0, ""};
inline constexpr Clave firstTimeGameOpen{"firstTimeGameOpen", TipoClave::Entero, 0, ""};
inline constexpr Clave GuardarFecha7{"GuardarFecha7", TipoClave::Texto, 0, "No hay fecha Cargada"};
inline constexpr Clave GuardarFechaDaily{"GuardarFechaDaily", TipoClave::Texto, 0, "1"};
inline constexpr Clave GuardarFechaOffline1{"GuardarFechaOffline1", TipoClave::Texto, 0, "1"};

// Settings and tutorials.
inline constexpr Clave isSoundOn{"isSoundOn", TipoClave::Entero, 1, ""};
inline constexpr Clave tutochek{"tutochek", TipoClave::Entero, 0, ""};
inline constexpr Clave tutochekcamara{"tutochekcamara", TipoClave::Entero, 0, ""};
// 1 once the grooming scene has shown how to turn the customer's head.
inline constexpr Clave tutochekgiro{"tutochekgiro", TipoClave::Entero, 0, ""};

}  // namespace claves

// Every key above, in the order of the table.
const std::vector<Clave>& TodasLasClaves();
// The key with exactly this text (keys are case-sensitive); nullptr if none.
const Clave* BuscarClave(std::string_view nombre);

// Read and write through PlayerPrefs with the table's default. Using an int
// helper on a text key (or the other way round) is a programming mistake and
// asserts.
int LeerInt(const Clave& clave);
void Escribir(const Clave& clave, int valor);
std::string LeerTexto(const Clave& clave);
void Escribir(const Clave& clave, std::string_view valor);
