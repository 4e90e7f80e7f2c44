/*
 * Adds a reward to the saved money in 64 bits and clamps before storing: 2,147,483,000 plus 1,000
 * is kept as 2,147,483,647.
 */
#include "rewards/sumar_dinero.h"

#include <algorithm>
#include <limits>

#include "platform/prefs.h"

int SumarDinero(int64_t monto, std::string_view clave) {
  // A negative saved amount counts as 0, so the reward is paid in full.
  const int64_t antes = std::max<int64_t>(0, eng::PlayerPrefs::GetInt(clave, claves::dineroBarberShop12.defInt));
  const int64_t despues =
      std::clamp<int64_t>(antes + std::max<int64_t>(0, monto), 0, std::numeric_limits<int32_t>::max());
  eng::PlayerPrefs::SetInt(clave, static_cast<int>(despues));
  return static_cast<int>(despues);
}
