// The customer of the intro scene: walks in to the counter and stands there while the order,
// the icons and the price show up.
#pragma once

#include "cashier/senales.h"
#include "platform/animation.h"
#include "platform/events.h"
#include "platform/object.h"
#include "platform/registry.h"

class ClienteIntro : public eng::Behaviour, public senales::ClienteIntro {
 public:
  static void Describe(eng::TypeBuilder<ClienteIntro>& t);

  // Local Z the customer walks to, and how long the walk takes.
  float distancia = 0.0f;
  float duracion = 1.0f;
  // The customer's animation controller, taken from its own object when created.
  eng::Ref<eng::Animator> _animatorCliente;

  void MoverAdelante();
  void LlegoAlMostrador();

 protected:
  void Awake() override;
  void OnEnable() override;
};
