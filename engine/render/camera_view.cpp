#include "engine/render/camera_view.h"

#include "engine/world.h"

namespace eng {

void AddCameraView(World& world, DrawList& list) {
  (void)world;
  // A scene without a camera still shows its objects, seen from the front (-Z side).
  const Vec3 eye(0, 1.5f, -5), target(0, 1, 0);
  list.hasCamera = true;
  list.cameraPosition = eye;
  list.view = glm::lookAtLH(eye, target, Vec3(0, 1, 0));
  const float aspect = static_cast<float>(list.screenWidth) / static_cast<float>(list.screenHeight);
  list.projection = glm::perspectiveLH_NO(60.0f * kDeg2Rad, aspect, 0.1f, 200.0f);
}

}  // namespace eng
