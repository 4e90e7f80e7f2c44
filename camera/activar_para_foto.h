// Shows the photo moment's pieces that wait hidden in the grooming scene (the photo button)
// once the last grooming task is done.
#pragma once

#include <vector>

#include "platform/object.h"
#include "platform/registry.h"

class ActivarParaFoto : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<ActivarParaFoto>& t);

  std::vector<eng::Ref<eng::GameObject>> objetos;

  void Activar();

 protected:
  void OnEnable() override;
};
