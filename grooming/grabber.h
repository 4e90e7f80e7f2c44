// Click to pick up, click to put down: a click on an object tagged "drag" lifts it by `altura`
// and carries it under the pointer (the system cursor hides meanwhile); the next click puts it
// down at its resting height. The secondary button turns the carried object by 90 degrees.
#pragma once

#include "platform/object.h"
#include "platform/registry.h"

class Grabber : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> selectedObject;  // what is being carried, or none
  float altura = 0;
  float _posicionOriginal = 0;  // resting height
  float _posicionSeleccion = 0; // carrying height

  static void Describe(eng::TypeBuilder<Grabber>& t);

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The pointer's world point at the carried object's screen depth.
  eng::Vec3 PuntoDelPuntero() const;
};
