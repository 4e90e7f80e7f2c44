// Drags a bill parallel to the screen, keeping the point where it was grabbed under the
// finger. The customer's bills can be grabbed until the till closes, the change bills after.
#pragma once

#include "cashier/arrastre_billete.h"
#include "platform/events.h"

class MoverDinero : public ArrastreBillete {
 public:
  MoverDinero() : ArrastreBillete(Fila()) {}
  static const FilaArrastre& Fila();
  static void Describe(eng::TypeBuilder<MoverDinero>& t);

  eng::Ref<eng::BoxCollider> _colliderBillete;

  // Every press on a customer's bill.
  static inline eng::Event<> AgarroElBilete{"MoverDinero.AgarroElBilete"};

  void PrenderCollider();

 protected:
  void AlCrear() override;
  void AlPresionar() override;
  void OnEnable() override;

 private:
  bool EsBilleteDelCliente() const;
};
