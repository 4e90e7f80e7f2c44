// The clean face on another model: when the mask starts to peel, `caraVieja` gets the material
// `caraNueva`.
#pragma once

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/render.h"

class CambiarTexturaModelos : public eng::Behaviour {
 public:
  eng::Ref<eng::SkinnedMeshRenderer> caraVieja;
  eng::Material caraNueva;

  void Cambio();

  static void Describe(eng::TypeBuilder<CambiarTexturaModelos>& t);

 protected:
  void OnEnable() override;
};
