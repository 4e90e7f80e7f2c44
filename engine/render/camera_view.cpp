#include "engine/render/camera_view.h"

#include "engine/world.h"
#include "platform/camera.h"

namespace eng {

namespace {
// A scene that keeps the camera's stock background gets the game's pastel sky instead.
constexpr Color kStockBackground{0.19f, 0.3f, 0.47f, 1};
}  // namespace

void SetSceneBackground(const Camera& cam, DrawList& list) {
  if (!(cam.backgroundColor == kStockBackground)) {
    list.background = cam.backgroundColor;
    list.backgroundBottom = Lerp(cam.backgroundColor, Color::White(), 0.35f);
  }
}

void AddCameraView(World& world, DrawList& list) {
  (void)world;
  const float aspect = static_cast<float>(list.screenWidth) / static_cast<float>(list.screenHeight);
  if (Camera* cam = Camera::main()) {
    list.hasCamera = true;
    list.cameraPosition = cam->transform()->position();
    list.view = cam->ViewMatrix();
    if (cam->orthographic) {
      const float h = cam->orthographicSize, w = h * aspect;
      list.projection = glm::ortho(-w, w, -h, h, cam->nearClipPlane, cam->farClipPlane);
    } else {
      list.projection = glm::perspective(cam->fieldOfView * kDeg2Rad, aspect, cam->nearClipPlane, cam->farClipPlane);
    }
    SetSceneBackground(*cam, list);
    return;
  }
  // A scene without a camera still shows its objects, seen from the front (-Z side).
  const Vec3 eye(0, 1.5f, -5), target(0, 1, 0);
  list.hasCamera = true;
  list.cameraPosition = eye;
  list.view = glm::lookAtLH(eye, target, Vec3(0, 1, 0));
  list.projection = glm::perspectiveLH_NO(60.0f * kDeg2Rad, aspect, 0.1f, 200.0f);
}

}  // namespace eng
