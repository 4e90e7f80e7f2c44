// The face-mask applicator's painter: every frame, held or not, a ray from the applicator's tip
// (downwards along the tip's axis) looks for the face (layer 16); where it meets it the mask's
// decal is stamped there. The stroke is only a preview on the frame the finger goes down.
#pragma once

#include "grooming/senales.h"
#include "platform/object.h"
#include "platform/registry.h"

namespace eng {
class DecalPainter;
}

class AplicarCrema : public eng::Behaviour, public senales::AplicarCrema {
 public:
  eng::Ref<eng::DecalPainter> MyDecal;
  eng::Ref<eng::GameObject> origenPintura;  // the tip

  static void Describe(eng::TypeBuilder<AplicarCrema>& t);

 protected:
  void Update() override;
};
