// Credits money that a reward pays into the saved money, held between 0 and the largest
// amount the store can keep (a huge reward never wraps the money round to a debt).
#pragma once

#include <cstdint>
#include <string_view>

#include "state/claves.h"

// Adds `monto` (negative amounts are ignored) to the money under `clave`; returns the new money.
int SumarDinero(int64_t monto, std::string_view clave = claves::dineroBarberShop12.nombre);
