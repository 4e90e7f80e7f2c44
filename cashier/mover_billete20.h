// Drags a bill under the finger at its lifted height; nothing happens on release.
#pragma once

#include "platform/object.h"
#include "platform/physics.h"
#include "platform/registry.h"

class MoverBillete20 : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<MoverBillete20>& t);

  float altura = 0.0f;
  float _posicionOriginal = 0.0f;
  float _posicionSeleccion = 0.0f;

  bool CastRay(eng::RaycastHit& hit);
  void MoverBillete() {}

 protected:
  void Awake() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  void SeguirAlDedo();
};
