// The camera brain: shows the best virtual camera and blends when the pick changes.
#include <algorithm>
#include <cmath>

#include "engine/camera/camera_system.h"
#include "platform/tween.h"

namespace eng {

namespace {
CameraSystem* SystemOf(const Component& c) {
  World* w = c.gameObject() ? c.gameObject()->world() : nullptr;
  return w ? w->GetModule<CameraSystem>() : nullptr;
}
}  // namespace

// The way from one camera position to another around the point both cameras aim at: the
// heading about that point turns the short way round, the height and the distance from it
// change evenly. A blend from behind a head to a close-up of the face goes round the head
// instead of through it (and through the chair behind it).
Vec3 AroundTarget(Vec3 from, Vec3 to, Vec3 target, float w) {
  const Vec3 a = from - target, b = to - target;
  const float ra = std::hypot(a.x, a.z), rb = std::hypot(b.x, b.z);
  float ha = std::atan2(a.x, a.z), hb = std::atan2(b.x, b.z);
  if (ra < 1e-4f) ha = hb;  // straight above or below: no heading of its own
  if (rb < 1e-4f) hb = ha;
  const float turn = std::remainder(hb - ha, 2.0f * glm::pi<float>());
  const float h = ha + turn * w;
  const float r = Lerp(ra, rb, w);
  return target + Vec3(std::sin(h) * r, Lerp(a.y, b.y, w), std::cos(h) * r);
}

float BlendWeight(BlendStyle style, float t) {
  t = Clamp01(t);
  switch (style) {
    case BlendStyle::Cut: return 1.f;
    case BlendStyle::Linear: return t;
    case BlendStyle::EaseIn: return Evaluate(Ease::InQuad, t);
    case BlendStyle::EaseOut: return Evaluate(Ease::OutQuad, t);
    case BlendStyle::EaseInOut: return Evaluate(Ease::InOutQuad, t);
  }
  return t;
}

void CameraBrain::OnEnable() {
  if (CameraSystem* s = SystemOf(*this)) s->Add(this);
}

void CameraBrain::OnDisable() {
  if (CameraSystem* s = SystemOf(*this)) s->Remove(this);
  // Switched back on, it starts over with a cut to whatever is best then.
  active_ = nullptr;
  from_ = nullptr;
  blending_ = false;
}

CameraBrain::Pose CameraBrain::Current() const {
  Pose p;
  p.position = transform()->position();
  p.rotation = transform()->rotation();
  if (const Camera* cam = gameObject()->GetComponent<Camera>()) p.fieldOfView = cam->fieldOfView;
  return p;
}

void CameraBrain::Apply(const Pose& p) {
  Transform* t = transform();
  // Only real changes touch the transform: what hangs below the camera keeps its version.
  if (t->position() != p.position) t->SetPosition(p.position);
  if (t->rotation() != p.rotation) t->SetRotation(p.rotation);
  if (Camera* cam = gameObject()->GetComponent<Camera>()) cam->fieldOfView = p.fieldOfView;
}

void CameraBrain::UpdateBrain(float dt) {
  CameraSystem* sys = SystemOf(*this);
  VirtualCamera* best = sys ? sys->Best() : nullptr;
  if (!best) {
    active_ = nullptr;
    from_ = nullptr;
    blending_ = false;
    return;
  }
  auto poseOf = [](const VirtualCamera& v) {
    return Pose{v.StatePosition(), v.StateRotation(), v.fieldOfView};
  };
  if (best != active_.get()) {
    const bool wasShowing = static_cast<bool>(active_) || blending_;
    const bool cut = !wasShowing || defaultBlend.style == BlendStyle::Cut || !(defaultBlend.duration > 0);
    if (cut) {
      blending_ = false;
      from_ = nullptr;
    } else {
      // From the pose on the screen: the old camera's live pose, or, when a blend was running
      // or the old camera is gone, the pose as it stands now.
      VirtualCamera* old = active_.get();
      from_ = (!blending_ && old && old->isActiveAndEnabled()) ? old : nullptr;
      around_ = old && old->lookAt && best->lookAt && old->lookAt.get() == best->lookAt.get() &&
                old->aim != CameraAim::None && best->aim != CameraAim::None;
      fromPose_ = Current();
      blend_ = defaultBlend;
      elapsed_ = 0;
      blending_ = true;
    }
    active_ = best;
  } else if (blending_) {
    elapsed_ += dt;
  }
  if (blending_ && elapsed_ >= blend_.duration) {
    blending_ = false;
    from_ = nullptr;
  }
  const Pose to = poseOf(*best);
  if (!blending_) {
    Apply(to);
    return;
  }
  if (from_ && from_->isActiveAndEnabled()) fromPose_ = poseOf(*from_);
  else from_ = nullptr;
  const float w = BlendWeight(blend_.style, elapsed_ / blend_.duration);
  Pose p;
  const bool aims = around_ && best->lookAt;
  p.position = aims ? AroundTarget(fromPose_.position, to.position, best->lookAt->transform()->position(), w)
                    : glm::mix(fromPose_.position, to.position, w);
  p.rotation = glm::normalize(glm::slerp(fromPose_.rotation, to.rotation, w));
  p.fieldOfView = Lerp(fromPose_.fieldOfView, to.fieldOfView, w);
  Apply(p);
}

}  // namespace eng
