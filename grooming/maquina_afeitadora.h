// Shows the clipper model the player has equipped (one object per model index).
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/registry.h"
#include "state/claves.h"

class MaquinaAfeitadora : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::GameObject>> modelos;
  std::string herramientasEquipada = claves::herramientasEquipada.nombre;

  static void Describe(eng::TypeBuilder<MaquinaAfeitadora>& t);

 protected:
  void Awake() override;
};
