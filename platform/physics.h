// Physics as the game sees it: colliders (box, sphere, capsule, mesh), trigger contacts, layers,
// ray casts and overlap queries. There are no dynamics: objects move only when code moves them.
//
// Sections: 1. layers and masks  2. rays and hits  3. colliders  4. queries
//
// Trigger contacts
//  - A pair touches when a trigger collider and any other collider (trigger or not) overlap,
//    both enabled on objects active in the hierarchy. Two colliders of one body never touch:
//    a body is the nearest object up the tree carrying a Rigidbody, else the collider's object.
//  - Contacts are worked out at the physics stage of each frame from the positions the previous
//    frame left. When a pair starts touching, every active and enabled component of the
//    trigger's object gets OnTriggerEnter(other collider) and every one of the other object's
//    gets OnTriggerEnter(trigger collider) (two triggers hear each other once each). Enter is
//    sent once per overlap; OnTriggerExit follows the same way when the pair separates.
//  - A pair also ends when one side stops taking part. A collider disabled or an object
//    deactivated: the exit is sent at the next physics stage, to whichever components are still
//    active and enabled then (so the side that went away usually hears nothing). A collider
//    destroyed: the other side hears the exit at once, while the destroyed collider is still
//    readable; contacts are never left dangling. Enabled again while still overlapping, the
//    pair enters again.
//  - Components switched off (disabled) hear no contacts.
//
// Ray casts
//  - A ray hits the closest collider in its layer mask (the object's layer) within the maximum
//    distance; triggers are hit unless QueryTriggers::Ignore is asked.
//  - A ray that starts inside a box, sphere or capsule does not hit that collider (a tool's
//    own volume never blocks the ray from its tip). Mesh colliders are hit from either side;
//    the normal returned always faces back along the ray.
//  - The texture coordinate is the mesh's interpolated uv for a mesh collider; for the
//    primitives it is where the hit lands on the matching primitive mesh's texture
//    (platform/mesh.h), with the collider's size taken as the mesh's.
//  - Queries see positions as they are at the moment of the call.
#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/mesh.h"
#include "platform/object.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;

// ---------------------------------------------------------------------------------------------
// 1. Layers 0..31 (GameObject::layer) and masks of them. Layers with a fixed meaning in the
// game's content are numbered in the content; the engine names only its own.

struct LayerMask {
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;  // never hit by default rays nor by pointer events
  static constexpr int kUI = 5;
  static constexpr int kEverything = -1;
  static constexpr int kNothing = 0;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);

  static constexpr int Bit(int layer) {
    return (layer >= 0 && layer < 32) ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
  }
  static constexpr bool Contains(int mask, int layer) { return (mask & Bit(layer)) != 0; }

  // Layer names: "Default", "TransparentFX", "Ignore Raycast", "Water", "UI", plus any a
  // program names with SetLayerName. NameToLayer returns -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  static std::string_view LayerToName(int layer);
  static void SetLayerName(int layer, std::string name);
  // The mask of the named layers (unknown names add nothing).
  static int GetMask(std::initializer_list<std::string_view> names);
};

// ---------------------------------------------------------------------------------------------
// 2. Rays and hits

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};  // unit length when made by the camera
  Ray() = default;
  Ray(Vec3 o, Vec3 d) : origin(o), direction(d) {}
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
  Vec2 textureCoord{0};
  int triangleIndex = -1;  // mesh colliders only

  GameObject* gameObject() const;
  Transform* transform() const;
};

enum class QueryTriggers { Collide, Ignore };

// World-space box around a collider.
struct Bounds {
  Vec3 min{0}, max{0};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  bool Contains(Vec3 p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
           min.z <= o.max.z && max.z >= o.min.z;
  }
};

// ---------------------------------------------------------------------------------------------
// 3. Colliders. Shapes are given in the object's local space and follow its position, rotation
// and scale: a box scales per axis, a sphere's radius by the largest axis scale, a capsule's
// radius by the largest of the two axes across it and its height by the axis along it.

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

namespace detail {
// Counts every write to a collider's shape fields anywhere; the physics service looks at the
// colliders' fields again only when it has moved (still colliders cost nothing per frame).
inline std::atomic<uint64_t> colliderFieldWrites{0};
}  // namespace detail

// A collider's shape field: reads as its value, and is set as a whole (`size = Vec3(...)`, not
// `size.x = ...`), so that the physics service hears of every change.
template <class T>
class ColliderField {
 public:
  constexpr ColliderField(const T& v = T{}) : v_(v) {}  // NOLINT: reads and writes as a T
  ColliderField(const ColliderField&) = delete;
  ColliderField& operator=(const ColliderField& o) { return *this = o.v_; }
  ColliderField& operator=(const T& v) {
    v_ = v;
    detail::colliderFieldWrites.fetch_add(1, std::memory_order_relaxed);
    return *this;
  }
  operator const T&() const { return v_; }  // NOLINT
  const T& get() const { return v_; }
  friend bool operator==(const ColliderField& a, const T& b) { return a.v_ == b; }

 private:
  T v_;
};

class Collider : public Component {
 public:
  ColliderField<bool> isTrigger = false;

  virtual ColliderShape shape() const = 0;
  // World box around the collider as it is now.
  Bounds bounds() const;
  // The Rigidbody this collider belongs to (the nearest up the tree), or null.
  Rigidbody* attachedRigidbody() const;
  // A ray against this collider alone (enabled or not).
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity) const;

 protected:
  Collider() {
    SetReceivesFrameCalls(false);
    SetHearsNoContacts();
  }
  void OnEnable() override;
  void OnDisable() override;
  // A collider's own object hears its contacts through its other components.
  void OnTriggerEnter(Collider& /*other*/) final {}
  void OnTriggerExit(Collider& /*other*/) final {}

 private:
  friend class PhysicsWorld;
  int physicsSlot_ = -1;
};

class BoxCollider : public Collider {
 public:
  ColliderField<Vec3> center = Vec3(0);
  ColliderField<Vec3> size = Vec3(1);
  ColliderShape shape() const override { return ColliderShape::Box; }
};

class SphereCollider : public Collider {
 public:
  ColliderField<Vec3> center = Vec3(0);
  ColliderField<float> radius = 0.5f;
  ColliderShape shape() const override { return ColliderShape::Sphere; }
};

class CapsuleCollider : public Collider {
 public:
  ColliderField<Vec3> center = Vec3(0);
  ColliderField<float> radius = 0.5f;
  ColliderField<float> height = 2.f;  // end to end, caps included
  ColliderField<int> direction = 1;   // the axis along its height: 0 = X, 1 = Y, 2 = Z
  ColliderShape shape() const override { return ColliderShape::Capsule; }
};

namespace detail {
struct TriangleTree;  // the engine's search tree over a mesh's triangles
}

// Triangles in local space, with optional uvs for texture coordinates (the painted surfaces).
// Without a mesh of its own it takes the mesh a renderer on the same object draws (the face,
// the paintable hair), and follows it when the renderer's mesh is replaced.
class MeshCollider : public Collider {
 public:
  ColliderShape shape() const override { return ColliderShape::Mesh; }

  // Shares the mesh (generated meshes, primitives from SharedPrimitive); null clears it.
  void SetMesh(std::shared_ptr<const MeshData> mesh);
  // Copies a mesh.
  void SetMesh(const MeshData& mesh);
  void SetTriangles(std::vector<Vec3> positions, std::vector<uint32_t> indices,
                    std::vector<Vec2> uvs = {});
  // The mesh collided with: its own, else its renderer's; null when there is neither.
  std::shared_ptr<const MeshData> sharedMesh() const;
  // Bumped whenever its own mesh is replaced.
  uint64_t meshVersion() const { return meshVersion_; }
  // The engine's search tree over the triangles, built on first use (null without a mesh).
  const detail::TriangleTree* triangleTree() const;

 private:
  std::shared_ptr<const MeshData> mesh_;
  uint64_t meshVersion_ = 0;
  mutable std::shared_ptr<const detail::TriangleTree> tree_;
  mutable std::shared_ptr<const MeshData> treeMesh_;  // the mesh the tree was built for
};

// Marks a body: its colliders and those of its children move as one piece and never touch each
// other. No forces, no gravity: a kinematic body.
class Rigidbody : public Component {
 public:
  bool isKinematic = true;
  bool useGravity = false;  // kept for content; nothing falls
  Rigidbody() {
    SetReceivesFrameCalls(false);
    SetHearsNoContacts();
  }

 protected:
  void OnTriggerEnter(Collider& /*other*/) final {}
  void OnTriggerExit(Collider& /*other*/) final {}
};

// ---------------------------------------------------------------------------------------------
// 4. Queries on the current world.

struct Physics {
  // The closest hit along the ray within maxDistance among colliders whose object's layer is in
  // layerMask. False (and `hit` untouched) when nothing is hit.
  static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                      RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Collide);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = LayerMask::kDefaultRaycastLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);
  // Every hit along the ray, closest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            int layerMask = LayerMask::kDefaultRaycastLayers,
                                            QueryTriggers triggers = QueryTriggers::Collide);
  // Enabled colliders on active objects that overlap the sphere.
  static std::vector<Collider*> OverlapSphere(Vec3 center, float radius,
                                              int layerMask = LayerMask::kEverything,
                                              QueryTriggers triggers = QueryTriggers::Collide);
};

}  // namespace eng
