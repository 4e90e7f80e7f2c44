// The change counter: shows "$ " and the change still to give while the customer is at the
// counter.
#pragma once

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"

class CanasVuelto : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<CanasVuelto>& t);

  eng::Ref<eng::Canvas> cambio;  // disabled in the scene until the customer arrives
  eng::Ref<eng::Text> texto;

  void Mostrar();
  void Esconder();
  void ActualizarTextoVuelto(int restante);

 protected:
  void OnEnable() override;
};
