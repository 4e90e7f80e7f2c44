// Drags a bill under the finger at its lifted height; nothing happens on release.
#pragma once

#include "cashier/arrastre_billete.h"

class MoverBillete20 : public ArrastreBillete {
 public:
  MoverBillete20() : ArrastreBillete(Fila()) {}
  static const FilaArrastre& Fila();
  static void Describe(eng::TypeBuilder<MoverBillete20>& t);

  void MoverBillete() {}

 protected:
  void OnTriggerEnter(eng::Collider& other) override;
};
