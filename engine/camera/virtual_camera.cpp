// Virtual cameras: the pose each one proposes, from its body, its aim and its lens.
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

// The rotation that looks along `dir` with the world's up as up (as Transform::LookAt turns).
Quat LookRotation(Vec3 dir, Quat fallback) {
  const float len = glm::length(dir);
  if (len < 1e-6f) return fallback;
  const Vec3 f = dir / len;
  Vec3 r = glm::cross(Vec3(0, 1, 0), f);
  if (glm::length(r) < 1e-6f) r = fallback * Vec3(1, 0, 0);  // straight up or down
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  Mat4 m(1.0f);
  m[0] = Vec4(r, 0);
  m[1] = Vec4(u, 0);
  m[2] = Vec4(f, 0);
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace

Vec3 VirtualCamera::StatePosition() const {
  const Transform* t = transform();
  if (body == CameraBody::Orbital && follow) {
    const Transform* target = follow->transform();
    float heading = orbital.headingBias;
    if (orbital.bindToTargetHeading) heading += target->eulerAngles().y;
    return target->position() + QuatFromEuler(Vec3(0, heading, 0)) * orbital.followOffset;
  }
  return t->position();
}

Quat VirtualCamera::StateRotation() const {
  const Quat own = transform()->rotation();
  if (aim == CameraAim::None || !lookAt) return own;
  const Vec3 from = StatePosition();
  Vec3 target = lookAt->transform()->position();
  if (aim == CameraAim::Composer) target += composer.trackedObjectOffset;
  Quat r = LookRotation(target - from, own);
  if (aim == CameraAim::Composer) {
    // Turn away from the target so it lands at (screenX, screenY): looking down by a pitch
    // lifts the target on the screen, turning left moves it right.
    const float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    const float aspect = static_cast<float>(std::max(1, Screen::width())) /
                         static_cast<float>(std::max(1, Screen::height()));
    const float yaw = std::atan((2.f * composer.screenX - 1.f) * tanHalf * aspect);
    const float pitch = std::atan((2.f * composer.screenY - 1.f) * tanHalf);
    r = r * glm::angleAxis(-yaw, Vec3(0, 1, 0)) * glm::angleAxis(pitch, Vec3(1, 0, 0));
  }
  return glm::normalize(r);
}

bool VirtualCamera::IsLive() const {
  CameraSystem* s = SystemOf(*this);
  return s && s->IsLive(this);
}

void VirtualCamera::OnEnable() {
  if (CameraSystem* s = SystemOf(*this)) s->Add(this);
}
void VirtualCamera::OnDisable() {
  if (CameraSystem* s = SystemOf(*this)) s->Remove(this);
}

}  // namespace eng
