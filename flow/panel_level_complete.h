// The level-complete panel of the cashier scene: shows when the customer leaves the counter
// and, 3 s later, hands over to what follows (the reward multiplier, the unlock panel) through
// OnMostrarDesbloqueo, then hides itself.
#pragma once

#include "flow/senales.h"
#include "platform/events.h"
#include "platform/object.h"
#include "platform/registry.h"
#include "platform/timing.h"
#include "platform/ui.h"

class PanelLevelComplete : public eng::Behaviour, public senales::PanelLevelComplete {
 public:
  static void Describe(eng::TypeBuilder<PanelLevelComplete>& t);

  // The panel's picture, disabled until the customer leaves.
  eng::Ref<eng::Image> panelNivelCompletado;

  static constexpr float kEspera = 3.0f;

  void PrenderPanel();

 protected:
  void OnEnable() override;

 private:
  eng::Sequence MostrarDesbloqueo();
};
