// The physics service of a world: the colliders in a broadphase tree, the trigger contacts of
// each frame, ray casts and overlap queries (platform/physics.h tells the rules the game sees).
//
// A frame's physics stage:
//   1. colliders that changed since the last look get their world shape again. Nothing walks
//      the still ones: a transform that carries colliders reports every move (its own or a
//      parent's) to a list of what moved, a write to any collider's shape fields makes one look
//      over every collider's fields, and only mesh colliders that borrow their renderer's mesh
//      are looked at each frame;
//   2. new colliders and those that move live in a tree of moving things, where a leaf has a
//      fat box and moves only when it leaves it; once enough of them have stood still for a
//      few frames, they go to the tree of still things, built at once with tight boxes (one
//      that moves again goes back);
//   3. a box trigger in the tree of moving things that moved keeps a bit per still item it
//      touches and, per item and axis of the box, how far it may travel before that answer can
//      change: the still spheres and capsules within its reach are tested many at a time
//      (those whose answers still hold are passed over), and only what changed makes or ends a
//      contact (kept as that bit alone: its pair record is made only if the trigger goes back to
//      a list). Other triggers, and any when a still collider changed, query the still tree
//      with their tight box and walk the answer beside their list of still neighbours: new ones
//      are tested exactly, those the box left end, and the rest are tested again only once it
//      has travelled farther than the margin the last exact test left;
//   4. other leaves that moved look in both trees for new candidate pairs (a trigger and
//      anything of another body whose boxes overlap), kept while the boxes overlap and tested
//      exactly when a side changed; contacts that start or end become messages;
//   5. messages go out: exits first, then enters, in a fixed order (by collider registration),
//      so the same inputs give the same game.
// A still scene costs nothing per collider; one moving tool costs one refresh, one query of
// each tree and the exact tests of the hairs near its surface.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/physics/aabb_tree.h"
#include "engine/physics/component_messages.h"
#include "engine/physics/core_columns.h"
#include "engine/physics/geometry.h"
#include "engine/world.h"
#include "platform/physics.h"

namespace eng {

class PhysicsWorld : public WorldModule {
 public:
  PhysicsWorld() = default;
  ~PhysicsWorld() override;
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

  size_t colliderCount() const { return static_cast<size_t>(still_.liveCount() + moving_.leafCount()); }
  size_t candidatePairs() const { return pairs_.size() - freePairs_.size(); }
  size_t touchingPairs() const;
  // Every touching pair as (lower, higher) collider registration slot, sorted: what a check
  // against the plain geometry compares with.
  std::vector<std::pair<const Collider*, const Collider*>> TouchingColliders() const;

  // The collider's world shape as the last look left it (null when it takes no part).
  const phys::WorldShape* WorldShapeOf(const Collider& c) const;

  // A transform that carries colliders has moved (called from the transform itself).
  void TransformMoved(int mover);

 private:
  struct ShapeKey {
    float f[8] = {};
    const void* mesh = nullptr;
    uint64_t meshVersion = 0;
    bool trigger = false;
    bool operator==(const ShapeKey&) const = default;
  };
  struct Link {
    int other;  // the entry on the other side
    int pair;   // the pair in pairs_
  };
  // A still collider whose box a moving trigger's tight box overlapped at its last look, with
  // what the last exact test said (kept in the still tree's order, the order its query gives).
  struct Near {
    int item;  // its place in still_
    int slot;
    int pair;  // their pair while they touch; -1: apart; -2: parts of one body
    uint32_t form;  // the trigger's form (its shape but for where it is) at that test
    double until;   // how far the trigger may travel (in total) before that answer can change
    double untilAlong[3];  // or how far along each of its own axes, all at once
  };
  struct Entry {
    Collider* collider = nullptr;  // null: destroyed (kept until the next step drops its pairs)
    bool used = false;             // false: a free slot
    bool leaving = false;          // switched off: its contacts end at the next step
    bool trigger = false;          // as last read
    bool moving = false;           // its leaf is in the tree of moving things
    bool queued = false;           // in the list of what to look at again
    int proxy = phys::AabbTree::kNull;  // its leaf in moving_, or its item in still_
    int movingAt = -1;             // its place in movingSlots_
    int mover = -1;                // the record of its transform
    // Its transform and that one's parent (as of its last refresh: a new parent moves it), read
    // here by the same-body rule without a visit to the transform.
    const Transform* transform = nullptr;
    const Transform* parent = nullptr;
    uint64_t changedAt = 0;
    uint64_t movedAt = 0;   // the last step its leaf moved
    uint64_t lookedAt = 0;  // the last step it looked for new partners
    // detail::contactHearersAttached when its object was seen to have no component that hears
    // contacts (0: not seen): its messages skip the object while the count stays.
    uint64_t deafAt = 0;
    // The one component of its object that hears contacts, as found at detail::bodyLinksChanged's
    // count `hearerAt` (0: not found).
    Component* hearer = nullptr;
    uint64_t hearerAt = 0;
    // Its rigidbody as looked up at detail::bodyLinksChanged's count `bodyAt` (0: not looked up).
    mutable const Rigidbody* body = nullptr;
    mutable uint64_t bodyAt = 0;
    std::vector<Link> touching;  // entries it is in contact with
    std::vector<Link> partners;  // its candidate pairs (but those kept in `near`)
    // A trigger in the tree of moving things meets still colliders through `near`, looked
    // over again each step it moves; its pairs with them are not in `partners`.
    bool nearing = false;
    int nearingAt = -1;  // its place in nearing_
    uint32_t form = 0;      // counts changes of its shape other than moves
    double travelled = 0;   // how far its centre has gone, in all
    double travelledAlong[3] = {0, 0, 0};  // and along each of its own axes
    std::vector<Near> near;
  };
  // What a moving box trigger keeps of the still things it meets in the plain case (nothing
  // changed behind it): a bit per still item it touches, and its reach.
  struct Sweep {
    bool inBits = false;  // its contacts with still things are here, not in its `near` list
    // A bit per still item: touched, or part of its own body. A contact here has no pair record
    // (but an enter called off this step, until the next looks at the list).
    std::vector<uint64_t> touching;
    std::vector<int> ownParts;       // of those, the parts of its own body (no pair), in order
    // Per axis of the box and still item, how far it may have travelled along that axis (since
    // `base`, with its form `form`) before the last answer can change.
    std::vector<float> until;
    double base[3] = {0, 0, 0};
    uint32_t form = 0;
    // The room it was given around itself when it last looked the still things up, and the
    // runs of the still tree's items within it.
    phys::Aabb reach;
    uint64_t reachBuilt = 0;  // the still tree's build it was looked up in (0: never)
    Vec3 lastCenter{0};       // where its middle was at its last look,
    uint64_t lastAt = 0;      // and that look's step
    std::vector<phys::CoreColumns::Run> runs;
  };
  // What a look at a collider's fields compares (same index as entries_; c is null for a slot
  // that takes no part).
  struct Watch {
    Collider* c = nullptr;
    ColliderShape kind = ColliderShape::Box;
    bool fresh = true;
    ShapeKey key;
    bool stale = false;  // a look over the fields found them changed: read them again
  };
  // What a box, sphere or capsule's world shape took from its fields and its transform's
  // rotation and scale, kept while those stay as they are (same index as entries_): a move
  // alone then only places the shape again.
  struct Form {
    bool known = false;
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    phys::Aabb reach;  // a box: its world box about its centre
    Vec3 dir{0};       // a capsule: its axis in the world, and half its core's length
    float core = 0;
  };
  // A transform carrying colliders, and their slots.
  struct Mover {
    Transform* t = nullptr;
    std::vector<int> slots;
  };
  struct Pair {
    int a = -1, b = -1;  // a < b; -1: a free place
    bool touching = false;
    bool fresh = true;
    bool near = false;  // a moving trigger's pair with a still collider, kept in its `near`
    uint64_t visitedAt = 0;
    // Where the pair stands in a's and b's lists of partners and of contacts, so that it
    // leaves them at once however long they are (a tool has hundreds).
    int partnerA = -1, partnerB = -1, touchA = -1, touchB = -1;
  };
  // A contact that starts or ends, for the end of the step. The colliders are held by plain
  // pointer: one destroyed before its message goes out is in `gone_` by then.
  static constexpr int kSwept = -3;
  struct Message {
    // Made where it is kept (a copy through the stack costs a stall each).
    Message(bool enter, uint64_t key, int pair, Collider* a, Collider* b)
        : key(key), a(a), b(b), pair(pair), enter(enter) {}
    Message() = default;
    uint64_t key;
    Collider* a;
    Collider* b;
    int pair;    // its pair record, kSwept (a sweep's bit alone) or -1
    bool enter;  // they go out exits first, then enters, each by pair (SortMessages)
  };

  static ShapeKey KeyOf(ColliderShape kind, const Collider& c);
  static uint64_t PairKey(int a, int b) {
    const uint32_t lo = static_cast<uint32_t>(a < b ? a : b), hi = static_cast<uint32_t>(a < b ? b : a);
    return (static_cast<uint64_t>(lo) << 32) | hi;
  }
  static bool SameBody(const Collider& a, const Collider& b);
  // SameBody with a's rigidbody already looked up.
  static bool SameBody(const Collider& a, const Rigidbody* ra, const Collider& b);
  // What the same-body rule looked up for one collider, kept across its candidates.
  struct BodyWalk {
    const Rigidbody* body = nullptr;
    bool bodyKnown = false;
    const Transform* walkedFrom = nullptr;
    bool walkedUnder = false;
    // The body's object has no children: only a collider on it is under it (its record, or -1).
    bool bodyBare = false;
    int bodyMover = -1;
  };
  bool PartsOfOneBody(const Entry& e, const Entry& o, BodyWalk& walk) const;
  void Queue(int index);
  void Follow(int index, Transform* t);
  void Unfollow(int index);
  void Refresh(int index);
  // The collider's world shape into `shape`: only placed again when its form is known.
  void PlaceShape(int index, const Collider& c, phys::WorldShape& shape);
  const phys::Aabb& BoxOf(const Entry& e) const {
    return e.moving ? moving_.FatBox(e.proxy) : still_.Box(e.proxy);
  }
  void DropProxy(Entry& e);
  void InsertMoving(int index, const phys::Aabb& bounds, float margin);
  void SettleStillOnes();
  void FindNewPairs();
  void UpdatePairs(std::vector<Message>& out);
  int FindPair(int a, int b) const;
  void ErasePair(int pair);
  void Touch(int pair);
  void Unlink(int pair);
  void DropLink(int owner, std::vector<Link>& list, int at, bool contacts);
  void FreeEntry(int index);
  // A collider being destroyed: its contacts end now, with their exits.
  void EndContactsOf(Collider& c);
  void Dispatch(std::vector<Message>& messages);
  // Puts messages in their order (exits first, then enters, each by pair).
  void SortMessages(std::vector<Message>& messages);
  // Has `c` been destroyed since the batch whose first destroyed collider is gone_[from] began?
  bool Gone(const Collider* c, size_t from) const;
  // The entry of `c`, one of the two colliders the message of `key` names, or null when its
  // slot has been let go since (its collider switched off before the step).
  Entry* EntryOf(const Collider* c, uint64_t key) {
    Entry& lo = entries_[static_cast<size_t>(key >> 32)];
    if (lo.collider == c) return &lo;
    Entry& hi = entries_[static_cast<size_t>(key & 0xffffffffu)];
    return hi.collider == c ? &hi : nullptr;
  }
  // Whether `c` is switched on, read from its entry (which follows it: it is let go as it is
  // switched off) so that a hair's collider is not visited.
  bool SwitchedOn(const Collider* c, uint64_t key);
  // A contact to `self`'s object, which the message of `key` names (its colliders' slots).
  void Tell(Collider& self, uint64_t key, detail::ComponentMessages::TriggerHook hook, Collider& other);
  // Moving triggers and still colliders.
  bool WantsNear(const Entry& e) const {
    return e.used && e.collider && !e.leaving && e.trigger && e.moving && e.proxy != phys::AabbTree::kNull;
  }
  bool Holds(const Near& r, int owner) const;
  void StartNear(int index);
  void StopNear(int index, bool keepPairs);
  void UpdateNearAll(std::vector<Message>& out);
  void UpdateNear(int index, std::vector<Message>& out, bool dirty);
  void SweepNear(int index, std::vector<Message>& out);
  void SweepEnter(int index, int item, std::vector<Message>& out, BodyWalk& walk);
  void SweepLeave(int index, int item, std::vector<Message>& out);
  // The pair record of a contact a sweep held in its bits alone (touching, or an enter called off).
  int SweptPair(int index, int j, bool touching);
  void CallOffSwept(uint64_t key);
  // Whether the still item's bit in the box's sweep (in bits) is a contact held there alone:
  // set, not a part of its own body, with no pair record (an enter called off has one).
  bool SweptContact(const Sweep& sw, int box, int item) const {
    if (!((sw.touching[static_cast<size_t>(item) >> 6] >> (item & 63)) & 1)) return false;
    if (std::binary_search(sw.ownParts.begin(), sw.ownParts.end(), item)) return false;
    return FindPair(box, stillCores_.SlotOf(item)) < 0;
  }
  // Calls f(item, still slot) for each contact the moving box's sweep holds in its bits alone.
  template <class F>
  void ForEachSweptContact(int box, F&& f) const {
    const Entry& e = entries_[static_cast<size_t>(box)];
    if (!e.nearing) return;
    const Sweep& sw = sweeps_[static_cast<size_t>(e.nearingAt)];
    if (!sw.inBits) return;
    size_t part = 0;
    for (size_t w = 0; w < sw.touching.size(); ++w) {
      for (uint64_t bits = sw.touching[w]; bits; bits &= bits - 1) {
        const int k = static_cast<int>(w * 64) + __builtin_ctzll(bits);
        while (part < sw.ownParts.size() && sw.ownParts[part] < k) ++part;
        if (part < sw.ownParts.size() && sw.ownParts[part] == k) continue;
        const int still = stillCores_.SlotOf(k);
        if (FindPair(box, still) < 0) f(k, still);
      }
    }
  }
  bool SweepTouches(int index, int item) const;
  void ToBits(int index);
  void Retest(Sweep& sw, int item) const;
  void ToList(int index);
  void EndNear(int index, const Near& r, std::vector<Message>& out, bool dirty);
  void Release(int index, const Near& r);
  int NewPair(int a, int b);
  static Near Untested(int item, int slot, int pair, uint32_t form);
  void ToNearList(int trigger, int still, int pair);
  void EndPair(int pair, std::vector<Message>& out);
  bool Usable(const Entry& e, int layerMask, QueryTriggers triggers) const;

  std::vector<Entry> entries_;
  std::vector<Watch> watch_;
  std::vector<phys::WorldShape> shapes_;  // same index as entries_
  std::vector<Form> forms_;               // same index as entries_
  std::vector<int> freeSlots_;
  std::vector<Mover> movers_;
  std::vector<int> freeMovers_;
  std::vector<int> queued_;      // slots to look at again at the next sync
  std::vector<int> borrowers_;   // mesh colliders, whose renderer may change its mesh
  std::vector<int> changed_;     // slots refreshed since the last step
  std::vector<int> leaving_;
  std::vector<int> moved_;
  std::vector<int> released_;    // slots to free at the next step
  std::vector<int> visit_;  // the step's pairs to look at
  uint64_t fieldWritesSeen_ = 0;
  phys::StaticTree still_;  // tight boxes of colliders that have stood still for a while
  phys::CoreColumns stillCores_;  // the still tree's spheres and capsules, by item
  uint64_t stillBuilt_ = 0;       // counts the still tree's builds
  phys::AabbTree moving_;   // fat boxes of colliders that are new or have moved
  std::vector<int> movingSlots_;  // the slots in moving_
  std::vector<Pair> pairs_;  // candidate pairs, in places reused as they go
  std::vector<int> freePairs_;
  std::vector<Message> messages_;  // the step's messages (kept to reuse its storage)
  // Colliders destroyed while messages are going out (by a handler), whose messages still to
  // go are dropped; emptied when the outermost batch ends.
  std::vector<const Collider*> gone_;
  // A message's figure as it is sorted (its pair's differing bits, the kind above them) and its
  // place in the step's list.
  struct Ordered {
    uint64_t key;
    uint32_t at;
  };
  std::vector<Ordered> orderScratch_[2];
  std::vector<Message> sortScratch_;
  int dispatching_ = 0;
  std::vector<int> nearing_;       // moving triggers keeping lists of still colliders
  std::vector<Sweep> sweeps_;      // same index as nearing_
  std::vector<Near> nearScratch_;
  phys::CoreColumns::Found sweepScratch_;
  // Something may have changed the still colliders or their pairs behind the moving triggers'
  // lists (a still collider moved, left or was switched off, an enter was called off): every
  // list is looked over, checking what it holds.
  bool nearDirty_ = false;
  uint64_t step_ = 1;
};

// Registers the collider and body components ("BoxCollider", "SphereCollider",
// "CapsuleCollider", "MeshCollider", "Rigidbody") with their fields.
void RegisterPhysicsComponents();

// The UI tells the collider pointer events which screen points it keeps for itself: a press
// there never reaches a collider. Acts on the current world.
void SetPointerBlocker(std::function<bool(Vec2)> blocksPointer);

}  // namespace eng
