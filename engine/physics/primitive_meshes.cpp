// The primitive meshes. Every generator follows the conventions written in platform/mesh.h:
// outward normals, front faces where cross(p1 - p0, p2 - p0) points, uvs not mirrored.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/mesh.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

// Appends a quad given as bottom-left, top-left, bottom-right, top-right as seen from its front.
void AddQuad(MeshData& m, uint32_t bl, uint32_t tl, uint32_t br, uint32_t tr) {
  m.indices.insert(m.indices.end(), {bl, tl, br, br, tl, tr});
}

uint32_t AddVertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

// Direction around the Y axis for u in [0, 1]: u = 0 at the back (+Z), 0.25 on the left,
// 0.5 at the front (-Z), 0.75 on the right, so u grows to the right on the side a camera
// looking along +Z sees.
Vec3 AroundY(float u) {
  const float a = 2 * kPi * u;
  return Vec3(-std::sin(a), 0, std::cos(a));
}

// A grid of rings around Y: ring j at height y[j] with radius r[j] and normal n[j](u).
// Seam vertices are duplicated so u runs 0..1 on each ring.
template <class RingFn>
void AddRings(MeshData& m, int segments, int rings, RingFn ring) {
  const uint32_t base = static_cast<uint32_t>(m.positions.size());
  for (int j = 0; j <= rings; ++j)
    for (int i = 0; i <= segments; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(segments);
      Vec3 p, n;
      float v;
      ring(j, AroundY(u), p, n, v);
      AddVertex(m, p, n, Vec2(u, v));
    }
  const auto at = [&](int i, int j) { return base + static_cast<uint32_t>(j * (segments + 1) + i); };
  for (int j = 0; j < rings; ++j)
    for (int i = 0; i < segments; ++i) {
      const uint32_t bl = at(i, j), tl = at(i, j + 1), br = at(i + 1, j), tr = at(i + 1, j + 1);
      // Skip the triangle that collapses onto a pole.
      const bool bottomPole = m.positions[bl] == m.positions[br];
      const bool topPole = m.positions[tl] == m.positions[tr];
      if (!bottomPole) m.indices.insert(m.indices.end(), {bl, tl, br});
      if (!topPole) m.indices.insert(m.indices.end(), {br, tl, tr});
    }
}

void AddDisc(MeshData& m, int segments, float y, bool up) {
  const Vec3 n(0, up ? 1.f : -1.f, 0);
  const uint32_t centre = AddVertex(m, Vec3(0, y, 0), n, Vec2(0.5f, 0.5f));
  const uint32_t first = static_cast<uint32_t>(m.positions.size());
  for (int i = 0; i <= segments; ++i) {
    const Vec3 d = AroundY(static_cast<float>(i) / static_cast<float>(segments));
    // Planar mapping as seen from outside the cap (from above for the top one).
    const Vec2 uv(0.5f + 0.5f * d.x, up ? 0.5f + 0.5f * d.z : 0.5f - 0.5f * d.z);
    AddVertex(m, Vec3(0.5f * d.x, y, 0.5f * d.z), n, uv);
  }
  for (int i = 0; i < segments; ++i) {
    const uint32_t a = first + static_cast<uint32_t>(i), b = a + 1;
    // Going from u to u + du turns clockwise seen from above; pick the order that faces out.
    if (up) m.indices.insert(m.indices.end(), {centre, b, a});
    else m.indices.insert(m.indices.end(), {centre, a, b});
  }
}

}  // namespace

void MeshData::Bounds(Vec3& mn, Vec3& mx) const {
  if (positions.empty()) {
    mn = mx = Vec3(0);
    return;
  }
  mn = mx = positions[0];
  for (const Vec3& p : positions) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
}

void MeshData::RecalculateNormals() {
  normals.assign(positions.size(), Vec3(0));
  for (size_t k = 0; k + 2 < indices.size(); k += 3) {
    const uint32_t a = indices[k], b = indices[k + 1], c = indices[k + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    const Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    const float l = glm::length(n);
    n = l > 0 ? n / l : Vec3(0, 1, 0);
  }
}

MeshData MakeCube() {
  MeshData m;
  struct Face {
    Vec3 n, up;
  };
  const std::array<Face, 6> faces = {{{{0, 0, -1}, {0, 1, 0}},
                                      {{0, 0, 1}, {0, 1, 0}},
                                      {{1, 0, 0}, {0, 1, 0}},
                                      {{-1, 0, 0}, {0, 1, 0}},
                                      {{0, 1, 0}, {0, 0, 1}},
                                      {{0, -1, 0}, {0, 0, -1}}}};
  for (const Face& f : faces) {
    // Right as seen by someone looking at the face from outside (along -n).
    const Vec3 r = glm::cross(f.up, -f.n);
    const Vec3 c = 0.5f * f.n;
    const uint32_t bl = AddVertex(m, c - 0.5f * r - 0.5f * f.up, f.n, {0, 0});
    const uint32_t tl = AddVertex(m, c - 0.5f * r + 0.5f * f.up, f.n, {0, 1});
    const uint32_t br = AddVertex(m, c + 0.5f * r - 0.5f * f.up, f.n, {1, 0});
    const uint32_t tr = AddVertex(m, c + 0.5f * r + 0.5f * f.up, f.n, {1, 1});
    AddQuad(m, bl, tl, br, tr);
  }
  return m;
}

MeshData MakeSphere(int segments) {
  segments = std::max(3, segments);
  const int bands = std::max(2, segments / 2);
  MeshData m;
  AddRings(m, segments, bands, [&](int j, Vec3 d, Vec3& p, Vec3& n, float& v) {
    const float lat = kPi * static_cast<float>(j) / static_cast<float>(bands);  // 0 bottom
    const float ring = std::sin(lat), y = -std::cos(lat);
    n = Vec3(ring * d.x, y, ring * d.z);
    if (j == 0 || j == bands) n = Vec3(0, y, 0);
    p = 0.5f * n;
    v = static_cast<float>(j) / static_cast<float>(bands);
  });
  return m;
}

MeshData MakeCylinder(int segments) {
  segments = std::max(3, segments);
  MeshData m;
  AddRings(m, segments, 1, [&](int j, Vec3 d, Vec3& p, Vec3& n, float& v) {
    n = d;
    p = Vec3(0.5f * d.x, j == 0 ? -1.f : 1.f, 0.5f * d.z);
    v = static_cast<float>(j);
  });
  AddDisc(m, segments, 1.f, true);
  AddDisc(m, segments, -1.f, false);
  return m;
}

MeshData MakeCapsule(int segments) {
  segments = std::max(3, segments);
  const int half = std::max(1, segments / 4);  // bands per hemisphere
  const int rings = 2 * half + 1;              // the extra band is the straight middle
  MeshData m;
  AddRings(m, segments, rings, [&](int j, Vec3 d, Vec3& p, Vec3& n, float& v) {
    // Rings 0..half cover the bottom cap, half+1..rings the top cap.
    const bool top = j > half;
    const int k = top ? j - 1 : j;  // 0..2*half over a whole sphere
    const float lat = kPi * static_cast<float>(k) / static_cast<float>(2 * half);
    const float ring = std::sin(lat), y = -std::cos(lat);
    n = Vec3(ring * d.x, y, ring * d.z);
    if (k == 0 || k == 2 * half) n = Vec3(0, y, 0);
    p = 0.5f * n + Vec3(0, top ? 0.5f : -0.5f, 0);
    v = (p.y + 1.f) / 2.f;
  });
  return m;
}

MeshData MakePlane(int cells) {
  cells = std::max(1, cells);
  MeshData m;
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(cells);
      const float v = static_cast<float>(j) / static_cast<float>(cells);
      AddVertex(m, Vec3(10.f * u - 5.f, 0, 10.f * v - 5.f), Vec3(0, 1, 0), Vec2(u, v));
    }
  const auto at = [&](int i, int j) { return static_cast<uint32_t>(j * (cells + 1) + i); };
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) AddQuad(m, at(i, j), at(i, j + 1), at(i + 1, j), at(i + 1, j + 1));
  return m;
}

MeshData MakeQuad() {
  MeshData m;
  const Vec3 n(0, 0, -1);
  const uint32_t bl = AddVertex(m, {-0.5f, -0.5f, 0}, n, {0, 0});
  const uint32_t tl = AddVertex(m, {-0.5f, 0.5f, 0}, n, {0, 1});
  const uint32_t br = AddVertex(m, {0.5f, -0.5f, 0}, n, {1, 0});
  const uint32_t tr = AddVertex(m, {0.5f, 0.5f, 0}, n, {1, 1});
  AddQuad(m, bl, tl, br, tr);
  return m;
}

MeshData MakePrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube: return MakeCube();
    case PrimitiveType::Sphere: return MakeSphere();
    case PrimitiveType::Cylinder: return MakeCylinder();
    case PrimitiveType::Capsule: return MakeCapsule();
    case PrimitiveType::Plane: return MakePlane();
    case PrimitiveType::Quad: return MakeQuad();
  }
  return MakeCube();
}

std::shared_ptr<const MeshData> SharedPrimitive(PrimitiveType type) {
  static std::array<std::shared_ptr<const MeshData>, 6> cache;
  auto& slot = cache[static_cast<size_t>(type)];
  if (!slot) slot = std::make_shared<const MeshData>(MakePrimitive(type));
  return slot;
}

namespace {
constexpr std::array<std::string_view, 6> kPrimitiveNames = {"Cube", "Sphere", "Cylinder",
                                                             "Capsule", "Plane", "Quad"};
}

bool PrimitiveFromName(std::string_view name, PrimitiveType& out) {
  for (size_t i = 0; i < kPrimitiveNames.size(); ++i)
    if (kPrimitiveNames[i] == name) {
      out = static_cast<PrimitiveType>(i);
      return true;
    }
  return false;
}

std::string_view PrimitiveName(PrimitiveType type) { return kPrimitiveNames[static_cast<size_t>(type)]; }

}  // namespace eng
