// Drags a bill parallel to the screen, keeping the point where it was grabbed under the
// finger. The customer's bills can be grabbed until the till closes, the change bills after.
#pragma once

#include "cashier/senales.h"
#include "platform/events.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/registry.h"

class MoverDinero : public eng::Behaviour, public senales::MoverDinero {
 public:
  static void Describe(eng::TypeBuilder<MoverDinero>& t);

  float altura = 0.0f;
  float _posicionOriginal = 0.0f;
  float _posicionSeleccion = 0.0f;
  eng::Vec3 mOffset{0};  // bill position minus the pointer, at the grab
  float mZCoord = 0.0f;  // screen depth of the bill at the grab
  eng::Ref<eng::BoxCollider> _colliderBillete;

  // The pointer at depth mZCoord.
  eng::Vec3 GetMouseAsWorldPoint();
  void PrenderCollider();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;

 private:
  bool EsBilleteDelCliente() const;
};
