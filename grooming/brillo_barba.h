// The beard pulses between its own colour and half brightness from the moment the razor is put in
// hand, showing where to shave. The pulse never stops by itself: it ends when the beard goes
// away (or with the scene).
#pragma once

#include "platform/object.h"
#include "platform/registry.h"

class BrilloBarba : public eng::Behaviour {
 public:
  void CambiarColor();

  static void Describe(eng::TypeBuilder<BrilloBarba>& t);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
