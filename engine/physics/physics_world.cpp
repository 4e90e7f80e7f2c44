// Sections: 1. colliders coming and going  2. keeping shapes up to date  3. pairs and contacts
//           4. messages  5. queries  6. the Physics facade
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/physics/component_messages.h"
#include "engine/physics/message_ranks.h"
#include "engine/physics/triangle_tree.h"

namespace eng {
namespace {
// How much larger than its collider a moving leaf's box is: a hair that trembles stays in place.
float MarginFor(const phys::Aabb& box) {
  const Vec3 d = box.max - box.min;
  return 0.1f * std::max(d.x, std::max(d.y, d.z)) + 1e-4f;
}
// A moving trigger's answer for a still thing that must be tested again whatever happens.
constexpr double kNever = -1e300;
// How much room a moving box gets around itself when it looks up the still things it may
// reach, as a share of its longest side: wider means fewer look-ups but more to test each step.
// The room also reaches ahead of it by this many of its last steps.
constexpr float kReach = 0.06f;
constexpr float kStepsAhead = 3.f;
// A still item's "answer holds until" figure that holds for no travel at all.
constexpr float kRetest = -1e30f;

// Every item's figures to be found again (a whole column of the still tree's items, four at a
// time: this comes up every so often for tens of thousands of figures).
void RetestAll(std::vector<float>& until) {
  float* p = until.data();
  const size_t n = until.size();
  size_t i = 0;
#if defined(__SSE2__)
  const __m128 retest = _mm_set1_ps(kRetest);
  for (; i + 4 <= n; i += 4) _mm_storeu_ps(p + i, retest);
#endif
  for (; i < n; ++i) p[i] = kRetest;
}

// How many of the first `count` keys (a multiple of four) are below `key`.
size_t CountBelow(const int32_t* keys, size_t count, int32_t key) {
#if defined(__SSE2__)
  const __m128i x = _mm_set1_epi32(key);
  __m128i below = _mm_setzero_si128();
  for (size_t j = 0; j < count; j += 4)
    below = _mm_sub_epi32(below, _mm_cmplt_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(keys + j)), x));
  below = _mm_add_epi32(below, _mm_shuffle_epi32(below, _MM_SHUFFLE(1, 0, 3, 2)));
  below = _mm_add_epi32(below, _mm_shuffle_epi32(below, _MM_SHUFFLE(2, 3, 0, 1)));
  return static_cast<size_t>(_mm_cvtsi128_si32(below));
#else
  size_t below = 0;
  for (size_t j = 0; j < count; ++j) below += keys[j] < key ? 1 : 0;
  return below;
#endif
}
}  // namespace

PhysicsWorld::~PhysicsWorld() {
  // Objects still alive (a module dropped before its world) stop reporting to this one.
  for (Mover& m : movers_)
    if (m.t) {
      m.t->physicsWatch_ = nullptr;
      m.t->physicsMover_ = -1;
    }
}

// ---------------------------------------------------------------------------------------------
// 1. Colliders coming and going

void PhysicsWorld::Queue(int index) {
  Entry& e = entries_[static_cast<size_t>(index)];
  if (e.queued) return;
  e.queued = true;
  queued_.push_back(index);
}

void PhysicsWorld::TransformMoved(int mover) {
  for (int slot : movers_[static_cast<size_t>(mover)].slots) Queue(slot);
}

// Ties the slot to its transform's record, so that the transform's moves reach it.
void PhysicsWorld::Follow(int index, Transform* t) {
  int m;
  if (t->physicsWatch_ == this) {
    m = t->physicsMover_;
  } else {
    if (!freeMovers_.empty()) {
      m = freeMovers_.back();
      freeMovers_.pop_back();
    } else {
      m = static_cast<int>(movers_.size());
      movers_.emplace_back();
    }
    movers_[static_cast<size_t>(m)].t = t;
    t->physicsWatch_ = this;
    t->physicsMover_ = m;
  }
  movers_[static_cast<size_t>(m)].slots.push_back(index);
  Entry& e = entries_[static_cast<size_t>(index)];
  e.mover = m;
  e.transform = t;
  e.parent = t->parent();
}

void PhysicsWorld::Unfollow(int index) {
  Entry& e = entries_[static_cast<size_t>(index)];
  if (e.mover < 0) return;
  Mover& m = movers_[static_cast<size_t>(e.mover)];
  std::erase(m.slots, index);
  if (m.slots.empty()) {
    m.t->physicsWatch_ = nullptr;
    m.t->physicsMover_ = -1;
    m.t = nullptr;
    freeMovers_.push_back(e.mover);
  }
  e.mover = -1;
  e.transform = e.parent = nullptr;
}

void PhysicsWorld::Add(Collider& c) {
  if (c.physicsSlot_ >= 0) {
    // Switched off and on again before the next step: nothing ended.
    const size_t slot = static_cast<size_t>(c.physicsSlot_);
    entries_[slot].leaving = false;
    nearDirty_ = true;
    watch_[slot].c = &c;
    watch_[slot].fresh = true;  // look again at the next sync
    forms_[slot].known = false;
    Queue(c.physicsSlot_);
    return;
  }
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(entries_.size());
    entries_.emplace_back();
    watch_.emplace_back();
    shapes_.emplace_back();
    forms_.emplace_back();
  }
  Entry& e = entries_[static_cast<size_t>(slot)];
  e = Entry{};
  e.used = true;
  e.collider = &c;
  watch_[static_cast<size_t>(slot)] = Watch{&c, c.shape(), true, {}};
  forms_[static_cast<size_t>(slot)].known = false;
  c.physicsSlot_ = slot;
  Follow(slot, c.transform());
  if (c.shape() == ColliderShape::Mesh) borrowers_.push_back(slot);
  Queue(slot);
}

void PhysicsWorld::Remove(Collider& c) {
  if (c.physicsSlot_ < 0) return;
  const size_t slot = static_cast<size_t>(c.physicsSlot_);
  entries_[slot].leaving = true;
  watch_[slot].c = nullptr;
  leaving_.push_back(c.physicsSlot_);
  nearDirty_ = true;
}

void PhysicsWorld::OnComponentDestroyed(Component& comp) {
  auto* c = dynamic_cast<Collider*>(&comp);
  if (!c) return;
  EndContactsOf(*c);
  // Messages still to go out that name it are dropped (it is freed once this returns).
  if (dispatching_ > 0) gone_.push_back(c);
}

void PhysicsWorld::EndContactsOf(Collider& c) {
  if (c.physicsSlot_ < 0) return;
  const int slot = c.physicsSlot_;
  if (static_cast<size_t>(slot) >= entries_.size() || entries_[static_cast<size_t>(slot)].collider != &c) return;
  nearDirty_ = true;
  // The other side of each contact hears the exit now, while this collider can still be read.
  std::vector<Message> exits;
  std::vector<int> touching;
  for (const Link& k : entries_[static_cast<size_t>(slot)].touching) touching.push_back(k.other);
  for (int other : touching) {
    ErasePair(FindPair(slot, other));
    exits.emplace_back(false, PairKey(slot, other), -1, &c, entries_[static_cast<size_t>(other)].collider);
  }
  // And those a moving box keeps in its bits alone: this one's as a still thing in a box's bits
  // (a look at one bit of each such box), or every one of its own as such a box.
  const Entry& self = entries_[static_cast<size_t>(slot)];
  auto end = [&](Sweep& sw, int item, int other) {
    sw.touching[static_cast<size_t>(item) >> 6] &= ~(uint64_t{1} << (item & 63));
    exits.emplace_back(false, PairKey(slot, other), -1, &c, entries_[static_cast<size_t>(other)].collider);
  };
  if (!self.moving && self.proxy != phys::AabbTree::kNull) {
    for (const int box : nearing_) {
      Sweep& sw = sweeps_[static_cast<size_t>(entries_[static_cast<size_t>(box)].nearingAt)];
      if (sw.inBits && SweptContact(sw, box, self.proxy)) end(sw, self.proxy, box);
    }
  }
  if (self.nearing) {
    // (The walk reads a word of bits before telling its contacts: a bit cleared on the way is
    // one already told.)
    Sweep& sw = sweeps_[static_cast<size_t>(self.nearingAt)];
    ForEachSweptContact(slot, [&](int item, int still) { end(sw, item, still); });
  }
  Entry& e = entries_[static_cast<size_t>(slot)];
  e.collider = nullptr;
  watch_[static_cast<size_t>(slot)].c = nullptr;
  DropProxy(e);
  Unfollow(slot);  // its transform goes with it
  c.physicsSlot_ = -1;
  released_.push_back(slot);  // its remaining (non-touching) pairs go at the next step
  Dispatch(exits);
}

void PhysicsWorld::DropProxy(Entry& e) {
  if (e.nearing) StopNear(static_cast<int>(&e - entries_.data()), false);
  if (e.proxy == phys::AabbTree::kNull) return;
  if (e.moving) {
    moving_.Remove(e.proxy);
    const int last = movingSlots_.back();
    movingSlots_[static_cast<size_t>(e.movingAt)] = last;
    entries_[static_cast<size_t>(last)].movingAt = e.movingAt;
    movingSlots_.pop_back();
    e.movingAt = -1;
  } else {
    still_.Remove(e.proxy);
    stillCores_.Clear(e.proxy);
    nearDirty_ = true;
  }
  e.proxy = phys::AabbTree::kNull;
  e.moving = false;
}

void PhysicsWorld::InsertMoving(int index, const phys::Aabb& bounds, float margin) {
  Entry& e = entries_[static_cast<size_t>(index)];
  e.proxy = moving_.Insert(bounds, margin, index);
  e.moving = true;
  e.movingAt = static_cast<int>(movingSlots_.size());
  movingSlots_.push_back(index);
}

// Colliders that have not moved for a while leave the tree of moving things for the tree of
// still ones, rebuilt with them, once there are enough of them to be worth the rebuild.
void PhysicsWorld::SettleStillOnes() {
  constexpr uint64_t kStillFor = 8;
  constexpr size_t kWorthIt = 64;
  if (movingSlots_.size() < kWorthIt || step_ % kStillFor != 0) return;
  std::vector<int> settled;
  for (int i : movingSlots_) {
    const Entry& e = entries_[static_cast<size_t>(i)];
    if (e.collider && !e.leaving && step_ - e.movedAt >= kStillFor) settled.push_back(i);
  }
  if (settled.size() < kWorthIt || 2 * settled.size() < movingSlots_.size()) return;
  // The still things are numbered anew: every trigger's bits go back to its list.
  for (int i : nearing_) ToList(i);
  std::vector<phys::StaticTree::Item> items;
  for (const phys::StaticTree::Item& it : still_.items())
    if (it.user >= 0) items.push_back(it);
  for (int i : settled) {
    // A trigger that settles keeps its pairs with still things among the others.
    StopNear(i, true);
    DropProxy(entries_[static_cast<size_t>(i)]);
    items.push_back({shapes_[static_cast<size_t>(i)].bounds, i});
  }
  const std::vector<phys::StaticTree::Item> built = items;
  still_.Build(std::move(items), phys::CoreColumns::kGroup);
  for (size_t k = 0; k < built.size(); ++k) {
    Entry& e = entries_[static_cast<size_t>(built[k].user)];
    e.proxy = still_.PlaceOf(static_cast<int>(k));
    e.moving = false;
  }
  ++stillBuilt_;
  stillCores_.Assign(still_.items().size());
  for (size_t k = 0; k < stillCores_.size(); ++k) {
    const int user = still_.items()[k].user;
    if (user >= 0) stillCores_.Set(static_cast<int>(k), phys::CoreOf(shapes_[static_cast<size_t>(user)]), user);
  }
  // The settled ones' contacts with moving triggers go to those triggers' lists (the pairs
  // that do not touch go: the triggers' next look finds them again).
  for (int j : settled) {
    const std::vector<Link> links = entries_[static_cast<size_t>(j)].partners;
    for (const Link& k : links) {
      Entry& o = entries_[static_cast<size_t>(k.other)];
      if (!o.nearing) continue;
      ToNearList(k.other, j, k.pair);
    }
  }
  // Every still thing has a new place: the lists follow.
  for (int i : nearing_) {
    Entry& e = entries_[static_cast<size_t>(i)];
    size_t kept = 0;
    for (const Near& r : e.near) {
      const Entry& o = entries_[static_cast<size_t>(r.slot)];
      if (o.used && o.proxy != phys::AabbTree::kNull && !o.moving) {
        Near moved = r;
        moved.item = o.proxy;
        e.near[kept++] = moved;
      } else {
        Release(i, r);
      }
    }
    e.near.resize(kept);
    std::sort(e.near.begin(), e.near.end(), [](const Near& x, const Near& y) { return x.item < y.item; });
  }
}

void PhysicsWorld::FreeEntry(int index) {
  Entry& e = entries_[static_cast<size_t>(index)];
  if (!e.used) return;
  DropProxy(e);
  Unfollow(index);
  while (!e.partners.empty()) ErasePair(e.partners.back().pair);  // normally none are left
  if (e.collider && e.collider->physicsSlot_ == index) e.collider->physicsSlot_ = -1;
  if (watch_[static_cast<size_t>(index)].kind == ColliderShape::Mesh) std::erase(borrowers_, index);
  const bool queued = e.queued;
  e = Entry{};
  e.queued = queued;  // a stale place in the queue is skipped when it comes up
  watch_[static_cast<size_t>(index)] = Watch{};
  forms_[static_cast<size_t>(index)].known = false;
  freeSlots_.push_back(index);
}

// ---------------------------------------------------------------------------------------------
// 2. Keeping shapes up to date

PhysicsWorld::ShapeKey PhysicsWorld::KeyOf(ColliderShape kind, const Collider& c) {
  ShapeKey k;
  k.trigger = c.isTrigger;
  switch (kind) {
    case ColliderShape::Box: {
      const auto& b = static_cast<const BoxCollider&>(c);
      const Vec3 center = b.center, size = b.size;
      k.f[0] = center.x, k.f[1] = center.y, k.f[2] = center.z;
      k.f[3] = size.x, k.f[4] = size.y, k.f[5] = size.z;
      break;
    }
    case ColliderShape::Sphere: {
      const auto& s = static_cast<const SphereCollider&>(c);
      const Vec3 center = s.center;
      k.f[0] = center.x, k.f[1] = center.y, k.f[2] = center.z, k.f[3] = s.radius;
      break;
    }
    case ColliderShape::Capsule: {
      const auto& s = static_cast<const CapsuleCollider&>(c);
      const Vec3 center = s.center;
      k.f[0] = center.x, k.f[1] = center.y, k.f[2] = center.z, k.f[3] = s.radius;
      k.f[4] = s.height, k.f[5] = static_cast<float>(s.direction.get());
      break;
    }
    case ColliderShape::Mesh: {
      const auto& m = static_cast<const MeshCollider&>(c);
      k.mesh = m.sharedMesh().get();
      k.meshVersion = m.meshVersion();
      break;
    }
  }
  return k;
}

// Re-reads one collider whose transform or fields changed.
void PhysicsWorld::Refresh(int index) {
  Entry& e = entries_[static_cast<size_t>(index)];
  Watch& w = watch_[static_cast<size_t>(index)];
  const Collider& c = *e.collider;
  e.parent = c.transform()->parent();
  const bool first = w.fresh || e.proxy == phys::AabbTree::kNull;
  const bool triggerChanged = first || w.key.trigger != c.isTrigger;
  // Unless a look over the fields found them changed, they are as the key has them.
  if (first || w.stale) {
    w.key = KeyOf(w.kind, c);
    forms_[static_cast<size_t>(index)].known = false;
  }
  w.fresh = false;
  w.stale = false;
  e.trigger = w.key.trigger;
  if (e.proxy != phys::AabbTree::kNull && !e.moving) nearDirty_ = true;  // a still one changes
  phys::WorldShape& shape = shapes_[static_cast<size_t>(index)];
  const phys::Aabb before = shape.bounds;
  const ColliderShape wasKind = shape.kind;
  const Vec3 wasCenter = shape.center, wasHalf = shape.half;
  const Quat wasRotation = shape.rotation;
  const float wasRadius = shape.radius, wasHalfHeight = shape.halfHeight;
  const int wasAxis = shape.axis;
  PlaceShape(index, c, shape);
  // A shape that only moved keeps its form: what its exact tests said holds for a while.
  if (!first && shape.kind == wasKind && shape.kind != ColliderShape::Mesh && shape.rotation == wasRotation &&
      shape.half == wasHalf && shape.radius == wasRadius && shape.halfHeight == wasHalfHeight &&
      shape.axis == wasAxis) {
    const Vec3 step = shape.center - wasCenter;
    e.travelled += static_cast<double>(glm::length(step));
    const Vec3 along = glm::abs(step * shape.basis);  // on its own axes (a box's; else the world's)
    for (int k = 0; k < 3; ++k) e.travelledAlong[k] += static_cast<double>(along[k]);
  } else {
    ++e.form;
  }
  if (e.changedAt != step_) changed_.push_back(index);
  e.changedAt = step_;
  bool moved;
  if (e.proxy == phys::AabbTree::kNull) {
    InsertMoving(index, shape.bounds, MarginFor(shape.bounds));
    moved = true;
  } else if (!e.moving) {
    moved = !still_.Box(e.proxy).Contains(shape.bounds);
    if (moved) {
      // It moves again: back among the moving things, with room to tremble.
      still_.Remove(e.proxy);
      stillCores_.Clear(e.proxy);
      InsertMoving(index, shape.bounds, MarginFor(shape.bounds));
    } else {
      stillCores_.Set(e.proxy, phys::CoreOf(shape), index);
    }
  } else {
    // Something that keeps moving gets room for about its next step, so it leaves its box (and
    // looks for new partners) every other frame or so rather than every frame.
    const Vec3 step = (shape.bounds.min + shape.bounds.max - before.min - before.max) * 0.5f;
    const float margin = std::max(MarginFor(shape.bounds), 0.5f * glm::length(step));
    moved = moving_.Update(e.proxy, shape.bounds, margin);
  }
  if (moved) e.movedAt = step_;
  // A collider that just became a trigger looks for partners even where it stands.
  if ((moved || triggerChanged) && e.lookedAt != step_) {
    e.lookedAt = step_;
    moved_.push_back(index);
  }
}

// The same world shape ShapeOf gives, to the bit: while the fields and the transform's rotation
// and scale stay as they were, all but where it is stays too, and the new place goes through
// the same steps as there.
void PhysicsWorld::PlaceShape(int index, const Collider& c, phys::WorldShape& shape) {
  Form& f = forms_[static_cast<size_t>(index)];
  const ColliderShape kind = c.shape();
  if (kind == ColliderShape::Mesh) {
    shape = phys::ShapeOf(c);
    return;
  }
  const Transform* t = c.transform();
  const Quat rotation = t->rotation();
  const Vec3 scale = glm::abs(t->lossyScale());
  if (f.known && shape.kind == kind && std::memcmp(&rotation, &f.rotation, sizeof rotation) == 0 &&
      std::memcmp(&scale, &f.scale, sizeof scale) == 0) {
    switch (kind) {
      case ColliderShape::Box:
        shape.center = t->TransformPoint(static_cast<const BoxCollider&>(c).center.get());
        shape.bounds = f.reach;
        shape.bounds.min += shape.center;
        shape.bounds.max += shape.center;
        return;
      case ColliderShape::Sphere:
        shape.center = t->TransformPoint(static_cast<const SphereCollider&>(c).center.get());
        shape.bounds = phys::Aabb::Around(shape.center, Vec3(shape.radius));
        return;
      case ColliderShape::Capsule:
        shape.center = t->TransformPoint(static_cast<const CapsuleCollider&>(c).center.get());
        shape.a = shape.center - f.dir * f.core;
        shape.b = shape.center + f.dir * f.core;
        shape.bounds = {glm::min(shape.a, shape.b) - Vec3(shape.radius), glm::max(shape.a, shape.b) + Vec3(shape.radius)};
        return;
      case ColliderShape::Mesh: break;
    }
  }
  shape = phys::ShapeOf(c);
  f.known = true;
  f.rotation = rotation;
  f.scale = scale;
  if (kind == ColliderShape::Box) {
    f.reach = phys::Aabb::Around(Vec3(0), shape.half).Transformed(glm::mat4_cast(shape.rotation));
  } else if (kind == ColliderShape::Capsule) {
    constexpr Vec3 kAxes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    f.dir = shape.rotation * kAxes[shape.axis];
    f.core = shape.halfHeight - shape.radius;
  }
}

void PhysicsWorld::Sync() {
  // A shape field was written somewhere since the last look: compare every collider's fields.
  const uint64_t writes = detail::colliderFieldWrites.load(std::memory_order_relaxed);
  if (writes != fieldWritesSeen_) {
    fieldWritesSeen_ = writes;
    for (size_t i = 0; i < watch_.size(); ++i) {
      Watch& w = watch_[i];
      if (w.c && !w.fresh && !(KeyOf(w.kind, *w.c) == w.key)) {
        w.stale = true;
        Queue(static_cast<int>(i));
      }
    }
  }
  // A mesh collider may take its renderer's mesh, which changes without telling it.
  for (int i : borrowers_) {
    Watch& w = watch_[static_cast<size_t>(i)];
    if (w.c && !w.fresh && !(KeyOf(w.kind, *w.c) == w.key)) {
      w.stale = true;
      Queue(i);
    }
  }
  // Only what was queued is looked at; nothing else can have changed.
  for (size_t q = 0; q < queued_.size(); ++q) {
    const int i = queued_[q];
    Entry& e = entries_[static_cast<size_t>(i)];
    e.queued = false;
    if (e.used && e.collider && watch_[static_cast<size_t>(i)].c) Refresh(i);
  }
  queued_.clear();
}

// ---------------------------------------------------------------------------------------------
// 3. Pairs and contacts

bool PhysicsWorld::SameBody(const Collider& a, const Collider& b) {
  return SameBody(a, a.gameObject() == b.gameObject() ? nullptr : a.attachedRigidbody(), b);
}

bool PhysicsWorld::SameBody(const Collider& a, const Rigidbody* ra, const Collider& b) {
  if (a.gameObject() == b.gameObject()) return true;
  if (!ra) return false;
  // b's rigidbody is on b's object or above it: unless ra's object is one of those, they differ
  // (a walk up the parents, far cheaper than looking for b's rigidbody).
  const Transform* top = ra->transform();
  const Transform* t = b.transform();
  while (t && t != top) t = t->parent();
  return t && ra == b.attachedRigidbody();
}

// Parts of one body never touch: the same object (the same transform, so the same record of
// it), or one rigidbody above both. `walk` keeps what was looked up for `e` across its
// candidates: its rigidbody, and the last parent walked up from (hair shares its parents, so
// the walk from a parent already walked is not made again).
bool PhysicsWorld::PartsOfOneBody(const Entry& e, const Entry& o, BodyWalk& walk) const {
  if (o.mover >= 0 && o.mover == e.mover) return true;
  if (!walk.bodyKnown) {
    // (A moving trigger meets candidates every frame; its body rarely changes.)
    const uint64_t links = detail::bodyLinksChanged.load(std::memory_order_relaxed);
    if (e.bodyAt != links) {
      e.body = e.collider->attachedRigidbody();
      e.bodyAt = links;
    }
    walk.body = e.body;
    walk.bodyKnown = true;
  }
  const Rigidbody* body = walk.body;
  if (o.mover < 0 || e.mover < 0) return SameBody(*e.collider, body, *o.collider);
  if (!body) return false;
  // Is the body's object above this one?
  const Transform* top = body->transform();
  if (!walk.bodyBare && top->childCount() == 0) {
    walk.bodyBare = true;
    walk.bodyMover = top->physicsWatch_ == this ? top->physicsMover_ : -1;
  }
  if (walk.bodyBare) return o.mover == walk.bodyMover && body == o.collider->attachedRigidbody();
  const Transform* t = o.transform;
  bool under = t == top;
  if (!under && t) {
    const Transform* from = o.parent;
    if (from != walk.walkedFrom) {  // (none walked yet reads as from a root: not under)
      const Transform* q = from;
      while (q && q != top) q = q->parent();
      walk.walkedFrom = from;
      walk.walkedUnder = q != nullptr;
    }
    under = walk.walkedUnder;
  }
  return under && body == o.collider->attachedRigidbody();
}

void PhysicsWorld::FindNewPairs() {
  for (int i : moved_) {
    const Entry& e = entries_[static_cast<size_t>(i)];
    if (!e.collider || e.leaving || e.proxy == phys::AabbTree::kNull) continue;
    const phys::Aabb box = BoxOf(e);
    BodyWalk walk;
    auto look = [&](const auto& tree) {
      tree.Query(box, [&](int leaf) {
        const int j = tree.UserData(leaf);
        if (j == i) return true;
        Entry& o = entries_[static_cast<size_t>(j)];
        if (!o.collider || o.leaving) return true;
        if (!e.trigger && !o.trigger) return true;
        if (o.nearing && !e.moving) return true;  // the trigger's own list holds it
        if (FindPair(i, j) >= 0) return true;
        if (PartsOfOneBody(e, o, walk)) return true;
        const int p = NewPair(i, j);
        Pair& pair = pairs_[static_cast<size_t>(p)];
        std::vector<Link>& mine = entries_[static_cast<size_t>(i)].partners;
        (i < j ? pair.partnerA : pair.partnerB) = static_cast<int>(mine.size());
        mine.push_back({j, p});
        (i < j ? pair.partnerB : pair.partnerA) = static_cast<int>(o.partners.size());
        o.partners.push_back({i, p});
        visit_.push_back(p);
        return true;
      });
    };
    if (!e.nearing) look(still_);  // a moving trigger's list looks after still things
    if (moving_.leafCount() > 1 || !e.moving) look(moving_);  // (not when it moves alone)
  }
  moved_.clear();
}

void PhysicsWorld::Touch(int pi) {
  Pair& p = pairs_[static_cast<size_t>(pi)];
  std::vector<Link>& ta = entries_[static_cast<size_t>(p.a)].touching;
  std::vector<Link>& tb = entries_[static_cast<size_t>(p.b)].touching;
  p.touchA = static_cast<int>(ta.size());
  ta.push_back({p.b, pi});
  p.touchB = static_cast<int>(tb.size());
  tb.push_back({p.a, pi});
}

// Takes one link out of an entry's list: the last one takes its place (and its pair learns
// where it now stands).
void PhysicsWorld::DropLink(int owner, std::vector<Link>& list, int at, bool contacts) {
  if (at < 0) return;  // a moving trigger's pair with a still thing: not in the trigger's partners
  const size_t i = static_cast<size_t>(at);
  list[i] = list.back();
  list.pop_back();
  if (i == list.size()) return;
  Pair& q = pairs_[static_cast<size_t>(list[i].pair)];
  if (q.a == owner) (contacts ? q.touchA : q.partnerA) = at;
  else (contacts ? q.touchB : q.partnerB) = at;
}

void PhysicsWorld::Unlink(int pi) {
  Pair& p = pairs_[static_cast<size_t>(pi)];
  DropLink(p.a, entries_[static_cast<size_t>(p.a)].touching, p.touchA, true);
  DropLink(p.b, entries_[static_cast<size_t>(p.b)].touching, p.touchB, true);
  p.touchA = p.touchB = -1;
}

// The pair of two entries, or -1: looked up in the shorter of their lists (a hair has one or
// two candidates, the tool a few dozen).
int PhysicsWorld::FindPair(int a, int b) const {
  const std::vector<Link>& la = entries_[static_cast<size_t>(a)].partners;
  const std::vector<Link>& lb = entries_[static_cast<size_t>(b)].partners;
  const bool aShorter = la.size() <= lb.size();
  const std::vector<Link>& l = aShorter ? la : lb;
  const int other = aShorter ? b : a;
  for (const Link& k : l)
    if (k.other == other) return k.pair;
  // A moving trigger's pairs with still things are only in the still side's list.
  const int owner = aShorter ? a : b;
  if (!entries_[static_cast<size_t>(owner)].nearing) return -1;
  for (const Link& k : aShorter ? lb : la)
    if (k.other == owner) return k.pair;
  return -1;
}

void PhysicsWorld::ErasePair(int p) {
  if (p < 0) return;
  Pair& pair = pairs_[static_cast<size_t>(p)];
  if (pair.a < 0) return;
  const int a = pair.a, b = pair.b;
  if (pair.touching) Unlink(p);
  DropLink(a, entries_[static_cast<size_t>(a)].partners, pair.partnerA, false);
  DropLink(b, entries_[static_cast<size_t>(b)].partners, pair.partnerB, false);
  pair = Pair{};
  freePairs_.push_back(p);
}

void PhysicsWorld::UpdatePairs(std::vector<Message>& out) {
  // Only pairs one of whose sides changed, came, or went can change; the rest stand as they are.
  auto visitAll = [&](int i) {
    for (const Link& k : entries_[static_cast<size_t>(i)].partners) visit_.push_back(k.pair);
  };
  for (int i : changed_) visitAll(i);
  for (int i : leaving_) visitAll(i);
  for (int i : released_) visitAll(i);
  for (const int pi : visit_) {
    Pair& p = pairs_[static_cast<size_t>(pi)];
    if (p.a < 0 || p.visitedAt == step_) continue;
    p.visitedAt = step_;
    const Entry& a = entries_[static_cast<size_t>(p.a)];
    const Entry& b = entries_[static_cast<size_t>(p.b)];
    const uint64_t key = PairKey(p.a, p.b);
    const bool gone = !a.collider || !b.collider || a.leaving || b.leaving;
    if (p.near && !gone) continue;  // the trigger's list has looked after it
    const bool keep = !gone && (a.trigger || b.trigger) && BoxOf(a).Overlaps(BoxOf(b));
    if (!keep) {
      EndPair(pi, out);
      continue;
    }
    if (p.fresh || a.changedAt == step_ || b.changedAt == step_) {
      p.fresh = false;
      const bool now = phys::Overlap(shapes_[static_cast<size_t>(p.a)], shapes_[static_cast<size_t>(p.b)]);
      if (now != p.touching) {
        p.touching = now;
        if (now) Touch(pi);
        else Unlink(pi);
        out.emplace_back(now, key, pi, a.collider, b.collider);
      }
    }
  }
  visit_.clear();
  changed_.clear();
}

// ---------------------------------------------------------------------------------------------
// 3b. Moving triggers and still things. A trigger in the tree of moving things keeps, in the
// still tree's order, the still colliders its tight box overlapped at its last look, with how
// far it may travel before the last exact answer for each can change. Each step it moves, one
// query of the still tree with its tight box is walked beside that list: what is new is tested,
// what is gone ends, and what stays is tested again only once the trigger has travelled far
// enough (or turned, or the still thing changed) for the answer to change.

int PhysicsWorld::NewPair(int i, int j) {
  int p;
  if (!freePairs_.empty()) {
    p = freePairs_.back();
    freePairs_.pop_back();
  } else {
    p = static_cast<int>(pairs_.size());
    pairs_.emplace_back();
  }
  Pair& pair = pairs_[static_cast<size_t>(p)];
  pair = Pair{};
  pair.a = std::min(i, j);
  pair.b = std::max(i, j);
  return p;
}

PhysicsWorld::Near PhysicsWorld::Untested(int item, int slot, int pair, uint32_t form) {
  return {item, slot, pair, form - 1u, kNever, {kNever, kNever, kNever}};
}

// A trigger's pair with a still thing goes from the trigger's partners to its list (tested
// again at its next look); one that does not touch goes (that look finds it again).
void PhysicsWorld::ToNearList(int trigger, int still, int pair) {
  Pair& p = pairs_[static_cast<size_t>(pair)];
  if (!p.touching) {
    ErasePair(pair);
    return;
  }
  Entry& t = entries_[static_cast<size_t>(trigger)];
  int& at = p.a == trigger ? p.partnerA : p.partnerB;
  DropLink(trigger, t.partners, at, false);
  at = -1;
  p.near = true;
  p.fresh = false;
  t.near.push_back(Untested(entries_[static_cast<size_t>(still)].proxy, still, pair, t.form));
}

// A contact that ends: the exit when they touched, and the pair goes.
void PhysicsWorld::EndPair(int pair, std::vector<Message>& out) {
  const Pair& p = pairs_[static_cast<size_t>(pair)];
  const Entry& a = entries_[static_cast<size_t>(p.a)];
  const Entry& b = entries_[static_cast<size_t>(p.b)];
  if (p.touching && a.collider && b.collider) out.emplace_back(false, PairKey(p.a, p.b), -1, a.collider, b.collider);
  ErasePair(pair);
}

bool PhysicsWorld::Holds(const Near& r, int owner) const {
  if (r.pair < 0) return false;
  const Pair& p = pairs_[static_cast<size_t>(r.pair)];
  return p.a >= 0 && p.near && p.a == std::min(owner, r.slot) && p.b == std::max(owner, r.slot);
}

// The pair of a list's entry goes on among the others (in the trigger's partners).
void PhysicsWorld::Release(int index, const Near& r) {
  if (!Holds(r, index)) return;
  Pair& p = pairs_[static_cast<size_t>(r.pair)];
  Entry& e = entries_[static_cast<size_t>(index)];
  p.near = false;
  p.fresh = true;
  (p.a == index ? p.partnerA : p.partnerB) = static_cast<int>(e.partners.size());
  e.partners.push_back({r.slot, r.pair});
  visit_.push_back(r.pair);
}

void PhysicsWorld::StartNear(int index) {
  Entry& e = entries_[static_cast<size_t>(index)];
  e.nearing = true;
  e.nearingAt = static_cast<int>(nearing_.size());
  nearing_.push_back(index);
  sweeps_.emplace_back();
  e.near.clear();
  // Its pairs with still things move to the list: those in contact as they are (tested again
  // at once), the others go (the list's first look finds them).
  const std::vector<Link> links = e.partners;
  for (const Link& k : links) {
    const Entry& o = entries_[static_cast<size_t>(k.other)];
    if (o.proxy == phys::AabbTree::kNull || o.moving) continue;
    ToNearList(index, k.other, k.pair);
  }
  std::sort(e.near.begin(), e.near.end(), [](const Near& x, const Near& y) { return x.item < y.item; });
}

void PhysicsWorld::StopNear(int index, bool keepPairs) {
  Entry& e = entries_[static_cast<size_t>(index)];
  if (!e.nearing) return;
  ToList(index);
  for (const Near& r : e.near) {
    if (keepPairs) Release(index, r);
    else if (Holds(r, index)) ErasePair(r.pair);
  }
  e.near.clear();
  e.nearing = false;
  const int last = nearing_.back();
  nearing_[static_cast<size_t>(e.nearingAt)] = last;
  sweeps_[static_cast<size_t>(e.nearingAt)] = std::move(sweeps_.back());
  entries_[static_cast<size_t>(last)].nearingAt = e.nearingAt;
  nearing_.pop_back();
  sweeps_.pop_back();
  e.nearingAt = -1;
}

// A list's entry the trigger's box no longer overlaps: its contact ends, or, when the still
// thing has started to move, its pair goes on among the others.
void PhysicsWorld::EndNear(int index, const Near& r, std::vector<Message>& out, bool dirty) {
  if (r.pair < 0 || (dirty && !Holds(r, index))) return;
  const Entry& o = entries_[static_cast<size_t>(r.slot)];
  if (dirty && o.used && o.collider && !o.leaving && o.moving) {
    Release(index, r);
    return;
  }
  EndPair(r.pair, out);
}

void PhysicsWorld::UpdateNearAll(std::vector<Message>& out) {
  for (int i : changed_) {
    Entry& e = entries_[static_cast<size_t>(i)];
    const bool want = WantsNear(e);
    if (want && !e.nearing) StartNear(i);
    else if (!want && e.nearing && e.collider && !e.leaving) StopNear(i, true);
  }
  const bool dirty = nearDirty_;
  nearDirty_ = false;
  for (size_t f = 0; f < nearing_.size(); ++f) {
    const int i = nearing_[f];
    Entry& e = entries_[static_cast<size_t>(i)];
    if (!e.collider || e.leaving) {
      // Switched off: its contacts end now (a destroyed one's have ended already).
      ToList(i);
      for (const Near& r : e.near) {
        if (Holds(r, i)) EndPair(r.pair, out);
      }
      e.near.clear();
      continue;
    }
    if (!dirty && e.changedAt == step_ && shapes_[static_cast<size_t>(i)].kind == ColliderShape::Box) SweepNear(i, out);
    else if (dirty || e.changedAt == step_) UpdateNear(i, out, dirty);
  }
}

void PhysicsWorld::UpdateNear(int index, std::vector<Message>& out, bool dirty) {
  ToList(index);
  Entry& e = entries_[static_cast<size_t>(index)];
  const phys::WorldShape& mine = shapes_[static_cast<size_t>(index)];
  std::vector<Near>& was = e.near;
  std::vector<Near>& now = nearScratch_;
  now.clear();
  size_t w = 0;
  BodyWalk walk;
  still_.Query(mine.bounds, [&](int k) {
    while (w < was.size() && was[w].item < k) EndNear(index, was[w++], out, dirty);
    Near r;
    if (w < was.size() && was[w].item == k) {
      r = was[w++];
    } else {
      const int j = still_.UserData(k);
      const Entry& o = entries_[static_cast<size_t>(j)];
      if (!o.collider || o.leaving) return true;
      r = Untested(k, j, -1, e.form);
      if (PartsOfOneBody(e, o, walk)) r.pair = -2;
    }
    if (r.pair == -2) {
      now.push_back(r);
      return true;
    }
    bool touching = r.pair >= 0;
    if (dirty) {
      const Entry& o = entries_[static_cast<size_t>(r.slot)];
      if (!o.collider || o.leaving) {  // its contact ends with the other pairs'
        now.push_back(r);
        return true;
      }
      if (o.changedAt == step_) r.form = e.form - 1u;
      if (r.pair >= 0 && !Holds(r, index)) {
        r.pair = -1;
        touching = false;
        r.form = e.form - 1u;
      } else if (r.pair >= 0 && !pairs_[static_cast<size_t>(r.pair)].touching) {
        // An enter called off: tested again only when a side changes, as any pair is.
        touching = false;
        if (e.changedAt == step_ || o.changedAt == step_) r.form = e.form - 1u;
        else {
          now.push_back(r);
          return true;
        }
      }
    }
    if (r.form == e.form &&
        (e.travelled < r.until || (e.travelledAlong[0] < r.untilAlong[0] && e.travelledAlong[1] < r.untilAlong[1] &&
                                   e.travelledAlong[2] < r.untilAlong[2]))) {
      now.push_back(r);
      return true;
    }
    const int lo = std::min(index, r.slot), hi = std::max(index, r.slot);
    float clearance = 0;
    Vec3 along(0);
    const int plain = phys::AgainstBox(mine, stillCores_.CoreAt(k), clearance, along);
    bool on = plain > 0;
    if (plain == 0) {
      const phys::WorldShape& sl = shapes_[static_cast<size_t>(lo)];
      const phys::WorldShape& sh = shapes_[static_cast<size_t>(hi)];
      on = phys::Overlap(sl, sh);
      clearance = phys::Clearance(sl, sh, on);
    }
    if (on && !touching) {
      if (r.pair < 0) {
        r.pair = NewPair(index, r.slot);
        Pair& p = pairs_[static_cast<size_t>(r.pair)];
        p.near = true;
        p.fresh = false;
        Entry& o = entries_[static_cast<size_t>(r.slot)];
        (p.a == r.slot ? p.partnerA : p.partnerB) = static_cast<int>(o.partners.size());
        o.partners.push_back({index, r.pair});
      }
      pairs_[static_cast<size_t>(r.pair)].touching = true;
      Touch(r.pair);
      out.emplace_back(true, PairKey(lo, hi), r.pair, entries_[static_cast<size_t>(lo)].collider,
                       entries_[static_cast<size_t>(hi)].collider);
    } else if (!on && r.pair >= 0) {
      if (touching)
        out.emplace_back(false, PairKey(lo, hi), -1, entries_[static_cast<size_t>(lo)].collider,
                         entries_[static_cast<size_t>(hi)].collider);
      ErasePair(r.pair);
      r.pair = -1;
    }
    r.form = e.form;
    r.until = e.travelled + static_cast<double>(clearance);
    for (int a = 0; a < 3; ++a) r.untilAlong[a] = e.travelledAlong[a] + static_cast<double>(along[a]);
    now.push_back(r);
    return true;
  });
  while (w < was.size()) EndNear(index, was[w++], out, dirty);
  was.swap(now);
}

// A moving box among still things in the plain case (nothing changed behind its list): every
// still sphere and capsule within its reach is tested again, many at a time, against the bit of
// what it touched; only what changed is looked at: what it newly touches enters, what it
// left exits. Its reach is looked up again only once its box leaves the room it was given.
void PhysicsWorld::SweepNear(int index, std::vector<Message>& out) {
  Entry& e = entries_[static_cast<size_t>(index)];
  Sweep& sw = sweeps_[static_cast<size_t>(e.nearingAt)];
  const phys::WorldShape& mine = shapes_[static_cast<size_t>(index)];
  if (!sw.inBits) ToBits(index);
  // Turned or resized: every answer is to be found again. (Also once in a long while, so that
  // distances since `base` keep their precision as floats.)
  if (sw.form != e.form || e.travelledAlong[0] - sw.base[0] > 1.0 || e.travelledAlong[1] - sw.base[1] > 1.0 ||
      e.travelledAlong[2] - sw.base[2] > 1.0) {
    RetestAll(sw.until);
    for (int k = 0; k < 3; ++k) sw.base[k] = e.travelledAlong[k];
    sw.form = e.form;
  }
  // Its last step (none after a pause: a jump is no guide to where it goes).
  const Vec3 step = sw.lastAt + 1 == step_ ? mine.center - sw.lastCenter : Vec3(0);
  sw.lastCenter = mine.center;
  sw.lastAt = step_;
  if (sw.reachBuilt != stillBuilt_ || !sw.reach.Contains(mine.bounds)) {
    const Vec3 size = mine.bounds.max - mine.bounds.min;
    sw.reach = mine.bounds.Grown(kReach * std::max(size.x, std::max(size.y, size.z)));
    // And ahead where it is going, by a few of its last steps (at most its own size).
    const Vec3 ahead = glm::clamp(step * kStepsAhead, -size, size);
    if (std::isfinite(ahead.x + ahead.y + ahead.z)) {
      sw.reach.min += glm::min(ahead, Vec3(0));
      sw.reach.max += glm::max(ahead, Vec3(0));
    }
    sw.reachBuilt = stillBuilt_;
    sw.runs.clear();
    // The tree is built in whole groups of the columns, so its runs are whole groups already.
    still_.QueryRuns(sw.reach, [&](int begin, int end) { sw.runs.push_back({begin, end}); });
    // What it touched beyond its new reach, it has left: a word of bits at a time, less those
    // the runs cover.
    size_t run = 0;
    for (size_t w = 0; w < sw.touching.size(); ++w) {
      if (!sw.touching[w]) continue;
      const int lo = static_cast<int>(w * 64), hi = lo + 64;
      while (run < sw.runs.size() && sw.runs[run].end <= lo) ++run;
      uint64_t covered = 0;
      for (size_t r = run; r < sw.runs.size() && sw.runs[r].begin < hi; ++r) {
        const int from = std::max(sw.runs[r].begin, lo) - lo, to = std::min(sw.runs[r].end, hi) - lo;
        covered |= (to == 64 ? ~uint64_t{0} : (uint64_t{1} << to) - 1) & ~((uint64_t{1} << from) - 1);
      }
      for (uint64_t left = sw.touching[w] & ~covered; left; left &= left - 1) {
        const int k = lo + __builtin_ctzll(left);
        SweepLeave(index, k, out);
        Retest(sw, k);
      }
    }
  }
  phys::CoreColumns::Found& found = sweepScratch_;
  found.clear();
  const phys::BoxFrame frame = phys::BoxFrame::Of(mine);
  float travelled[3];
  for (int k = 0; k < 3; ++k) travelled[k] = static_cast<float>(e.travelledAlong[k] - sw.base[k]);
  stillCores_.Changes(frame, sw.runs.data(), sw.runs.size(), sw.touching.data(), sw.until.data(), travelled, found);
  BodyWalk walk;
  for (const uint32_t f : found) {
    const int k = static_cast<int>(f & ~phys::CoreColumns::kUnsure);
    const bool was = (sw.touching[static_cast<size_t>(k) >> 6] >> (k & 63)) & 1;
    const bool now = (f & phys::CoreColumns::kUnsure) ? SweepTouches(index, k) : !was;
    if (now == was) continue;
    if (now) SweepEnter(index, k, out, walk);
    else SweepLeave(index, k, out);
  }
}

void PhysicsWorld::Retest(Sweep& sw, int item) const {
  for (size_t k = 0; k < 3; ++k) sw.until[k * stillCores_.padded() + static_cast<size_t>(item)] = kRetest;
}

// A close call, or a still thing that is not a sphere or a capsule: as the full look decides.
bool PhysicsWorld::SweepTouches(int index, int item) const {
  const phys::WorldShape& mine = shapes_[static_cast<size_t>(index)];
  if (still_.UserData(item) < 0 || !still_.Box(item).Overlaps(mine.bounds)) return false;
  const int j = stillCores_.SlotOf(item);
  const int plain = phys::AgainstBox(mine, stillCores_.CoreAt(item));
  if (plain != 0) return plain > 0;
  return phys::Overlap(shapes_[static_cast<size_t>(std::min(index, j))],
                       shapes_[static_cast<size_t>(std::max(index, j))]);
}

void PhysicsWorld::SweepEnter(int index, int item, std::vector<Message>& out, BodyWalk& walk) {
  Entry& e = entries_[static_cast<size_t>(index)];
  Sweep& sw = sweeps_[static_cast<size_t>(e.nearingAt)];
  const int j = stillCores_.SlotOf(item);
  Entry& o = entries_[static_cast<size_t>(j)];
  if (!o.collider || o.leaving) {
    Retest(sw, item);
    return;
  }
  sw.touching[static_cast<size_t>(item) >> 6] |= uint64_t{1} << (item & 63);
  if (PartsOfOneBody(e, o, walk)) {
    sw.ownParts.insert(std::lower_bound(sw.ownParts.begin(), sw.ownParts.end(), item), item);
    return;
  }
  // The contact lives in the bit alone (its record is made only if it goes to the list).
  const int lo = std::min(index, j), hi = std::max(index, j);
  out.emplace_back(true, PairKey(lo, hi), kSwept, entries_[static_cast<size_t>(lo)].collider,
                   entries_[static_cast<size_t>(hi)].collider);
}

int PhysicsWorld::SweptPair(int index, int j, bool touching) {
  const int pair = NewPair(index, j);
  Pair& p = pairs_[static_cast<size_t>(pair)];
  p.near = true;
  p.fresh = false;
  p.touching = touching;
  Entry& o = entries_[static_cast<size_t>(j)];
  (p.a == j ? p.partnerA : p.partnerB) = static_cast<int>(o.partners.size());
  o.partners.push_back({index, pair});
  if (touching) Touch(pair);
  return pair;
}

// An enter a moving box's sweep made, called off by a handler: as for any pair, its record
// stays, not touching, and the next step looks over the lists (where it is tested again only
// when a side changes). Its bit stays too, so that the list finds the record.
void PhysicsWorld::CallOffSwept(uint64_t key) {
  const int lo = static_cast<int>(key >> 32), hi = static_cast<int>(key & 0xffffffffu);
  const int box = entries_[static_cast<size_t>(lo)].nearing ? lo : hi, still = box == lo ? hi : lo;
  const Entry& e = entries_[static_cast<size_t>(box)];
  const Entry& o = entries_[static_cast<size_t>(still)];
  if (e.nearing && sweeps_[static_cast<size_t>(e.nearingAt)].inBits) {
    const Sweep& sw = sweeps_[static_cast<size_t>(e.nearingAt)];
    if (o.moving || o.proxy == phys::AabbTree::kNull || !SweptContact(sw, box, o.proxy)) return;
    SweptPair(box, still, false);
    nearDirty_ = true;
    return;
  }
  // Gone to its list since (its record made again there).
  const int pair = FindPair(box, still);
  if (pair < 0) return;
  Pair& p = pairs_[static_cast<size_t>(pair)];
  if (!p.touching) return;
  p.touching = false;
  Unlink(pair);
  if (p.near) nearDirty_ = true;
}

void PhysicsWorld::SweepLeave(int index, int item, std::vector<Message>& out) {
  Sweep& sw = sweeps_[static_cast<size_t>(entries_[static_cast<size_t>(index)].nearingAt)];
  sw.touching[static_cast<size_t>(item) >> 6] &= ~(uint64_t{1} << (item & 63));
  const auto part = std::lower_bound(sw.ownParts.begin(), sw.ownParts.end(), item);
  if (part != sw.ownParts.end() && *part == item) {
    sw.ownParts.erase(part);
    return;
  }
  const int j = stillCores_.SlotOf(item);
  // (An enter called off keeps a record, not touching, but the step after it looks at the list
  // instead: here there is none.)
  if (!entries_[static_cast<size_t>(j)].partners.empty()) {
    const int pair = FindPair(index, j);
    if (pair >= 0) return EndPair(pair, out);
  }
  const int lo = std::min(index, j), hi = std::max(index, j);
  out.emplace_back(false, PairKey(lo, hi), -1, entries_[static_cast<size_t>(lo)].collider,
                   entries_[static_cast<size_t>(hi)].collider);
}

// From the trigger's list to its bits: what it touches (and the parts of its own body). Its
// contacts keep no pair records while in bits (a hair enters and leaves several times a second:
// the bit says it all). An enter called off since is dropped with its pair: touching again, it
// enters anew.
void PhysicsWorld::ToBits(int index) {
  Entry& e = entries_[static_cast<size_t>(index)];
  Sweep& sw = sweeps_[static_cast<size_t>(e.nearingAt)];
  sw.touching.assign(stillCores_.words(), 0);
  sw.until.resize(3 * stillCores_.padded());
  RetestAll(sw.until);
  for (int k = 0; k < 3; ++k) sw.base[k] = e.travelledAlong[k];
  sw.form = e.form;
  sw.ownParts.clear();
  for (const Near& r : e.near) {
    bool on = r.pair == -2;
    if (on) {
      sw.ownParts.push_back(r.item);
    } else if (Holds(r, index)) {
      // The bit holds the contact from now on; an enter called off is dropped.
      on = pairs_[static_cast<size_t>(r.pair)].touching;
      ErasePair(r.pair);
    }
    if (on) sw.touching[static_cast<size_t>(r.item) >> 6] |= uint64_t{1} << (r.item & 63);
  }
  e.near.clear();
  sw.inBits = true;
}

// From the trigger's bits back to its list, each entry to be tested again at its next look; its
// contacts get their pair records again.
void PhysicsWorld::ToList(int index) {
  Entry& e = entries_[static_cast<size_t>(index)];
  if (!e.nearing) return;
  Sweep& sw = sweeps_[static_cast<size_t>(e.nearingAt)];
  if (!sw.inBits) return;
  e.near.clear();
  size_t part = 0;
  for (size_t w = 0; w < sw.touching.size(); ++w) {
    for (uint64_t bits = sw.touching[w]; bits; bits &= bits - 1) {
      const int k = static_cast<int>(w * 64) + __builtin_ctzll(bits);
      const int j = stillCores_.SlotOf(k);
      while (part < sw.ownParts.size() && sw.ownParts[part] < k) ++part;
      const bool own = part < sw.ownParts.size() && sw.ownParts[part] == k;
      int pair = -2;
      if (!own) {
        pair = FindPair(index, j);  // an enter called off has one already
        if (pair < 0) pair = SweptPair(index, j, true);
      }
      e.near.push_back(Untested(k, j, pair, e.form));
    }
  }
  sw.touching.clear();
  sw.until.clear();
  sw.ownParts.clear();
  sw.inBits = false;
}

const phys::WorldShape* PhysicsWorld::WorldShapeOf(const Collider& c) const {
  if (c.physicsSlot_ < 0 || entries_[static_cast<size_t>(c.physicsSlot_)].collider != &c) return nullptr;
  return &shapes_[static_cast<size_t>(c.physicsSlot_)];
}

size_t PhysicsWorld::touchingPairs() const {
  size_t n = 0;
  for (const Pair& p : pairs_)
    if (p.a >= 0 && p.touching) ++n;
  for (const int box : nearing_) ForEachSweptContact(box, [&](int, int) { ++n; });
  return n;
}

std::vector<std::pair<const Collider*, const Collider*>> PhysicsWorld::TouchingColliders() const {
  std::vector<std::pair<int, int>> slots;
  for (const Pair& p : pairs_)
    if (p.a >= 0 && p.touching) slots.emplace_back(p.a, p.b);
  for (const int box : nearing_)
    ForEachSweptContact(box, [&](int, int still) { slots.emplace_back(std::min(box, still), std::max(box, still)); });
  std::sort(slots.begin(), slots.end());
  std::vector<std::pair<const Collider*, const Collider*>> out;
  for (const auto& [a, b] : slots)
    out.emplace_back(entries_[static_cast<size_t>(a)].collider, entries_[static_cast<size_t>(b)].collider);
  return out;
}

void PhysicsWorld::Step() {
  Sync();
  std::vector<Message>& messages = messages_;
  messages.clear();
  UpdateNearAll(messages);
  FindNewPairs();
  UpdatePairs(messages);
  // Switched-off colliders have had their contacts ended above; their slots can go now, as can
  // those of destroyed ones (whose pairs were all dropped above too).
  for (int slot : leaving_) {
    Entry& e = entries_[static_cast<size_t>(slot)];
    if (e.used && e.leaving && e.collider) FreeEntry(slot);
  }
  leaving_.clear();
  for (int slot : released_) FreeEntry(slot);
  released_.clear();
  SettleStillOnes();
  ++step_;
  Dispatch(messages);
  messages.clear();
}

void PhysicsWorld::RunStage(FrameStage stage) {
  if (stage == FrameStage::Physics) Step();
}

// ---------------------------------------------------------------------------------------------
// 4. Messages

bool PhysicsWorld::Gone(const Collider* c, size_t from) const {
  for (size_t i = from; i < gone_.size(); ++i)
    if (gone_[i] == c) return true;
  return false;
}

bool PhysicsWorld::SwitchedOn(const Collider* c, uint64_t key) {
  const Entry* e = EntryOf(c, key);
  if (!e) return c->isActiveAndEnabled();
  assert(!e->leaving == c->isActiveAndEnabled());
  return !e->leaving;
}

void PhysicsWorld::Tell(Collider& self, uint64_t key, detail::ComponentMessages::TriggerHook hook, Collider& other) {
  using M = detail::ComponentMessages;
  Entry* e = EntryOf(&self, key);
  const uint64_t hearers = detail::contactHearersAttached.load(std::memory_order_relaxed);
  if (e && e->deafAt == hearers) return;  // (a hair's object: its collider alone)
  // An object with one component that hears (the clipper: its task) keeps it while no
  // component comes or goes anywhere.
  const uint64_t links = detail::bodyLinksChanged.load(std::memory_order_relaxed);
  if (e && e->hearerAt == links) return M::SendTo(*e->hearer, hook, other);
  if (!M::Send(*self.gameObject(), hook, other)) {
    if (e) e->deafAt = hearers;
    return;
  }
  // (A handler may have changed the components: the count tells.)
  if (e && detail::bodyLinksChanged.load(std::memory_order_relaxed) == links) {
    e->hearer = M::OnlyHearer(*self.gameObject());
    e->hearerAt = e->hearer ? links : 0;
  }
}

// A pair has at most one message per step, so (kind, pair) orders them all: exits first, then
// enters, each by pair. Only the bits where their pairs differ count (one tool with many hairs:
// the hair's slot), with the kind above them. Up to 64 whose figures fit in 32 bits with their
// places (a tool's sweep, nearly always) are each placed by counting those below it, with no
// guess for the processor to get wrong; others go through a few bits at a time, then are put
// where they go once.
void PhysicsWorld::SortMessages(std::vector<Message>& messages) {
  const size_t n = messages.size();
  if (n < 2) return;
  uint64_t all = ~uint64_t{0}, any = 0;
  for (const Message& m : messages) {
    all &= m.key;
    any |= m.key;
  }
  // Only the span of bits where the pairs differ counts, with the kind above it (a pair key
  // never reaches the top bit, so both fit).
  const uint64_t differ = all ^ any;
  const int low = differ ? std::countr_zero(differ) : 0;
  const int spanBits = differ ? 64 - std::countl_zero(differ) - low : 0;
  const uint64_t spanMask = (uint64_t{1} << spanBits) - 1;
  auto compact = [&](const Message& m) {
    return ((m.key >> low) & spanMask) | (m.enter ? uint64_t{1} << spanBits : 0);
  };
  constexpr size_t kRanked = 64;
  if (n <= kRanked && spanBits + 1 + 6 <= 31) {
    // Each in 32 bits with its place below (so none are alike), then placed by counting.
    int32_t ranked[kRanked + 15];
    for (size_t i = 0; i < n; ++i) ranked[i] = static_cast<int32_t>((compact(messages[i]) << 6) | i);
    const size_t padded = (n + 15) / 16 * 16;  // a whole number of sixteens, or of fours
    for (size_t i = n; i < padded; ++i) ranked[i] = INT32_MAX;  // below none
    uint8_t rank[kRanked];
#if defined(TRIMVALE_WIDE_KERNELS)
    if (phys::CoreColumns::Widest() >= 16)
      phys::RanksBySixteens(ranked, n, padded, rank);
    else
#endif
      for (size_t i = 0; i < n; ++i) rank[i] = static_cast<uint8_t>(CountBelow(ranked, padded, ranked[i]));
    Message placed[kRanked];
    for (size_t i = 0; i < n; ++i) placed[rank[i]] = messages[i];
    std::copy(placed, placed + n, messages.begin());
    return;
  }
  sortScratch_.resize(n);
  std::vector<Ordered>& keys = orderScratch_[0];
  std::vector<Ordered>& other = orderScratch_[1];
  keys.resize(n);
  other.resize(n);
  for (size_t i = 0; i < n; ++i) keys[i] = {compact(messages[i]), static_cast<uint32_t>(i)};
  // Passes of equal width, each with about as many buckets as messages or fewer (a pass's cost
  // is both).
  const int most = std::clamp(static_cast<int>(std::bit_width(n)), 4, 8);
  const int total = spanBits + 1;
  const int passes = (total + most - 1) / most;
  const int width = (total + passes - 1) / passes;
  Ordered* from = keys.data();
  Ordered* to = other.data();
  for (int at = 0; at < total; at += width) {
    const int bits = std::min(width, total - at);
    const uint64_t mask = (uint64_t{1} << bits) - 1;
    uint32_t start[256];
    std::fill(start, start + mask + 1, 0u);
    for (size_t i = 0; i < n; ++i) ++start[(from[i].key >> at) & mask];
    uint32_t place = 0;
    for (size_t b = 0; b <= mask; ++b) place += std::exchange(start[b], place);
    for (size_t i = 0; i < n; ++i) to[start[(from[i].key >> at) & mask]++] = from[i];
    std::swap(from, to);
  }
  for (size_t i = 0; i < n; ++i) sortScratch_[i] = messages[from[i].at];
  messages.swap(sortScratch_);
}

void PhysicsWorld::Dispatch(std::vector<Message>& messages) {
  if (messages.empty()) return;
  SortMessages(messages);
  using M = detail::ComponentMessages;
  // Every collider named here is alive now; one a handler destroys on the way lands in gone_
  // (from this batch's first place in it on).
  const size_t from = gone_.size();
  // Everything named here is switched on until a handler switches something off (then it is
  // among those leaving).
  const size_t switchedOff = leaving_.size();
  ++dispatching_;
  for (const Message& m : messages) {
    Collider* a = m.a;
    Collider* b = m.b;
    if (!a || !b || (gone_.size() > from && (Gone(a, from) || Gone(b, from)))) continue;
    if (m.enter) {
      // A handler earlier in this batch may have switched one side off: that contact never
      // started (and will not end with an exit).
      if (leaving_.size() != switchedOff && (!SwitchedOn(a, m.key) || !SwitchedOn(b, m.key))) {
        // (No pair is made during a batch, so its place still holds it if it is there.)
        if (m.pair >= 0) {
          Pair& p = pairs_[static_cast<size_t>(m.pair)];
          if (p.a >= 0 && PairKey(p.a, p.b) == m.key && p.touching) {
            p.touching = false;
            Unlink(m.pair);
            if (p.near) nearDirty_ = true;
          }
        } else if (m.pair == kSwept) {
          CallOffSwept(m.key);
        }
        continue;
      }
      Tell(*a, m.key, M::TriggerEnter(), *b);
      if (gone_.size() == from || !(Gone(a, from) || Gone(b, from))) Tell(*b, m.key, M::TriggerEnter(), *a);
    } else {
      Tell(*a, m.key, M::TriggerExit(), *b);
      if (gone_.size() == from || !(Gone(a, from) || Gone(b, from))) Tell(*b, m.key, M::TriggerExit(), *a);
    }
  }
  if (--dispatching_ == 0) gone_.clear();
}

// ---------------------------------------------------------------------------------------------
// 5. Queries

bool PhysicsWorld::Usable(const Entry& e, int layerMask, QueryTriggers triggers) const {
  const Collider* c = e.collider;
  if (!c || e.leaving || !c->isActiveAndEnabled() || c->destroying()) return false;
  if (triggers == QueryTriggers::Ignore && c->isTrigger) return false;
  return LayerMask::Contains(layerMask, c->gameObject()->layer);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggers triggers,
                           RaycastHit& hit) {
  const float len = glm::length(ray.direction);
  if (!(len > 0) || !(maxDistance >= 0) || std::isnan(ray.origin.x + ray.origin.y + ray.origin.z)) return false;
  Sync();
  const Vec3 o = ray.origin, d = ray.direction / len;
  bool found = false;
  phys::ShapeHit best;
  const Entry* bestEntry = nullptr;
  auto look = [&](const auto& tree, float maxT0) {
    tree.RayCast(o, d, maxT0, [&](int leaf, float& maxT) {
      const int i = tree.UserData(leaf);
      const Entry& e = entries_[static_cast<size_t>(i)];
      if (!Usable(e, layerMask, triggers)) return true;
      phys::ShapeHit h;
      if (phys::RayShape(shapes_[static_cast<size_t>(i)], o, d, maxT, h) && h.distance <= maxT) {
        // Equal distances go to the collider registered first, whatever the trees' order.
        if (found && h.distance == best.distance && bestEntry && bestEntry < &e) return true;
        found = true;
        best = h;
        bestEntry = &e;
        maxT = h.distance;
      }
      return true;
    });
  };
  look(still_, maxDistance);
  look(moving_, found ? best.distance : maxDistance);
  if (!found) return false;
  hit.collider = bestEntry->collider;
  hit.point = best.point;
  hit.normal = best.normal;
  hit.distance = best.distance;
  hit.textureCoord = best.uv;
  hit.triangleIndex = best.triangle;
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggers triggers) {
  std::vector<RaycastHit> out;
  const float len = glm::length(ray.direction);
  if (!(len > 0) || !(maxDistance >= 0)) return out;
  Sync();
  const Vec3 o = ray.origin, d = ray.direction / len;
  std::vector<std::pair<RaycastHit, int>> hits;
  auto look = [&](const auto& tree) {
    tree.RayCast(o, d, maxDistance, [&](int leaf, float&) {
      const int i = tree.UserData(leaf);
      const Entry& e = entries_[static_cast<size_t>(i)];
      if (!Usable(e, layerMask, triggers)) return true;
      phys::ShapeHit h;
      if (phys::RayShape(shapes_[static_cast<size_t>(i)], o, d, maxDistance, h))
        hits.push_back({{e.collider, h.point, h.normal, h.distance, h.uv, h.triangle}, i});
      return true;
    });
  };
  look(still_);
  look(moving_);
  // Closest first; equal distances by registration, whichever tree a collider sits in.
  std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) {
    if (x.first.distance != y.first.distance) return x.first.distance < y.first.distance;
    return x.second < y.second;
  });
  out.reserve(hits.size());
  for (const auto& h : hits) out.push_back(h.first);
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, int layerMask,
                                                   QueryTriggers triggers) {
  std::vector<Collider*> out;
  if (!(radius >= 0)) return out;
  Sync();
  phys::WorldShape probe;
  probe.kind = ColliderShape::Sphere;
  probe.center = center;
  probe.radius = radius;
  probe.bounds = phys::Aabb::Around(center, Vec3(radius));
  std::vector<int> found;
  auto look = [&](const auto& tree) {
    tree.Query(probe.bounds, [&](int leaf) {
      const int i = tree.UserData(leaf);
      const Entry& e = entries_[static_cast<size_t>(i)];
      if (Usable(e, layerMask, triggers) && phys::Overlap(probe, shapes_[static_cast<size_t>(i)])) found.push_back(i);
      return true;
    });
  };
  look(still_);
  look(moving_);
  std::sort(found.begin(), found.end());
  for (int i : found) out.push_back(entries_[static_cast<size_t>(i)].collider);
  return out;
}

// ---------------------------------------------------------------------------------------------
// 6. The Physics facade

namespace {
PhysicsWorld* Current() {
  World* w = World::Current();
  return w ? w->GetModule<PhysicsWorld>() : nullptr;
}
}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit,
                      QueryTriggers triggers) {
  PhysicsWorld* p = Current();
  return p && p->Raycast(Ray(origin, direction), maxDistance, layerMask, triggers, hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
  PhysicsWorld* p = Current();
  return p && p->Raycast(ray, maxDistance, layerMask, triggers, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggers triggers) {
  PhysicsWorld* p = Current();
  return p ? p->RaycastAll(ray, maxDistance, layerMask, triggers) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, int layerMask,
                                              QueryTriggers triggers) {
  PhysicsWorld* p = Current();
  return p ? p->OverlapSphere(center, radius, layerMask, triggers) : std::vector<Collider*>{};
}

}  // namespace eng
