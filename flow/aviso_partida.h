// A notice about the saved progress (it could not be read and the game started fresh): shown on
// top of every scene until the player taps it away.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"

class AvisoPartida : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<AvisoPartida>& t);

  eng::Ref<eng::Text> texto;

  void Mostrar(const std::string& aviso);
  void Cerrar();
};
