// Drags a bill under the finger, lifted, across the counter; a bill let go where nothing took
// it slides back to its place. The first press on a change bill in a level switches the hint
// glow off.
#pragma once

#include "cashier/arrastre_billete.h"
#include "cashier/senales.h"

class MoverBilletes : public ArrastreBillete, public senales::MoverBilletes {
 public:
  MoverBilletes() : ArrastreBillete(Fila()) {}
  static const FilaArrastre& Fila();
  static void Describe(eng::TypeBuilder<MoverBilletes>& t);

  // On release: back to its place unless the till or the tray took it.
  void CheckPosBillete() { VolverSiNoLoTomaron(); }

 protected:
  void AlPresionar() override;
  bool Tomado() override;
};
