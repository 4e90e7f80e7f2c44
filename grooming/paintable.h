// Touch to cream: while the finger is held on the object named "beard", blobs of cream appear
// where it touches, each a little displaced and turned at random.
#pragma once

#include <vector>

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/scenes.h"

namespace eng {
class Camera;
}

class Paintable : public eng::Behaviour {
 public:
  static constexpr float kDispersion = 0.01f;

  eng::Ref<eng::Camera> nonVRCamera;
  std::vector<eng::TemplateRef> creams;

  static void Describe(eng::TypeBuilder<Paintable>& t);

 protected:
  void Update() override;
};
