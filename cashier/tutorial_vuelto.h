// Two tutorial panels of the cashier stage, shown and hidden by one shared toggle: on the
// customer's arrival, on the first touch of the scene, and a second after the till closes.
#pragma once

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/timing.h"

class TutorialVuelto : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<TutorialVuelto>& t);

  eng::Ref<eng::GameObject> PanelUno;
  eng::Ref<eng::GameObject> PanelDos;
  // One toggle for both panels: a panel operation shows its panel when this is false and
  // hides it when true, then flips it.
  bool prender = false;
  // The first touch has been handled.
  bool prender1 = false;
  bool prender2 = false;

  void PanelUnoCtrl();
  void PanelDosCtrl();
  // Waits that many seconds, then toggles PanelDos.
  void Delay(float segundos);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Alternar(const eng::Ref<eng::GameObject>& panel);
  eng::Sequence AlternarPanelDosTras(float segundos);
};
