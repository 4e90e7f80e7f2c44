#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "platform/object.h"

namespace eng {

namespace {
// glm's products, step for step in the same order (so to the same bits), here where they are
// inlined: a moving tool's matrix is made again every frame.
Mat4 Product(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int i = 0; i < 4; ++i) r[i] = a[0] * b[i][0] + a[1] * b[i][1] + a[2] * b[i][2] + a[3] * b[i][3];
  return r;
}
Vec4 Product(const Mat4& m, const Vec4& v) { return (m[0] * v[0] + m[1] * v[1]) + (m[2] * v[2] + m[3] * v[3]); }
// Whether the full product for a root at `now` has the same bits as `was`'s in every place but
// the last column, which is (now, 1): the translation only meets the rotation and scale as
// products with zero, whose signs follow its own, and it adds to figures that are not zero.
bool OnlyItsPlaceDiffers(const Vec3& was, const Vec3& now) {
  for (int k = 0; k < 3; ++k) {
    if (!(std::isfinite(was[k]) && std::isfinite(now[k]) && was[k] != 0 && now[k] != 0)) return false;
    if (std::signbit(was[k]) != std::signbit(now[k])) return false;
  }
  return true;
}
}  // namespace

float WrapDegrees(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  // Values a hair below 360 read as 0, so 360 - 1e-5 does not show up as 359.99999.
  if (r > 359.9995f) r = 0;
  return r;
}

Vec3 EulerFromQuat(const Quat& qin) {
  // Inverse of q = qy * qx * qz. With R = Ry * Rx * Rz:
  //   R[2][1] (row 2, col 1 in math notation) = -sin(x)
  const Quat q = glm::normalize(qin);
  const Mat4 m = glm::mat4_cast(q);
  // glm is column-major: m[col][row].
  const float sx = -m[2][1];
  float x, y, z;
  if (std::fabs(sx) < 0.99999f) {
    x = std::asin(std::clamp(sx, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: fold the roll into the heading.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {WrapDegrees(x * kRad2Deg), WrapDegrees(y * kRad2Deg), WrapDegrees(z * kRad2Deg)};
}

void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  if (physicsWatch_) physicsWatch_->TransformMoved(physicsMover_);
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  turned_ = true;
  MarkDirty();
}
Vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& deg) { SetLocalRotation(QuatFromEuler(deg)); }

const Mat4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    // The clipper and the customers walk about without turning: a root that only moved keeps
    // its matrix but for where it is.
    if (!parent_ && !turned_ && OnlyItsPlaceDiffers(Vec3(world_[3]), localPosition_)) {
      world_[3] = Vec4(localPosition_, 1.0f);
      dirty_ = false;
      return world_;
    }
    const Mat4 local = Product(Product(glm::translate(Mat4(1.0f), localPosition_), glm::mat4_cast(localRotation_)),
                               glm::scale(Mat4(1.0f), localScale_));
    world_ = parent_ ? Product(parent_->localToWorldMatrix(), local) : local;
    dirty_ = false;
    turned_ = false;
  }
  return world_;
}
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }
void Transform::SetPosition(const Vec3& p) {
  SetLocalPosition(parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1)) : p);
}
Quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}
void Transform::SetRotation(const Quat& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
Vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(const Vec3& deg) { SetRotation(QuatFromEuler(deg)); }
Vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(Product(localToWorldMatrix(), Vec4(p, 1))); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  return Vec3(worldToLocalMatrix() * Vec4(p, 1));
}
Vec3 Transform::TransformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }

void Transform::Translate(const Vec3& d, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}
void Transform::Rotate(const Vec3& eulerDeg, Space space) {
  const Quat r = QuatFromEuler(eulerDeg);
  if (space == Space::Self) SetLocalRotation(localRotation_ * r);
  else SetRotation(r * rotation());
}
void Transform::RotateAround(const Vec3& point, const Vec3& axis, float deg) {
  const Quat r = glm::angleAxis(deg * kDeg2Rad, glm::normalize(axis));
  SetPosition(point + r * (position() - point));
  SetRotation(r * rotation());
}
void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  const Vec3 f = glm::normalize(dir);
  Vec3 r = glm::cross(worldUp, f);
  if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  Mat4 m(1.0f);
  m[0] = Vec4(r, 0);
  m[1] = Vec4(u, 0);
  m[2] = Vec4(f, 0);
  SetRotation(glm::quat_cast(m));
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_ || p == this) return;
  if (p && p->IsChildOf(this)) return;  // would make a cycle
  turned_ = true;
  const Vec3 wp = position();
  const Quat wr = rotation();
  const Vec3 ws = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = p;
  detail::bodyLinksChanged.fetch_add(1, std::memory_order_relaxed);
  if (p) p->children_.push_back(this);
  if (worldPositionStays) {
    localPosition_ = p ? Vec3(p->worldToLocalMatrix() * Vec4(wp, 1)) : wp;
    localRotation_ = p ? glm::normalize(glm::inverse(p->rotation()) * wr) : wr;
    const Vec3 ps = p ? p->lossyScale() : Vec3(1);
    localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                       ps.z != 0 ? ws.z / ps.z : ws.z);
  }
  MarkDirty();
  if (owner_ && owner_->world()) owner_->world()->OnReparented(owner_);
}

Transform* Transform::GetChild(int i) const {
  return (i >= 0 && i < childCount()) ? children_[static_cast<size_t>(i)] : nullptr;
}
int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_->name == part && !c->owner_->destroyed()) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(cur);
}
Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}
uint64_t Transform::version() const { return version_; }

}  // namespace eng
