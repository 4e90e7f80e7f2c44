// In every intro scene: spawns the intro barbershop that AdsManager holds.
#pragma once

#include "platform/object.h"
#include "platform/registry.h"

class IntroPrefabLoader : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<IntroPrefabLoader>& t);

 protected:
  void Start() override;
};
