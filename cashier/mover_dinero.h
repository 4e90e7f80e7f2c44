// Drags a bill parallel to the screen, keeping the point where it was grabbed under the
// finger. The customer's bills can be grabbed until the till closes, the change bills after.
#pragma once

#include "cashier/arrastre_billete.h"
#include "cashier/senales.h"

class MoverDinero : public ArrastreBillete, public senales::MoverDinero {
 public:
  MoverDinero() : ArrastreBillete(Fila()) {}
  static const FilaArrastre& Fila();
  static void Describe(eng::TypeBuilder<MoverDinero>& t);

  eng::Ref<eng::BoxCollider> _colliderBillete;

  void PrenderCollider();

 protected:
  void AlCrear() override;
  void AlPresionar() override;
  void OnEnable() override;

 private:
  bool EsBilleteDelCliente() const;
};
