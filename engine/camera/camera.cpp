// The Camera component: projections between the world, the screen and the viewport.
//
// Camera space here is the camera's own left-handed frame (x right, y up, z forward = depth).
// A perspective camera maps a camera-space point p to the viewport by
//   vx = 0.5 + 0.5 * p.x / (p.z * tan(fov / 2) * aspect),  vy = 0.5 + 0.5 * p.y / (p.z * tan(fov / 2));
// an orthographic one by vx = 0.5 + 0.5 * p.x / (size * aspect), vy = 0.5 + 0.5 * p.y / size.
#include <algorithm>
#include <cmath>

#include "engine/camera/camera_system.h"
#include "platform/input.h"

namespace eng {

namespace {

CameraSystem* SystemOf(const Component& c) {
  World* w = c.gameObject() ? c.gameObject()->world() : nullptr;
  return w ? w->GetModule<CameraSystem>() : nullptr;
}

CameraSystem* CurrentSystem() {
  World* w = World::Current();
  return w ? w->GetModule<CameraSystem>() : nullptr;
}

// Points behind (or on) the camera plane would divide by zero; keep the sign, bound the size.
float SafeDepth(float z) {
  constexpr float kMin = 1e-6f;
  if (std::fabs(z) >= kMin) return z;
  return z < 0 ? -kMin : kMin;
}

}  // namespace

void Camera::OnEnable() {
  if (CameraSystem* s = SystemOf(*this)) s->Add(this);
}
void Camera::OnDisable() {
  if (CameraSystem* s = SystemOf(*this)) s->Remove(this);
}

Camera* Camera::main() {
  CameraSystem* s = CurrentSystem();
  return s ? s->Main() : nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  CameraSystem* s = CurrentSystem();
  return s ? s->cameras() : std::vector<Camera*>{};
}

int Camera::pixelWidth() const { return std::max(1, Screen::width()); }
int Camera::pixelHeight() const { return std::max(1, Screen::height()); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Transform* t = transform();
  const Vec3 p = glm::inverse(t->rotation()) * (world - t->position());
  if (orthographic) {
    const float size = orthographicSize != 0 ? orthographicSize : 1e-6f;
    return {0.5f + 0.5f * p.x / (size * aspect()), 0.5f + 0.5f * p.y / size, p.z};
  }
  const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  const float z = SafeDepth(p.z);
  return {0.5f + 0.5f * p.x / (z * tanHalf * aspect()), 0.5f + 0.5f * p.y / (z * tanHalf), p.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  const float nx = 2.f * v.x - 1.f, ny = 2.f * v.y - 1.f;
  Vec3 p;
  if (orthographic) {
    p = Vec3(nx * orthographicSize * aspect(), ny * orthographicSize, v.z);
  } else {
    const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    p = Vec3(nx * v.z * tanHalf * aspect(), ny * v.z * tanHalf, v.z);
  }
  const Transform* t = transform();
  return t->position() + t->rotation() * p;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}
Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Ray Camera::ViewportPointToRay(Vec2 v) const {
  const Vec3 nearPoint = ViewportToWorldPoint(Vec3(v, nearClipPlane));
  const Vec3 farPoint = ViewportToWorldPoint(Vec3(v, farClipPlane));
  Vec3 d = farPoint - nearPoint;
  const float len = glm::length(d);
  d = len > 0 ? d / len : transform()->forward();
  return Ray(nearPoint, d);
}

Ray Camera::ScreenPointToRay(Vec2 s) const {
  return ViewportPointToRay(Vec2(s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight())));
}

Mat4 Camera::ViewMatrix() const {
  const Transform* t = transform();
  const Mat4 pose = glm::translate(Mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
  // Into the camera's frame, then z flipped: GL's eye space looks along -z.
  return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

}  // namespace eng
