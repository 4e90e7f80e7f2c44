// The drag orbit for a rig with a virtual camera: the drag places and turns the virtual camera
// around the target, and the final step back is applied to the camera itself.
#pragma once

#include "camera/movimineto_de_camara.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "platform/registry.h"

class ControlCamaraOrbitrix : public eng::Behaviour {
 public:
  static void Describe(eng::TypeBuilder<ControlCamaraOrbitrix>& t);

  eng::Ref<eng::Camera> cam;
  eng::Ref<eng::GameObject> target;
  float distanceToTarget = 1.0f;
  eng::Vec3 previousPosition{0};
  eng::Ref<eng::VirtualCamera> vcam;

 protected:
  void Awake() override;
  void Update() override;
};
