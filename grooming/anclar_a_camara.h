// Hangs its object under the main camera, keeping its local pose: the tools rest in front of
// the camera and follow it as it orbits the customer, whichever object carries the camera.
#pragma once

#include "platform/object.h"
#include "platform/registry.h"

class AnclarACamara : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<AnclarACamara>& t);

 protected:
  void Awake() override { Anclar(); }
  // The camera rig may be built after this object.
  void Start() override { Anclar(); }

 private:
  void Anclar();
};
