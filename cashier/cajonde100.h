// The till's counter, on the till's trigger volume: counts the customer's bills dropped into
// it and, a second after the last one, opens the till for the change.
#pragma once

#include "cashier/senales.h"
#include "platform/events.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/timing.h"

class Cajonde100 : public eng::Behaviour, public senales::Cajonde100 {
 public:
  static void Describe(eng::TypeBuilder<Cajonde100>& t);

  // How many bills the customer pays with, and how many have entered.
  int billetesPagados = 1;
  int billetesEnCaja = 0;

  // Starts the one-second opening wait at once.
  void HabilitarLosBilletesDeVuelto();

 protected:
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  eng::Sequence AbrirCaja();
};
