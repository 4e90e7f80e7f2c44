// A pointer beam: a line from the aim point to whatever the finger points at (hidden when it
// points at nothing); a tap destroys what it points at.
#pragma once

#include "platform/object.h"
#include "platform/registry.h"

namespace eng {
class Camera;
class LineRenderer;
}  // namespace eng

class RayCasting : public eng::Behaviour {
 public:
  static constexpr float kAlcance = 100.0f;

  eng::Ref<eng::Camera> cam;
  eng::Ref<eng::LineRenderer> lineRend;
  eng::Ref<eng::GameObject> gunAim;

  static void Describe(eng::TypeBuilder<RayCasting>& t);

 protected:
  void Start() override;
  void Update() override;
};
