// The world: every live object, the loaded scene and the surviving objects, the frame loop,
// delayed calls and timed sequences, and the service modules (physics, tweens, input, ...).
//
// One frame, always in this order (World::Step):
//   1. input is sampled                         (modules, FrameStage::Input)
//   2. UI and collider pointer events           (modules, FrameStage::PointerEvents)
//   3. physics: trigger enter/exit from the positions the last frame left
//                                               (modules, FrameStage::Physics)
//   4. Start of behaviours that became active since the last Start stage
//   5. Update
//   6. delayed calls, then timed sequences, whose time has come
//   7. tweens                                   (modules, FrameStage::Tweens)
//   8. LateUpdate
//   9. camera blending                          (modules, FrameStage::CameraBlend)
//  10. render                                   (modules, FrameStage::Render)
//  11. end of frame (OnEndOfFrame)
//  12. pending destroys, then a requested scene load
// A frame runs at the game time it starts at; time() moves on by deltaTime() when it ends.
//
// What happens when things change during a walk:
//  - a behaviour that becomes active during a frame starts at the next Start stage (stage 4 of
//    this frame if it is still to come, else the next frame) and gets no Update before it starts;
//  - a behaviour disabled or destroyed during Update gets no further calls in that frame
//    (Destroy itself takes effect at stage 12, but a destroyed component is skipped);
//  - objects spawned during Update are created and become active at once;
//  - an event handler removed during a raise is still called by that raise.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/fixed_step.h"
#include "platform/object.h"
#include "platform/scenes.h"
#include "platform/timing.h"

namespace eng {

class ComponentType;

struct Scene {
  int buildIndex = -1;
  std::string name;
  bool persistent = false;  // the scene of the objects that survive loads
  std::vector<GameObject*> roots;
};

enum class FrameStage { Input, PointerEvents, Physics, Tweens, CameraBlend, Render };

// A service that takes part in the frame (physics, tweens, pointer input, cameras, ...).
class WorldModule {
 public:
  virtual ~WorldModule() = default;
  virtual void RunStage(FrameStage /*stage*/) {}
  // An object is about to be freed (after its components' OnDestroy).
  virtual void OnObjectDestroyed(GameObject& /*obj*/) {}
  virtual void OnComponentDestroyed(Component& /*c*/) {}
  // The loaded scene is about to be torn down / a new one has been built.
  virtual void OnSceneUnloading(int /*buildIndex*/) {}
  virtual void OnSceneLoaded(int /*buildIndex*/) {}
};

// Builds the scene with a build index into the world (the content loader); false when the
// index has no scene. Errors in content are thrown as ContentError.
using SceneBuilder = std::function<bool(World&, int buildIndex)>;
using TemplateResolver = std::function<TemplateRef(std::string_view path)>;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the static facades (Scenes, Time, Instantiate, ...) act on.
  static World* Current();

  // ---- modules
  template <class T>
  T* AddModule(std::unique_ptr<T> m) {
    T* raw = m.get();
    modules_.push_back(std::move(m));
    moduleIndex_[typeid(T)] = raw;
    return raw;
  }
  template <class T>
  T* GetModule() const {
    auto it = moduleIndex_.find(typeid(T));
    return it == moduleIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // ---- content hooks
  void SetSceneBuilder(SceneBuilder b) { sceneBuilder_ = std::move(b); }
  void SetTemplateResolver(TemplateResolver r) { templateResolver_ = std::move(r); }
  TemplateRef ResolveTemplate(std::string_view path) const;
  void SetSceneCount(int n) { sceneCount_ = n; }
  int sceneCount() const { return sceneCount_; }
  // Called after every scene load (the scenario runner traces it).
  std::function<void(int)> onSceneLoaded;

  // ---- objects
  // A new object; under `parent` when given, else a root of the active scene. While
  // `building` is true it is not activated until FinishBuilding is called on its root.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr, bool building = false);
  void FinishBuilding(GameObject* root);
  void Destroy(GameObject* obj);
  void Destroy(Component* c);
  void DontDestroyOnLoad(GameObject* obj);
  // Destroys now, outside the frame (content loading and tests); hooks run as at end of frame.
  void DestroyImmediate(GameObject* obj) { DestroyNow(obj); }
  std::vector<GameObject*> AllObjects(bool includeInactive) const;
  GameObject* Find(std::string_view name, bool includeInactive) const;
  Scene& activeScene() { return active_; }
  Scene& persistentScene() { return persistent_; }
  size_t objectCount() const { return objects_.size(); }

  // ---- scenes
  void RequestLoad(int buildIndex) { pendingLoad_ = buildIndex; }
  int pendingLoad() const { return pendingLoad_; }
  // Loads now (used at start-up and by the end-of-frame stage).
  void LoadSceneNow(int buildIndex);

  // ---- time
  double time() const { return time_; }
  float deltaTime() const { return dt_; }
  long frameCount() const { return frame_; }

  // Runs one frame of `dt` seconds.
  void Step(float dt);
  // Runs frames of `dt` until `seconds` have passed.
  void Advance(double seconds, float dt = kFixedStep);

  // ---- scheduling (used by Component and the timing facade)
  void AddInvoke(Component* owner, const ComponentType* type, std::string handler, double at,
                 std::function<void()> fn);
  // A call owned by whatever `life` belongs to (an object): it is dropped if that goes first.
  void AddTimer(std::shared_ptr<LifeToken> life, double at, std::function<void()> fn);
  void CancelInvokes(Component* owner, std::string_view handler, bool all);
  bool HasInvoke(const Component* owner, std::string_view handler) const;
  SequenceId StartSequence(Component* owner, Sequence seq);
  void StopSequence(SequenceId id);
  void StopSequencesOf(const Component* owner);
  void StopSequencesOfObject(const GameObject* obj);
  size_t pendingInvokes() const { return invokes_.size(); }
  size_t runningSequences() const { return sequences_.size(); }

  // Calls `fn(component)` for every live component, for a module or a program that needs to
  // reach all of them (application focus, say).
  void ForEachActiveComponent(const std::function<void(Component&)>& fn);
  // Delivers the application focus change to every active component.
  void SendApplicationFocus(bool focused);

  // ---- called by GameObject / Component
  void OnSetActive(GameObject* g, bool on);
  void OnSetEnabled(Component* c, bool on);
  void OnComponentAttached(GameObject* g, Component* c);
  void OnReparented(GameObject* g);

 private:
  struct Invoke {
    Component* owner;
    std::shared_ptr<LifeToken> life;
    std::string handler;
    std::function<void()> fn;
    double at;
    uint64_t order;
  };
  struct Running {
    SequenceId id;
    Component* owner;
    std::shared_ptr<LifeToken> life;
    Sequence::Handle h;
  };

  void Activate(GameObject* g);
  void Deactivate(GameObject* g);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void RunStart();
  void RunUpdate(bool late);
  void RunEndOfFrame();
  void RunInvokes();
  void RunSequences();
  void RunModules(FrameStage s);
  void FlushDestroys();
  void DestroyNow(GameObject* g);
  void DestroyComponentNow(Component* c);
  void FreeObject(GameObject* g);
  void UnloadActiveScene();
  void Resume(SequenceId id, Sequence::Handle h);
  void KillSequence(Running& s);
  Scene& SceneFor(Transform* parent);

  std::vector<std::unique_ptr<WorldModule>> modules_;
  std::unordered_map<std::type_index, WorldModule*> moduleIndex_;
  SceneBuilder sceneBuilder_;
  TemplateResolver templateResolver_;
  int sceneCount_ = 0;

  std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
  Scene active_;
  Scene persistent_;
  std::vector<Component*> updatables_;  // null = a free slot, compacted after the walk
  std::vector<Component*> pendingStart_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  int walking_ = 0;
  int pendingLoad_ = -1;

  std::vector<Invoke> invokes_;
  uint64_t invokeOrder_ = 0;
  std::vector<Running> sequences_;
  SequenceId nextSequence_ = 0;
  SequenceId runningSequence_ = 0;
  bool stopRunning_ = false;

  double time_ = 0;
  float dt_ = 0;
  long frame_ = 0;
  World* previous_ = nullptr;
};

}  // namespace eng
