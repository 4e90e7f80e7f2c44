// The clean face: when the mask starts to peel, the skinned mesh of this object gets the clean
// material `cara` (again on every frame of the peel drag).
#pragma once

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/render.h"

class CambiarMaterial : public eng::Behaviour {
 public:
  eng::Material cara;

  void Cambio();

  static void Describe(eng::TypeBuilder<CambiarMaterial>& t);

 protected:
  void OnEnable() override;
};
