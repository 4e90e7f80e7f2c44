// The cashier hints: a hand and a text that ask for the customer's money while it waits on the
// counter, then a second hand and text while the change is given.
#pragma once

#include "platform/object.h"
#include "platform/registry.h"

class PanelTutoPago : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<PanelTutoPago>& t);

  // All inactive in the scene until shown.
  eng::Ref<eng::GameObject> manoDinero;
  eng::Ref<eng::GameObject> dragTheMoney;
  eng::Ref<eng::GameObject> manoVuelto;
  eng::Ref<eng::GameObject> DragTheChange;

  void EncenderDragTheMoney();
  void Delay();
  void ApagarDragTheMoney();
  void EncenderDragTheChange();
  void Delay2();
  void ApagarDragTheChange();

 protected:
  void OnEnable() override;
};
