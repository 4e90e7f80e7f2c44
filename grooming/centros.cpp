/*
 * Finds the world-space box centre of a renderer or collider and compares two places with a small
 * tolerance.
 */
#include "grooming/centros.h"

#include <algorithm>
#include <limits>

#include "platform/mesh.h"
#include "platform/physics.h"
#include "platform/render.h"

eng::Vec3 CentroDeLimites(const eng::Renderer& r) {
  const auto& mesh = r.mesh();
  const eng::Transform* t = r.transform();
  if (!mesh) return t->position();
  eng::Vec3 lo, hi;
  mesh->Bounds(lo, hi);
  const eng::Mat4& m = t->localToWorldMatrix();
  // Starts inside out, so the first corner replaces both limits.
  eng::Vec3 wlo(std::numeric_limits<float>::max()), whi(-std::numeric_limits<float>::max());
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the corner: i = 5 gives hi.x, lo.y, hi.z. All eight are needed because
    // rotation can make any corner the outermost.
    const eng::Vec3 esquina((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    const eng::Vec3 w = eng::Vec3(m * eng::Vec4(esquina, 1.0f));
    wlo = glm::min(wlo, w);
    whi = glm::max(whi, w);
  }
  return (wlo + whi) * 0.5f;
}

eng::Vec3 CentroDeLimites(const eng::Collider& c) { return c.bounds().center(); }

bool MismoLugar(const eng::Vec3& a, const eng::Vec3& b) {
  const eng::Vec3 d = a - b;
  // Compares squared lengths, which saves a square root: 0.00001 squared is about 1e-10.
  return glm::dot(d, d) < 9.99999944e-11f;
}
