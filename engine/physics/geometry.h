// Shapes in world space and the exact tests on them: overlap of two shapes, a ray against a
// shape, and the texture coordinate of a point on a primitive.
//
// Sections: 1. boxes  2. world shapes  3. overlap  4. rays  5. uvs of primitives
#pragma once

#include <cstdint>

#include "platform/math.h"
#include "platform/mesh.h"
#include "platform/physics.h"

namespace eng::phys {

// ---------------------------------------------------------------------------------------------
// 1. Axis-aligned boxes

struct Aabb {
  Vec3 min{0}, max{0};
  static Aabb Around(Vec3 c, Vec3 half) { return {c - half, c + half}; }
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
  bool Contains(const Aabb& o) const {
    return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && max.x >= o.max.x &&
           max.y >= o.max.y && max.z >= o.max.z;
  }
  Aabb Union(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
  Aabb Grown(float m) const { return {min - Vec3(m), max + Vec3(m)}; }
  float Area() const {
    const Vec3 d = max - min;
    return 2.f * (d.x * d.y + d.y * d.z + d.z * d.x);
  }
  // The box around this one after a transform.
  Aabb Transformed(const Mat4& m) const;
};

// Slab test: the entry distance of the ray into the box, if it enters within [0, maxT].
bool RayHitsAabb(const Aabb& box, Vec3 origin, Vec3 invDir, float maxT, float& tEnter);

// ---------------------------------------------------------------------------------------------
// 2. A collider's shape placed in the world.

struct Triangle {
  Vec3 p[3];
};

// What the exact tests read comes first, so a sphere or a capsule is one cache line away.
struct WorldShape {
  ColliderShape kind = ColliderShape::Sphere;
  Aabb bounds;  // tight world box
  Vec3 center{0};     // box, sphere, capsule: the middle
  float radius = 0;   // sphere, capsule
  Vec3 a{0}, b{0};    // capsule: ends of the core segment
  Vec3 half{0};       // box: half extents along its own axes
  glm::mat3 basis{1.0f};  // box: its axes as columns (the rotation as a matrix)
  Quat rotation{1, 0, 0, 0};
  float halfHeight = 0;  // capsule: half the end-to-end length
  int axis = 1;          // capsule: its local axis (0 X, 1 Y, 2 Z)
  // Mesh: local <-> world matrices and the triangles (owned by the collider).
  Mat4 toWorld{1.0f}, toLocal{1.0f};
  const MeshData* mesh = nullptr;
  const detail::TriangleTree* tree = nullptr;
};

// Builds the world shape of a collider from its fields and its object's transform.
WorldShape ShapeOf(const Collider& c);

// ---------------------------------------------------------------------------------------------
// 3. Overlap. Mesh colliders are surfaces: something wholly inside a closed mesh does not
// touch it. Two meshes never touch each other.

bool Overlap(const WorldShape& s, const WorldShape& t);
bool OverlapTriangle(const WorldShape& s, const Triangle& tri);

// How far one of two shapes can be moved (without turning) before Overlap's answer for them
// can change: when they are apart, at most their distance; when they touch, at most how deep
// they are in each other. A safe low figure (0 when there is no cheap one), less a margin for
// rounding, so that a move shorter than it leaves Overlap's answer as it was.
float Clearance(const WorldShape& s, const WorldShape& t, bool touching);

// What a test against a box reads of a sphere (a point) or a capsule (a segment): kept in a
// flat array beside the still tree. `kind` 0 a sphere, 1 a capsule, 2 anything else.
struct Core {
  Vec3 a{0};
  float radius = 0;
  Vec3 b{0};
  int kind = 2;
};
Core CoreOf(const WorldShape& s);

// Overlap of a box and a sphere or a capsule, settled where it is plain: +1 touching, -1 apart,
// 0 too close to call or not plain (then Overlap and Clearance decide). When settled, gives
// Clearance's figure for it too; the answer is Overlap's wherever it settles. When touching,
// `along` is how far the box may also move along each of its own axes at once (each move
// shorter than its axis's figure) with the answer unchanged: wide along a thin tool's length.
int AgainstBox(const WorldShape& box, const Core& c, float& clearance, Vec3& along);
// The answer alone, the same.
int AgainstBox(const WorldShape& box, const Core& c);

// ---------------------------------------------------------------------------------------------
// 4. Rays. `dir` must be unit length. A ray starting inside a box, sphere or capsule misses it.

struct ShapeHit {
  float distance = 0;
  Vec3 point{0}, normal{0};
  Vec2 uv{0};
  int triangle = -1;
};

bool RayShape(const WorldShape& s, Vec3 origin, Vec3 dir, float maxT, ShapeHit& hit);

// ---------------------------------------------------------------------------------------------
// 5. The uv a primitive mesh has at a direction from its centre (Sphere, Capsule sides) or on a
// cube face; used for texture coordinates of hits on primitive colliders.
Vec2 SphereUv(Vec3 localDir);
Vec2 CubeUv(Vec3 localPointInUnitCube, Vec3 localNormal);

}  // namespace eng::phys
