// A bill the customer pays with (layer 15): shows on the counter a second after the customer
// stops, goes into the till when dropped there, and shakes red when dropped anywhere else.
#pragma once

#include <memory>

#include "cashier/dinero.h"
#include "cashier/senales.h"
#include "platform/events.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/registry.h"
#include "platform/render.h"

class Billete : public eng::Behaviour, public senales::Billete {
 public:
  static void Describe(eng::TypeBuilder<Billete>& t);

  std::shared_ptr<const Dinero> denominacion;
  // The bill's picture; disabled in the scene until the customer lays the bill down.
  eng::Ref<eng::SpriteRenderer> sprite;
  bool _checkTween = false;   // the refusal shake is running
  bool _entroAlaCaja = false; // the bill has gone into the till

  void Mostrar();
  void HacerVisible();
  void MerterEnCaja();
  void Tween();
  void ResetCheck();

 protected:
  void OnEnable() override;
  void OnTriggerEnter(eng::Collider& other) override;
};
