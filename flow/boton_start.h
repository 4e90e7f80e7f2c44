// The start button of a level's intro scene. It grows once the customer is at the counter;
// pressing it reports the level start and opens the grooming scene (the next build index).
// In a VIP level the start is behind a rewarded video, and a second button turns the VIP
// customer away (back to the hub).
#pragma once

#include "platform/object.h"
#include "platform/registry.h"

class BotonStart : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<BotonStart>& t);

  // The grow tween when the customer arrives.
  float escala = 1.0f;
  float duracion = 0.3f;
  float delay = 0.0f;
  // Build index of the intro scene this button is in.
  int _nivelActual = 0;

  void Comenzar();
  void ComenzarVip();
  void GoAway();
  void TweenBoton();

 protected:
  void Awake() override;
  void OnEnable() override;
};
