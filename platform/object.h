// Scene objects, their transforms and the components attached to them.
//
// Sections: 1. life tokens and Ref<T>  2. Transform  3. Component  4. GameObject
//
// Lifecycle of a component (driven by the engine, never by overrides calling a base class):
//   Awake        once, the first time its object is active in the hierarchy (an object that
//                starts inactive is created on its first activation, not at scene load);
//   OnEnable     every time it becomes enabled and active in the hierarchy;
//   Start        once, before its first Update (at the Start stage of the next frame);
//   Update, LateUpdate, OnEndOfFrame   every frame while enabled and active;
//   OnDisable    every time it stops being enabled and active in the hierarchy;
//   OnDestroy    once, when destroyed (only if it was ever created).
// On activation parents run before children, and within an object components run in the order
// they were added; on deactivation the same walk runs in reverse.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math.h"

namespace eng {

class GameObject;
class Component;
class TweenStarter;
class Sequence;
class Collider;
class World;
class PhysicsWorld;
struct Scene;

// ---------------------------------------------------------------------------------------------
// 1. Life tokens. Every object and component owns a token that flips to dead when it is
// destroyed; a Ref<T> reads as null from then on, so scheduled work and fields that point at
// a destroyed object never touch freed memory.

struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }
  const std::shared_ptr<LifeToken>& life() const { return life_; }
  bool alive() const { return life_->alive; }

 private:
  std::shared_ptr<LifeToken> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p), life_(p ? p->life() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.get()), life_(o.get() ? o.get()->life() : nullptr) {}

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> life_;
};

// ---------------------------------------------------------------------------------------------
// 2. Transform: local position, rotation and scale under an optional parent. World values are
// computed from the parent chain and cached until something above changes.

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    Moved();
  }
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q);
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& deg);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s) {
    localScale_ = s;
    turned_ = true;
    Moved();
  }

  Vec3 position() const;
  void SetPosition(const Vec3& p);
  Quat rotation() const;
  void SetRotation(const Quat& q);
  Vec3 eulerAngles() const;
  void SetEulerAngles(const Vec3& deg);
  Vec3 lossyScale() const;
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const;
  Vec3 InverseTransformDirection(const Vec3& d) const;
  Vec3 forward() const;  // +Z
  Vec3 right() const;    // +X
  Vec3 up() const;       // +Y

  void Translate(const Vec3& delta, Space space = Space::Self);
  void Rotate(const Vec3& eulerDeg, Space space = Space::Self);
  void RotateAround(const Vec3& point, const Vec3& axis, float deg);
  void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  // Finds a descendant by a '/'-separated path of child names ("Cabeza/Cabello").
  Transform* Find(std::string_view path) const;
  Transform* root();
  bool IsChildOf(const Transform* other) const;

  // Bumped every time this transform or one above it moves; lets caches know they are stale.
  uint64_t version() const;

 private:
  friend class World;
  friend class PhysicsWorld;
  void MarkDirty();
  // A move of a transform with nothing to tell (no children, no colliders) stays inline: the
  // tweens move thousands of them a frame.
  void Moved() {
    if (physicsWatch_ || !children_.empty()) {
      MarkDirty();
      return;
    }
    dirty_ = true;
    ++version_;
  }
  // What a move reads and writes comes first, together, so a tween's write touches as few cache
  // lines as it can.
  // Set while colliders on this object take part in physics: it hears every move at once, so
  // still colliders are never looked at.
  PhysicsWorld* physicsWatch_ = nullptr;
  mutable uint64_t version_ = 1;
  Vec3 localPosition_{0, 0, 0};
  mutable bool dirty_ = true;
  // The rotation, the scale or the parent changed since the world matrix was worked out (a
  // root that only moved keeps all of it but where it is).
  mutable bool turned_ = true;
  std::vector<Transform*> children_;
  Vec3 localScale_{1, 1, 1};
  int physicsMover_ = -1;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  Quat localRotation_{1, 0, 0, 0};
  mutable Mat4 world_{1.0f};
};

// ---------------------------------------------------------------------------------------------
// 3. Component

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const;
  const std::string& name() const;

  // A component can be switched off on its own (an animator, a collider, a drag handle).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const { return activeAndEnabled_; }
  // Destroy has been called on it (it goes at the end of the frame).
  bool destroying() const { return destroyQueued_; }
  // False for engine components whose trigger hooks do nothing and cannot be overridden
  // (colliders, bodies): contacts skip them.
  bool hearsContacts() const { return hearsContacts_; }

  // The registered type name ("AfeitarMaquina"), or "" for unregistered types.
  std::string_view TypeName() const;

  // Delayed calls: run the handler registered under `handler` for this component's type after
  // `seconds` of game time. They run even when the object has become inactive; they end when
  // the component is destroyed.
  void Invoke(std::string_view handler, float seconds);
  void InvokeFn(float seconds, std::function<void()> fn, std::string_view label = {});
  void CancelInvoke();
  void CancelInvoke(std::string_view handler);
  bool IsInvoking(std::string_view handler) const;

  // Tweens owned by this component (platform/tween.h): they go when it does.
  TweenStarter Tweens();
  // Starts a timed sequence owned by this component (platform/timing.h); it stops when the
  // object becomes inactive or is destroyed.
  unsigned long RunSequence(Sequence seq);

  // Subscribes to a static event while this component is active: the engine removes every
  // subscription made this way when the component becomes inactive, so calling Listen in
  // OnEnable subscribes exactly once per activation.
  template <class Ev, class F>
  void Listen(Ev& event, F&& fn) {
    auto id = event.Add(std::forward<F>(fn));
    subscriptions_.push_back([&event, id] { event.Remove(id); });
  }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnEndOfFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // Pointer events on a collider of this object (pressed, dragged every frame while held,
  // released), delivered to every component of the object.
  virtual void OnPointerDown() {}
  virtual void OnPointerDrag() {}
  virtual void OnPointerUp() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

  // Engine components (colliders, renderers) that need no per-frame calls turn this off so
  // thousands of them cost nothing in the update walk.
  void SetReceivesFrameCalls(bool on) { receivesFrameCalls_ = on; }
  // Only for a component whose OnTriggerEnter and OnTriggerExit are final and do nothing.
  void SetHearsNoContacts() { hearsContacts_ = false; }

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool activeAndEnabled_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyQueued_ = false;
  bool receivesFrameCalls_ = true;
  bool hearsContacts_ = true;
  int updateSlot_ = -1;
  std::vector<std::function<void()>> subscriptions_;
};

namespace detail {
// Counts the components that hear contacts attached anywhere: an object seen to have none at
// one count still has none while the count stays (the physics service skips it then).
inline std::atomic<uint64_t> contactHearersAttached{1};
// Counts what can change the rigidbody a collider belongs to: a component attached or
// destroyed, a parent changed, an object freed. A body looked up at one count is still the
// body while the count stays (the physics service keeps its moving triggers' bodies so).
inline std::atomic<uint64_t> bodyLinksChanged{1};
}  // namespace detail

// Base for components that are "behaviours" in the game's sense: the same thing here.
using Behaviour = Component;

// ---------------------------------------------------------------------------------------------
// 4. GameObject

class GameObject : public Object {
 public:
  GameObject(World* world, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  World* world() const { return world_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool destroyed() const { return destroyQueued_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  // Attaches an already built component (used by the content loader).
  Component* Attach(std::unique_ptr<Component> c);

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyQueued_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyQueued_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    WalkTree(includeInactive, [&](const GameObject& g) {
      if (!found) found = g.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    WalkTree(includeInactive, [&](const GameObject& g) {
      for (T* t : g.GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }

  // Depth-first walk (self first); `visit` returns false to stop.
  void WalkTree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  World* world_;
  Scene* scene_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  bool building_ = false;  // true while the loader fills it in; activation waits
};

}  // namespace eng
