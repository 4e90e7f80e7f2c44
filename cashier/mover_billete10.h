// Tap to pick a bill up, tap again to put it down: MoverBillete10 carries bills tagged
// "drag10", MoverBillete100 those tagged "drag" (and hides the cursor while carrying). Both
// poll the pointer every frame and cast their own ray; the secondary button turns the carried
// bill a quarter turn.
#pragma once

#include "cashier/arrastre_billete.h"
#include "platform/events.h"

class MoverBillete10 : public ArrastreBillete {
 public:
  MoverBillete10() : ArrastreBillete(Fila()) {}
  static const FilaArrastre& Fila();
  static void Describe(eng::TypeBuilder<MoverBillete10>& t);

  bool _apagarBrillar = false;

  // The first carry by this component (nothing listens).
  static inline eng::Event<> onApagarBrillo{"MoverBillete10.onApagarBrillo"};

 protected:
  void AlLlevar() override;
};

class MoverBillete100 : public ArrastreBillete {
 public:
  MoverBillete100() : ArrastreBillete(Fila()) {}
  static const FilaArrastre& Fila();
  static void Describe(eng::TypeBuilder<MoverBillete100>& t);
};
