// The end-of-level pieces that wait hidden in the cashier scene until the reward wheel and the
// unlock panel take that moment over: what shows with the level-complete panel when the
// customer leaves (its title), and what shows once the panel has handed over (the next button).
#pragma once

#include <vector>

#include "platform/object.h"
#include "platform/registry.h"

class MostrarTrasPanelNivel : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<MostrarTrasPanelNivel>& t);

  // Inactive in the scene; shown when the customer leaves the counter.
  std::vector<eng::Ref<eng::GameObject>> conElPanel;
  // Inactive in the scene; shown when the level-complete panel hands over.
  eng::Ref<eng::GameObject> mostrar;

  void MostrarConElPanel();
  void Mostrar();

 protected:
  void OnEnable() override;
};
