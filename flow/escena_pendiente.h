// Stands in for a scene of the plan that is not built yet: says so, and offers the way back to
// the hub.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/ui.h"

class EscenaPendiente : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<EscenaPendiente>& t);
  // The text of the notice ("This scene (N) is not built yet").
  static std::string Aviso(int buildIndex);
  void VolverAlMenu();

  eng::Ref<eng::Text> aviso;  // where the notice is shown

 protected:
  void Start() override;
};
