// A developer's money button: fills the player's money.
#pragma once

#include <string>

#include "platform/events.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "state/claves.h"

class muchaplata : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<muchaplata>& t);

  std::string dineroBarberPref = claves::dineroBarberShop12.nombre;

  // The money was changed: money displays read it again.
  static inline eng::Event<> Money{"muchaplata.Money"};

  void AumentarDinero();
};
