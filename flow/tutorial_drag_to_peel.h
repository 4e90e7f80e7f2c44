// The hint that points at the face once the face mask has been applied: a hand shows until the
// player next touches the screen (to peel the mask off).
#pragma once

#include "platform/object.h"
#include "platform/registry.h"

class PanelDragToPeel : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> mano;
  bool _manoActiva = false;

  // The mask is on: show the hand.
  void MostrarMano();

  static void Describe(eng::TypeBuilder<PanelDragToPeel>& t);

 protected:
  void OnEnable() override;
  void Update() override;
};
