// Hangs its object under `destino` when it is first put to use, keeping its local pose: what a
// tool step brings along for the customer (the strands a paint can dyes) sits on the head while
// the step's tool hangs in front of the camera.
#pragma once

#include "platform/object.h"
#include "platform/registry.h"

class AnclarAObjeto : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> destino;

  static void Describe(eng::TypeBuilder<AnclarAObjeto>& t);

 protected:
  void Awake() override;
};
