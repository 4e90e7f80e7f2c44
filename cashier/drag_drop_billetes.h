// Drags a bill by its local position, without lifting it: the bill moves by the pointer's
// world displacement at depth 0, reversed, in its parent's axes.
#pragma once

#include "cashier/arrastre_billete.h"

class DragDropBilletes : public ArrastreBillete {
 public:
  DragDropBilletes() : ArrastreBillete(Fila()) {}
  static const FilaArrastre& Fila();
  static void Describe(eng::TypeBuilder<DragDropBilletes>& t);

 protected:
  void AlPresionar() override;
};
