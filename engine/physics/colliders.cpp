// Collider components, layers, and their registration for scene files.
#include <array>
#include <string>

#include "engine/physics/geometry.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/triangle_tree.h"
#include "platform/registry.h"
#include "platform/render.h"

namespace eng {

// ---- hits

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

// ---- colliders

namespace {
// Null when the component has no object, the object no world, or the world no physics module;
// OnEnable and OnDisable then do nothing.
PhysicsWorld* PhysicsOf(const Component& c) {
  World* w = c.gameObject() ? c.gameObject()->world() : nullptr;
  return w ? w->GetModule<PhysicsWorld>() : nullptr;
}
}  // namespace

void Collider::OnEnable() {
  if (PhysicsWorld* p = PhysicsOf(*this)) p->Add(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* p = PhysicsOf(*this)) p->Remove(*this);
}

// Worked out afresh from the current shape on each call, so this is the exact box, not the
// enlarged one a tree leaf may hold.
Bounds Collider::bounds() const {
  const phys::WorldShape s = phys::ShapeOf(*this);
  return {s.bounds.min, s.bounds.max};
}

// Looked up on every call and never cached, so moving the object under another parent needs no
// bookkeeping here.
Rigidbody* Collider::attachedRigidbody() const {
  return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

// Tests this one shape directly, without a tree. The direction is normalised first, so distances
// are in world units: direction (0, 0, 2) with maxDistance 5 reaches 5 units, not 10. `hit` is
// written only on success.
bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  const float len = glm::length(ray.direction);
  // Written as negated comparisons so that NaN is refused too; a zero length would otherwise be
  // divided by below.
  if (!(len > 0) || !(maxDistance >= 0)) return false;
  phys::ShapeHit h;
  if (!phys::RayShape(phys::ShapeOf(*this), ray.origin, ray.direction / len, maxDistance, h)) return false;
  hit = {const_cast<Collider*>(this), h.point, h.normal, h.distance, h.uv, h.triangle};
  return true;
}

// The version goes up even when the same mesh is set again. The tree is left alone here;
// triangleTree() notices the new pointer when next asked.
void MeshCollider::SetMesh(std::shared_ptr<const MeshData> mesh) {
  mesh_ = std::move(mesh);
  ++meshVersion_;
}

// Copies the data, so later edits to the caller's mesh do not reach the collider.
void MeshCollider::SetMesh(const MeshData& mesh) { SetMesh(std::make_shared<const MeshData>(mesh)); }

void MeshCollider::SetTriangles(std::vector<Vec3> positions, std::vector<uint32_t> indices,
                                std::vector<Vec2> uvs) {
  auto m = std::make_shared<MeshData>();
  m->positions = std::move(positions);
  m->indices = std::move(indices);
  m->uvs = std::move(uvs);
  SetMesh(std::shared_ptr<const MeshData>(std::move(m)));
}

// A mesh set on the collider wins over the renderer's; setting a null one brings the renderer's
// back.
std::shared_ptr<const MeshData> MeshCollider::sharedMesh() const {
  if (mesh_) return mesh_;
  if (const GameObject* g = gameObject())
    if (const Renderer* r = g->GetComponent<Renderer>()) return r->mesh();
  return nullptr;
}

// Builds the tree on first need and keeps it while sharedMesh() returns the same pointer. Contents
// are not compared, so a changed shape must come as a new MeshData. The collider keeps ownership
// of the result, and a later call that finds another mesh replaces it.
const detail::TriangleTree* MeshCollider::triangleTree() const {
  std::shared_ptr<const MeshData> mesh = sharedMesh();
  if (!mesh) {
    tree_ = nullptr;
    treeMesh_ = nullptr;
    return nullptr;
  }
  // Holding the mesh the tree was built for keeps its address from being reused by another.
  if (mesh != treeMesh_ || !tree_) {
    tree_ = detail::TriangleTree::Build(*mesh);
    // Moved only after Build has read through `mesh`.
    treeMesh_ = std::move(mesh);
  }
  return tree_.get();
}

// ---- layers

namespace {
// Built on first use, so it is ready even for callers running during static initialisation. Slots
// without a name, such as 3, hold empty strings.
std::array<std::string, 32>& LayerNames() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Without this an empty name would match the first unnamed slot.
  if (name.empty()) return -1;
  const auto& names = LayerNames();
  for (int i = 0; i < 32; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

// The view points into the name table, so renaming that layer can invalidate it.
std::string_view LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return LayerNames()[static_cast<size_t>(layer)];
}

// Out of range layers are ignored. Names are not kept unique: NameToLayer returns the lowest layer
// that matches.
void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) LayerNames()[static_cast<size_t>(layer)] = std::move(name);
}

// An unknown name reaches Bit as -1, so Bit has to accept that value.
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view n : names) mask |= Bit(NameToLayer(n));
  return mask;
}

// ---- registration

// A shape field reads from content as its value does, and is set as a whole.
template <class T>
struct FieldCodec<ColliderField<T>> {
  static const char* Name() { return FieldCodec<T>::Name(); }
  static void Decode(const Json& j, ColliderField<T>& out, LoadContext& ctx) {
    // Starts from the current value, so whatever the decoder leaves alone is kept, and the field
    // is assigned just once.
    T v = out;
    FieldCodec<T>::Decode(j, v, ctx);
    out = v;
  }
};

void RegisterPhysicsComponents() {
  Registry& r = Registry::Get();
  // BoxCollider is registered first and stands for the whole set, making a second call harmless.
  if (r.Find("BoxCollider")) return;
  r.Add<BoxCollider>("BoxCollider");
  r.Builder<BoxCollider>()
      .Field("isTrigger", &BoxCollider::isTrigger)
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size);
  r.Add<SphereCollider>("SphereCollider");
  r.Builder<SphereCollider>()
      .Field("isTrigger", &SphereCollider::isTrigger)
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius);
  r.Add<CapsuleCollider>("CapsuleCollider");
  r.Builder<CapsuleCollider>()
      .Field("isTrigger", &CapsuleCollider::isTrigger)
      .Field("center", &CapsuleCollider::center)
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .CustomField("direction", "0, 1 or 2 (or \"X\", \"Y\", \"Z\")",
                   [](CapsuleCollider& c, const Json& j, LoadContext& ctx) {
                     static const char* kExpected = "0, 1 or 2 (or \"X\", \"Y\", \"Z\")";
                     // Only whole numbers pass: 1 is accepted, while 1.0 falls through to the
                     // failure at the end.
                     if (j.is_number_integer()) {
                       const int v = j.get<int>();
                       if (v < 0 || v > 2) ctx.Fail(kExpected);
                       c.direction = v;
                     } else if (j.is_string()) {
                       const std::string s = j.get<std::string>();
                       // Capitals only; "x" is refused.
                       if (s == "X") c.direction = 0;
                       else if (s == "Y") c.direction = 1;
                       else if (s == "Z") c.direction = 2;
                       else ctx.Fail(kExpected);
                     } else {
                       ctx.Fail(kExpected);
                     }
                   });
  r.Add<MeshCollider>("MeshCollider");
  // "mesh" may be left out, in which case sharedMesh() uses the renderer's.
  r.Builder<MeshCollider>()
      .Field("isTrigger", &MeshCollider::isTrigger)
      .CustomField("mesh", "a primitive mesh name (\"Cube\", \"Sphere\", \"Cylinder\", \"Capsule\", \"Plane\", \"Quad\")",
                   [](MeshCollider& c, const Json& j, LoadContext& ctx) {
                     PrimitiveType t;
                     if (!j.is_string() || !PrimitiveFromName(j.get<std::string>(), t))
                       ctx.Fail("a primitive mesh name (\"Cube\", \"Sphere\", \"Cylinder\", \"Capsule\", \"Plane\", \"Quad\")");
                     // Relies on Fail not returning, as `t` has no value when the JSON is not a
                     // string.
                     c.SetMesh(SharedPrimitive(t));
                   });
  r.Add<Rigidbody>("Rigidbody");
  r.Builder<Rigidbody>()
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("useGravity", &Rigidbody::useGravity);
}

}  // namespace eng
