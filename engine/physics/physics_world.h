// The physics service of a world: the colliders in a broadphase tree, the trigger contacts of
// each frame, ray casts and overlap queries (platform/physics.h tells the rules the game sees).
//
// A frame's physics stage:
//   1. every collider whose transform version or fields changed since the last look gets its
//      world shape again; its leaf in the tree moves only when it leaves its fat box;
//   2. leaves that moved look for new candidate pairs (a trigger and anything of another body
//      whose fat boxes overlap);
//   3. every candidate pair is kept while the fat boxes overlap, and tested exactly when either
//      side changed; contacts that start or end become messages;
//   4. messages go out: exits first, then enters, in a fixed order (by collider registration),
//      so the same inputs give the same game.
// A static scene costs one version check per collider per frame; one moving tool costs one
// tree query and the exact tests of the few pairs around it.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/physics/aabb_tree.h"
#include "engine/physics/geometry.h"
#include "engine/world.h"
#include "platform/physics.h"

namespace eng {

class PhysicsWorld : public WorldModule {
 public:
  PhysicsWorld() = default;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void RunStage(FrameStage stage) override;
  void OnComponentDestroyed(Component& c) override;

  // Called by colliders when they become active / inactive.
  void Add(Collider& c);
  void Remove(Collider& c);

  bool Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers,
               RaycastHit& hit);
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                     QueryTriggers triggers);
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask,
                                       QueryTriggers triggers);

  // Runs the physics stage now (tests and benchmarks drive it directly).
  void Step();
  // Brings every collider's world shape up to date (queries do this themselves).
  void Sync();

  size_t colliderCount() const { return static_cast<size_t>(tree_.leafCount()); }
  size_t candidatePairs() const { return pairs_.size(); }
  size_t touchingPairs() const;

 private:
  struct ShapeKey {
    float f[8] = {};
    const void* mesh = nullptr;
    uint64_t meshVersion = 0;
    bool trigger = false;
    bool operator==(const ShapeKey&) const = default;
  };
  struct Entry {
    Collider* collider = nullptr;  // null: destroyed (kept until the next step drops its pairs)
    bool used = false;             // false: a free slot
    bool leaving = false;          // switched off: its contacts end at the next step
    bool trigger = false;          // as last read
    int proxy = phys::AabbTree::kNull;
    uint64_t changedAt = 0;
    uint64_t movedAt = 0;
    std::vector<int> touching;  // entries it is in contact with
  };
  // What the per-frame change check reads, packed apart from the rest so that a scene of
  // thousands of still colliders is one quick walk (same index as entries_; c is null for a
  // slot that takes no part).
  struct Watch {
    Collider* c = nullptr;
    const Transform* t = nullptr;
    uint64_t version = 0;
    ColliderShape kind = ColliderShape::Box;
    bool fresh = true;
    ShapeKey key;
  };
  struct Pair {
    int a, b;
    bool touching = false;
    bool fresh = true;
  };
  struct Message {
    bool enter;
    uint64_t key;
    Ref<Collider> a, b;
  };

  static ShapeKey KeyOf(ColliderShape kind, const Collider& c);
  static uint64_t PairKey(int a, int b) {
    const uint32_t lo = static_cast<uint32_t>(a < b ? a : b), hi = static_cast<uint32_t>(a < b ? b : a);
    return (static_cast<uint64_t>(lo) << 32) | hi;
  }
  static bool SameBody(const Collider& a, const Collider& b);
  void Refresh(int index);
  void FindNewPairs();
  void UpdatePairs(std::vector<Message>& out);
  void Link(int a, int b);
  void Unlink(int a, int b);
  void FreeEntry(int index);
  void Dispatch(std::vector<Message>& messages);
  bool Usable(const Entry& e, int layerMask, QueryTriggers triggers) const;

  std::vector<Entry> entries_;
  std::vector<Watch> watch_;
  std::vector<phys::WorldShape> shapes_;  // same index as entries_
  std::vector<int> freeSlots_;
  std::vector<int> leaving_;
  std::vector<int> moved_;
  std::vector<int> released_;  // slots to free at the next step
  phys::AabbTree tree_;
  std::unordered_map<uint64_t, Pair> pairs_;
  std::vector<Message> messages_;  // the step's messages (kept to reuse its storage)
  uint64_t step_ = 1;
};

// Registers the collider and body components ("BoxCollider", "SphereCollider",
// "CapsuleCollider", "MeshCollider", "Rigidbody") with their fields.
void RegisterPhysicsComponents();

// The UI tells the collider pointer events which screen points it keeps for itself: a press
// there never reaches a collider. Acts on the current world.
void SetPointerBlocker(std::function<bool(Vec2)> blocksPointer);

}  // namespace eng
