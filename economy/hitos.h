// The customer reward cycle's saved state, shared by both front-ends: three milestones at 4, 8
// and 12 customers, each with its claimed flag and its amount, a count of claims in the cycle
// and the wait that follows a completed cycle.
#pragma once

#include <string>

#include "state/claves.h"

namespace hitos {

inline constexpr int kHitos = 3;
inline constexpr int kAumentoPorCiclo = 100;

struct Hito {
  int masDe;           // claimable once the count is above this
  const Clave* bandera;
  int valorBandera;    // the flag's value once claimed
  const Clave* monto;  // the amount, with its read default
};
const Hito& De(int indice);  // 0–2

// The count is past the milestone and its flag does not hold its value.
bool Reclamable(int indice, const std::string& clientesPref);
int Monto(int indice);

// Marks milestone `indice` as claimed and counts the claim. Returns true when it was the third
// claim of the cycle: the count, the counter and the flags are then back at 0 and each amount
// has grown by 100 (saturating). The writes land together.
bool MarcarYContar(int indice, const std::string& clientesPref, bool conEspera);

}  // namespace hitos
