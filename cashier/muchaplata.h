// A developer's money button: fills the player's money.
#pragma once

#include <string>

#include "cashier/senales.h"
#include "platform/events.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "state/claves.h"

class muchaplata : public eng::Behaviour, public senales::muchaplata {
 public:
  static void Describe(eng::TypeBuilder<muchaplata>& t);

  // Key that AumentarDinero writes to. Describe registers it as a field.
  std::string dineroBarberPref = claves::dineroBarberShop12.nombre;

  // Replaces the stored amount instead of adding to it.
  void AumentarDinero();
};
