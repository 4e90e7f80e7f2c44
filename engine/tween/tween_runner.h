// The tween runner: the world module that owns every running tween and steps them at the
// tweens stage of the frame. The game talks to it through platform/tween.h.
//
// Tweens live in slots that are reused: a slot is named by its index and a generation that
// changes whenever the slot's tween ends, so a stale handle never reaches a newer tween.
// Slots sit in a deque, so a callback that starts tweens never moves the slot that is
// running it; a tween that ends while the walk is running keeps its callbacks until the walk
// is over, so a callback may cancel its own tween.
//
// The quick lane: when every running tween is a plain move or scale in mid-course (no
// callbacks, no delay), the stage steps packed arrays of them by kind instead of walking the
// slots. No user code runs in such a frame, and each kind writes its own property, so the
// order is of no consequence; as soon as any other tween runs, the lanes are handed back to
// the slots and the stage walks everything in creation order as before.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/world.h"
#include "platform/tween.h"

namespace eng {

class TweenRunner : public WorldModule {
 public:
  enum class Kind : uint8_t {
    Move,
    MoveAxis,
    MoveLocal,
    MoveLocalAxis,
    RotateLocal,
    RotateY,
    RotateAroundLocal,
    Scale,
    Color,
    Value,
  };

  // What a new tween is made of; the runner fills in the rest when it starts.
  struct Setup {
    Kind kind = Kind::Value;
    GameObject* target = nullptr;
    Component* colorComponent = nullptr;  // Color: the component whose colour it drives
    ColorTarget* color = nullptr;         //        and its colour (null: runs as a timer)
    Vec4 from{0.0f};                      // Value: from.x
    Vec4 to{0.0f};                        // the target (Vec3 in xyz, a colour in xyzw)
    Vec3 axis{0.0f, 0.0f, 1.0f};          // RotateAroundLocal
    int component = 0;                    // MoveAxis / MoveLocalAxis: 0 x, 1 y, 2 z
    float seconds = 0.0f;
  };

  explicit TweenRunner(World& world);
  ~TweenRunner() override;

  TweenHandle Start(const Setup& setup);

  // Handle operations (a stale handle does nothing).
  void SetDelay(const TweenHandle& h, float seconds);
  void SetEase(const TweenHandle& h, Ease e);
  void SetPingPong(const TweenHandle& h, int trips);  // trips < 0: forever
  void SetLoop(const TweenHandle& h, int cycles);     // cycles < 0: forever
  void SetOnUpdate(const TweenHandle& h, std::function<void(float)> fn);
  void SetOnComplete(const TweenHandle& h, std::function<void()> fn);
  void SetOwner(const TweenHandle& h, const std::shared_ptr<LifeToken>& life, GameObject* obj);
  bool IsRunning(const TweenHandle& h) const;
  void Cancel(const TweenHandle& h);

  void Cancel(GameObject* obj);
  void CancelAll();
  bool IsTweening(GameObject* obj) const;
  int RunningCount() const;

  // The runner a handle was made by, if it still exists.
  static TweenRunner* FromHandle(const TweenHandle& h);

  void RunStage(FrameStage stage) override;
  void OnSceneUnloading(int buildIndex) override;
  void OnObjectDestroyed(GameObject& obj) override;
  void OnComponentDestroyed(Component& c) override;

 private:
  enum class Repeat : uint8_t { Once, PingPong, Loop };
  enum class State : uint8_t { Free, Active, Ended };

  struct Slot {
    uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Value;
    Ease ease = Ease::Linear;
    Repeat repeat = Repeat::Once;
    bool started = false;
    bool warnedNoColor = false;
    int component = 0;
    int legs = 1;  // legs in all (a ping-pong trip is two); -1 forever
    int leg = 0;
    float duration = 0.0f;
    double perSecond = 0.0;  // 1 / duration: a leg's progress is its time times this
    float delayLeft = 0.0f;
    double legElapsed = 0.0;
    long createdFrame = 0;
    int lane = -1;  // its quick lane, while in one
    int lanePlace = -1;
    Ref<GameObject> target;
    std::shared_ptr<LifeToken> colorLife;  // set for colour tweens of a component
    ColorTarget* color = nullptr;
    std::shared_ptr<LifeToken> ownerLife;  // an extra owner, when one was given
    GameObject* ownerObject = nullptr;     // read only while ownerLife is alive
    Vec4 from{0.0f}, to{0.0f};
    Quat fromRotation{1, 0, 0, 0}, toRotation{1, 0, 0, 0};
    Vec3 axis{0.0f, 0.0f, 1.0f};
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
  };
  struct Entry {
    uint32_t slot;
    uint32_t generation;
  };
  // One tween in a quick lane: what its step reads, packed into 64 bytes.
  struct LaneTween {
    Transform* t;
    double elapsed;  // in this leg (the slot's copy is stale while it is here)
    double duration;
    double perSecond;
    Vec3 from, way;  // way: to - from
    uint32_t slot;   // kNoSlot: gone
    uint16_t shape;  // its Ease, with kWayBack on the way back of a ping-pong; 0: linear, out
  };
  static constexpr uint16_t kWayBack = 0x100;
  static_assert(sizeof(LaneTween) == 64);
  // Beside it, read only in a frame after an object or component went.
  struct LaneLives {
    const LifeToken* life;   // its object's
    const LifeToken* owner;  // its owner's, or null
  };
  static constexpr uint32_t kNoSlot = 0xffffffffu;
  static constexpr int kLaneMoveLocal = 0, kLaneScale = 1, kLanes = 2;

  Slot* Resolve(const TweenHandle& h);
  const Slot* Resolve(const TweenHandle& h) const;
  Slot* ResolveToChange(const TweenHandle& h);
  bool Alive(const Slot& s) const;
  void End(uint32_t index);
  void Release(uint32_t index);
  // Advances one tween by dt; false when it ended (finished, cancelled or dropped).
  bool Advance(uint32_t index, float dt);
  void Begin(Slot& s);
  // Writes the tween's value for eased progress e (e = 0 and e = 1 write the ends exactly);
  // returns what OnUpdate hears.
  float Apply(Slot& s, float e);
  int LastLeg(const Slot& s) const { return s.legs - 1; }
  static int LaneFor(const Slot& s);  // -1: not for a lane
  static uint16_t Shape(const Slot& s);
  void FillLanes();
  void EmptyLanes();  // back to the slots
  void LeaveLane(Slot& s);
  void RunLanes(float dt);
  template <int kLane, bool kCheckLives>
  void RunLane(float dt);

  World& world_;
  uint32_t serial_;
  std::deque<Slot> slots_;
  std::vector<uint32_t> free_;
  std::vector<Entry> active_;  // creation order; stale entries are skipped and compacted
  std::vector<uint32_t> endedDuringWalk_;
  int walking_ = 0;
  std::vector<LaneTween> lanes_[kLanes];
  std::vector<LaneLives> laneLives_[kLanes];
  bool quick_ = false;  // the lanes hold every running tween
  bool endedQuick_ = false;
  bool livesChanged_ = true;  // an object or component went since the lanes last looked
};

}  // namespace eng
