// A pulsing tint that shows where to work: the hair the clipper is to cut, the change bills
// once the till opens. It pulses between its own colour and half brightness until switched off.
#pragma once

#include "cashier/senales.h"
#include "platform/events.h"
#include "platform/object.h"
#include "platform/registry.h"

class BrilloCabello : public eng::Behaviour, public senales::BrilloCabello {
 public:
  static void Describe(eng::TypeBuilder<BrilloCabello>& t);

  void CambiarColor();
  void ApagarBrillo();

 protected:
  void OnEnable() override;
};
