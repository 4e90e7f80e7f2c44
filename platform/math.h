// Vector math the game and the engine share: glm types under short names, plus the
// conversions the scenes use (Euler angles in degrees, applied Z, then X, then Y).
#pragma once

#ifndef GLM_FORCE_RADIANS
#define GLM_FORCE_RADIANS
#endif
#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA, each 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  friend bool operator==(const Color&, const Color&) = default;
};

// Two colours are the same colour when the sum of the squared differences of their four
// components is below 9.9999994e-11 (a colour written and read back through a material, or
// reached by a tween, still equals its target).
inline bool ColorsEqual(const Color& a, const Color& b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}

inline Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

// Rotation from Euler angles in degrees: Z first, then X, then Y (a heading on top of a pitch
// on top of a roll), which is how the scene files write rotations.
inline Quat QuatFromEuler(const Vec3& deg) {
  const Quat qx = glm::angleAxis(deg.x * kDeg2Rad, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(deg.y * kDeg2Rad, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(deg.z * kDeg2Rad, Vec3(0, 0, 1));
  return qy * qx * qz;
}

// The rotation that turns +Z to `forward` and keeps +Y as close to `up` as it can (a decal
// pressed into a surface: forward = the reversed surface normal).
inline Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0)) {
  if (glm::dot(forward, forward) < 1e-12f) return Quat(1, 0, 0, 0);
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vec3(0, 0, 1), f);
  if (glm::dot(r, r) < 1e-12f) r = Vec3(1, 0, 0);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

// Euler angles in degrees (each in [0, 360)) for a rotation; inverse of QuatFromEuler.
Vec3 EulerFromQuat(const Quat& q);

// Wraps an angle in degrees to [0, 360).
float WrapDegrees(float deg);

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace eng
