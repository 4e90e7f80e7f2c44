// Sections: 1. current world  2. objects and components  3. activation walks
//           4. the frame  5. destroys and scene loads  6. delayed calls and sequences
#include "engine/world.h"

#include <algorithm>
#include <cassert>

#include "platform/log.h"
#include "platform/registry.h"

namespace eng {

// ---------------------------------------------------------------------------------------------
// 1. Current world

namespace {
// Innermost live world. Each World saves the one before it in previous_ and puts it back when
// destroyed, so nested worlds must be destroyed in reverse order of creation.
World* g_current = nullptr;
}

World* World::Current() { return g_current; }

World::World() {
  active_.buildIndex = -1;
  persistent_.persistent = true;
  persistent_.name = "DontDestroyOnLoad";
  previous_ = g_current;
  g_current = this;
}

World::~World() {
  // Tear down as a scene unload would, so OnDisable/OnDestroy run for everything.
  UnloadActiveScene();
  // A copy, because FreeObject erases each object from persistent_.roots while the loops below
  // run.
  std::vector<GameObject*> roots = persistent_.roots;
  // Every root is switched off before one is freed, so an OnDisable hook can still reach objects
  // under the other roots.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) Deactivate(*it);
  for (GameObject* r : roots) DestroyNow(r);
  // A coroutine handle does not free its frame by itself, so frames that are still suspended are
  // destroyed by hand.
  for (auto& s : sequences_)
    if (s.h) s.h.destroy();
  sequences_.clear();
  invokes_.clear();
  // Modules go after the objects, since DestroyNow reports each destroyed component and object to
  // them. Until the next line, hooks that ask for World::Current() still get this world.
  modules_.clear();
  g_current = previous_;
}

TemplateRef World::ResolveTemplate(std::string_view path) const {
  return templateResolver_ ? templateResolver_(path) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// 2. Objects and components

Scene& World::SceneFor(Transform* parent) {
  // A child joins its parent's scene, so something created under a surviving object survives loads
  // too. Without a parent, or when the parent has no scene, the active scene is used.
  if (parent && parent->gameObject()->scene()) return *parent->gameObject()->scene();
  return active_;
}

// The world owns the object through objects_; the returned pointer is valid until FreeObject
// erases that entry.
GameObject* World::CreateObject(std::string name, Transform* parent, bool building) {
  auto obj = std::make_unique<GameObject>(this, std::move(name));
  GameObject* g = obj.get();
  objects_.emplace(g, std::move(obj));
  g->building_ = building;
  Scene& s = SceneFor(parent);
  g->scene_ = &s;
  if (parent) {
    g->transform_.parent_ = parent;
    parent->children_.push_back(&g->transform_);
    g->transform_.MarkDirty();
  } else {
    s.roots.push_back(g);
  }
  const bool parentActive = !parent || parent->gameObject()->activeInHierarchy();
  // Activation waits while this object or its parent is being built; FinishBuilding then activates
  // the whole tree from its root. Under an inactive parent it waits for Activate on that parent.
  if (!building && parentActive && !(parent && parent->gameObject()->building_)) Activate(g);
  return g;
}

// Clears the building mark on the whole tree first and activates afterwards, so the first Awake
// already sees every child in place and unmarked.
void World::FinishBuilding(GameObject* root) {
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->building_ = false;
    for (Transform* c : g->transform_.children_) stack.push_back(c->gameObject());
  }
  Transform* p = root->transform_.parent_;
  const bool parentActive = !p || p->gameObject()->activeInHierarchy();
  if (root->activeSelf_ && parentActive) Activate(root);
}

// Wakes a component added to an active object at once. On an inactive or unfinished object nothing
// happens here, and Activate wakes it later.
void World::OnComponentAttached(GameObject* g, Component* c) {
  if (g->activeInHierarchy_ && !g->building_) {
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    // Checked again after Awake, which may have switched the object off, disabled the component or
    // destroyed it.
    if (c->enabled_ && g->activeInHierarchy_ && !c->destroyQueued_) EnableComponent(c);
  }
}

// Runs after parent_ has been changed: it brings the root lists, the scene pointers and the active
// state into line with the new parent.
void World::OnReparented(GameObject* g) {
  // Moving between roots and children, or between an active and an inactive parent.
  Scene* s = g->scene_;
  Transform* p = g->transform_.parent_;
  // Erased first and added back if it is a root, so the object is never listed twice. One that was
  // a root and stays one moves to the end of the list.
  if (s) std::erase(s->roots, g);
  if (!p && s) s->roots.push_back(g);
  if (p && p->gameObject()->scene_ != s) {
    // Follows its new parent's scene (and every child with it).
    Scene* ns = p->gameObject()->scene_;
    g->WalkTree(true, [ns](const GameObject& o) {
      const_cast<GameObject&>(o).scene_ = ns;
      return true;
    });
  }
  const bool shouldBeActive = g->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
  if (g->building_) return;
  if (shouldBeActive && !g->activeInHierarchy_) Activate(g);
  else if (!shouldBeActive && g->activeInHierarchy_) Deactivate(g);
}

void World::DontDestroyOnLoad(GameObject* g) {
  // Only a root can be moved. A child stays where it is, because its scene follows its parent.
  if (!g || g->transform_.parent_ || g->scene_ == &persistent_) return;
  if (g->scene_) std::erase(g->scene_->roots, g);
  persistent_.roots.push_back(g);
  g->WalkTree(true, [this](const GameObject& o) {
    const_cast<GameObject&>(o).scene_ = &persistent_;
    return true;
  });
}

std::vector<GameObject*> World::AllObjects(bool includeInactive) const {
  std::vector<GameObject*> out;
  for (const Scene* s : {&active_, &persistent_})
    for (GameObject* r : s->roots)
      r->WalkTree(includeInactive, [&](const GameObject& g) {
        // An object passed to Destroy disappears from searches at once, though it is freed only at
        // the end of the frame.
        if (!g.destroyQueued_) out.push_back(const_cast<GameObject*>(&g));
        return true;
      });
  return out;
}

// Returns the first match, with the active scene searched before the surviving objects. Each call
// builds the full object list, so the cost grows with the world.
GameObject* World::Find(std::string_view name, bool includeInactive) const {
  for (GameObject* g : AllObjects(includeInactive))
    if (g->name == name) return g;
  return nullptr;
}

void World::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
  // A snapshot of life-checked references: `fn` may destroy or disable components further down the
  // list, and those are skipped when their turn comes.
  std::vector<Ref<Component>> all;
  for (GameObject* g : AllObjects(false))
    for (auto& c : g->components_)
      if (c->activeAndEnabled_) all.emplace_back(c.get());
  for (auto& c : all)
    if (c && c->activeAndEnabled_) fn(*c);
}

void World::SendApplicationFocus(bool focused) {
  ForEachActiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

// ---------------------------------------------------------------------------------------------
// 3. Activation walks

void World::OnSetActive(GameObject* g, bool on) {
  if (g->activeSelf_ == on) return;
  g->activeSelf_ = on;
  // During building only the flag is stored; FinishBuilding and Activate read it later.
  if (g->building_) return;
  Transform* p = g->transform_.parent_;
  const bool parentActive = !p || p->gameObject()->activeInHierarchy_;
  // Under an inactive parent the flag alone changes. Activate on the parent later picks up the
  // children whose activeSelf_ is set.
  if (!parentActive) return;
  if (on) Activate(g);
  else Deactivate(g);
}

void World::Activate(GameObject* g) {
  if (g->activeInHierarchy_ || g->destroyQueued_) return;
  g->activeInHierarchy_ = true;
  // Components in the order they were added; a hook may add components (walk by index) or
  // switch the object off again (stop then).
  for (size_t i = 0; i < g->components_.size() && g->activeInHierarchy_; ++i) {
    Component* c = g->components_[i].get();
    if (c->destroyQueued_) continue;
    // Awake runs once in a component's life, even if the component is disabled; later activations
    // go straight to OnEnable. The flag is set before the call so that a nested activation cannot
    // repeat it.
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (g->activeInHierarchy_ && c->enabled_ && !c->destroyQueued_) EnableComponent(c);
  }
  if (!g->activeInHierarchy_) return;
  std::vector<Ref<GameObject>> kids;
  for (Transform* t : g->transform_.children_) kids.emplace_back(t->gameObject());
  // Conditions are tested again for each child, because a hook of an earlier sibling may have
  // destroyed it, moved it to another parent or switched this object off.
  for (auto& k : kids)
    if (k && k->activeSelf_ && g->activeInHierarchy_ && k->transform_.parent_ == &g->transform_)
      Activate(k.get());
}

// Mirrors Activate in reverse: children from last to first, then the object's own components from
// last to first. Delayed calls are left in place; only sequences are stopped.
void World::Deactivate(GameObject* g) {
  if (!g->activeInHierarchy_) return;
  std::vector<Ref<GameObject>> kids;
  for (Transform* t : g->transform_.children_) kids.emplace_back(t->gameObject());
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (*it) Deactivate(it->get());
  g->activeInHierarchy_ = false;
  for (size_t i = g->components_.size(); i-- > 0;) {
    // An OnDisable hook may shrink the list, so the index is checked again before use.
    if (i >= g->components_.size()) continue;
    Component* c = g->components_[i].get();
    if (c->activeAndEnabled_) DisableComponent(c);
  }
  // Comes after the hooks. Since activeInHierarchy_ is already false, StartSequence refuses new
  // sequences for this object from here on.
  StopSequencesOfObject(g);
}

void World::EnableComponent(Component* c) {
  if (c->activeAndEnabled_) return;
  c->activeAndEnabled_ = true;
  if (c->receivesFrameCalls_) {
    // The component remembers its index in updatables_, so DisableComponent can clear the slot
    // without a search.
    c->updateSlot_ = static_cast<int>(updatables_.size());
    updatables_.push_back(c);
    // A component switched off and on before its first Start can be queued twice; RunStart checks
    // started_, so Start still runs once.
    if (!c->started_) pendingStart_.push_back(c);
  }
  c->OnEnable();
}

void World::DisableComponent(Component* c) {
  if (!c->activeAndEnabled_) return;
  c->activeAndEnabled_ = false;
  if (c->updateSlot_ >= 0) {
    // The slot is emptied, not erased: a walk may be in progress, and erasing would shift the
    // components behind it away from their stored updateSlot_. RunUpdate closes the gaps later.
    updatables_[static_cast<size_t>(c->updateSlot_)] = nullptr;
    c->updateSlot_ = -1;
  }
  c->OnDisable();
  // Subscriptions made through Listen end with the activation that made them.
  auto subs = std::move(c->subscriptions_);
  c->subscriptions_.clear();
  for (auto& unsub : subs) unsub();
}

void World::OnSetEnabled(Component* c, bool on) {
  if (c->enabled_ == on) return;
  c->enabled_ = on;
  GameObject* g = c->owner_;
  // On an inactive object only enabled_ changes, and Activate reads it when the object comes on.
  if (!g || !g->activeInHierarchy_ || g->building_ || c->destroyQueued_) return;
  if (on) {
    // Reached when a hook enables a component that Activate has not got to yet, for example from
    // the Awake of one added earlier.
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    EnableComponent(c);
  } else {
    DisableComponent(c);
  }
}

// ---------------------------------------------------------------------------------------------
// 4. The frame

void World::RunModules(FrameStage s) {
  for (auto& m : modules_) m->RunStage(s);
}

void World::RunStart() {
  // Components that become active during a Start start in this same stage.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c || !c->activeAndEnabled_ || c->started_ || c->destroyQueued_) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

void World::RunUpdate(bool late) {
  ++walking_;
  // The count is fixed up front: components enabled during this walk are appended past `n` and
  // wait for the next walk.
  const size_t n = updatables_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updatables_[i];
    if (!c || !c->started_ || c->destroyQueued_ || !c->activeAndEnabled_ || c->owner_->destroyQueued_) continue;
    if (late) c->LateUpdate();
    else c->Update();
  }
  --walking_;
  // Only the outermost walk compacts, since moving entries would upset the index of a walk still
  // running. Slots [A, null, C] become [A, C], and C's updateSlot_ goes from 2 to 1.
  if (walking_ == 0) {
    // Compact free slots and renumber.
    size_t w = 0;
    for (size_t i = 0; i < updatables_.size(); ++i)
      if (Component* c = updatables_[i]) {
        c->updateSlot_ = static_cast<int>(w);
        updatables_[w++] = c;
      }
    updatables_.resize(w);
  }
}

void World::RunEndOfFrame() {
  // Same fixed count as in RunUpdate, but gaps are left for the next RunUpdate to close.
  const size_t n = updatables_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updatables_[i];
    if (c && c->started_ && !c->destroyQueued_ && c->activeAndEnabled_) c->OnEndOfFrame();
  }
}

void World::Step(float dt) {
  // The frame runs at the time it starts (the first frame after a load at that load's time);
  // deltaTime is the length of this frame, and the clock moves on when the frame is over.
  dt_ = dt;
  ++frame_;
  RunModules(FrameStage::Input);
  RunModules(FrameStage::PointerEvents);
  RunModules(FrameStage::Physics);
  RunStart();
  RunUpdate(false);
  RunInvokes();
  RunSequences();
  RunModules(FrameStage::Tweens);
  RunUpdate(true);
  RunModules(FrameStage::CameraBlend);
  RunModules(FrameStage::Render);
  RunEndOfFrame();
  // Destroys come before the load, so objects destroyed in this frame are gone before the old
  // scene is torn down.
  FlushDestroys();
  if (pendingLoad_ >= 0) {
    const int idx = pendingLoad_;
    // Cleared before loading, so a load requested by a hook of the new scene is kept for the end
    // of the next frame.
    pendingLoad_ = -1;
    LoadSceneNow(idx);
  }
  time_ += dt;
}

void World::Advance(double seconds, float dt) {
  const long frames = FramesIn(seconds, dt);
  for (long i = 0; i < frames; ++i) Step(dt);
}

// ---------------------------------------------------------------------------------------------
// 5. Destroys and scene loads

void World::Destroy(GameObject* g) {
  if (!g || g->destroyQueued_) return;
  // The whole tree is marked at once, so updates and searches skip the descendants from now on.
  // Only the top object is queued, because DestroyNow takes its children along.
  g->WalkTree(true, [](const GameObject& o) {
    const_cast<GameObject&>(o).destroyQueued_ = true;
    return true;
  });
  destroyQueue_.push_back(g);
}

void World::Destroy(Component* c) {
  if (!c || c->destroyQueued_) return;
  c->destroyQueued_ = true;  // no longer found by GetComponent
  detail::bodyLinksChanged.fetch_add(1, std::memory_order_relaxed);
  componentDestroyQueue_.push_back(c);
}

void World::FlushDestroys() {
  // Destroying may queue more destroys (an OnDestroy that destroys another object).
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Both queues are emptied into locals, so requests made by hooks land in fresh queues for the
    // next pass. Components go first: the queue holds plain pointers, which would dangle once
    // their objects were freed.
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : comps) DestroyComponentNow(c);
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    // Life-checked references, because a queued child may already have been freed with its parent
    // earlier in the same batch.
    std::vector<Ref<GameObject>> refs(objs.begin(), objs.end());
    for (auto& r : refs)
      if (r) DestroyNow(r.get());
  }
}

void World::DestroyComponentNow(Component* c) {
  GameObject* g = c->owner_;
  if (!g) return;
  if (c->activeAndEnabled_) DisableComponent(c);
  StopSequencesOf(c);
  // A component that never ran Awake gets no OnDestroy.
  if (c->awoken_) c->OnDestroy();
  for (auto& m : modules_) m->OnComponentDestroyed(*c);
  std::erase(pendingStart_, c);
  auto it = std::find_if(g->components_.begin(), g->components_.end(),
                         [c](auto& p) { return p.get() == c; });
  // Last use of `c`: modules and pendingStart_ have let go of it by now.
  if (it != g->components_.end()) g->components_.erase(it);
  detail::bodyLinksChanged.fetch_add(1, std::memory_order_relaxed);
}

void World::DestroyNow(GameObject* g) {
  if (g->activeInHierarchy_) Deactivate(g);
  // Children first, then the object itself.
  std::vector<Ref<GameObject>> kids;
  for (Transform* t : g->transform_.children_) kids.emplace_back(t->gameObject());
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (*it) DestroyNow(it->get());
  for (size_t i = g->components_.size(); i-- > 0;) {
    Component* c = g->components_[i].get();
    StopSequencesOf(c);
    if (c->awoken_ && c->alive()) {
      c->awoken_ = false;  // OnDestroy once
      c->OnDestroy();
    }
  }
  // Modules hear about the components while these still exist, after all OnDestroy hooks of the
  // object and before FreeObject.
  for (auto& m : modules_) {
    for (auto& c : g->components_) m->OnComponentDestroyed(*c);
    m->OnObjectDestroyed(*g);
  }
  FreeObject(g);
}

// Removes the object from the places that hold plain pointers to it or its components (parent,
// scene roots, pending starts, update slots) before the memory goes.
void World::FreeObject(GameObject* g) {
  if (Transform* p = g->transform_.parent_) std::erase(p->children_, &g->transform_);
  detail::bodyLinksChanged.fetch_add(1, std::memory_order_relaxed);
  if (g->scene_) std::erase(g->scene_->roots, g);
  // One pass over the pending starts, however many components the object has.
  if (!g->components_.empty() && !pendingStart_.empty())
    std::erase_if(pendingStart_, [g](Component* c) { return c->owner_ == g; });
  for (auto& c : g->components_)
    if (c->updateSlot_ >= 0) updatables_[static_cast<size_t>(c->updateSlot_)] = nullptr;
  objects_.erase(g);  // frees it; its life token goes dead
}

void World::UnloadActiveScene() {
  const int idx = active_.buildIndex;
  for (auto& m : modules_) m->OnSceneUnloading(idx);
  // Life-checked references, since a hook of one root may destroy another.
  std::vector<Ref<GameObject>> roots(active_.roots.begin(), active_.roots.end());
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    if (*it) Deactivate(it->get());
  for (auto& r : roots)
    if (r) {
      // Keeps the object out of searches and makes Activate refuse it while its hooks run.
      r->destroyQueued_ = true;
      DestroyNow(r.get());
    }
  active_.roots.clear();
}

void World::LoadSceneNow(int buildIndex) {
  UnloadActiveScene();
  // Carries out destroys that hooks queued during the unload, before the new scene is built.
  FlushDestroys();
  // Assigned in place, so the address of active_ that objects keep in scene_ stays the same for
  // every load.
  active_ = Scene{};
  active_.buildIndex = buildIndex;
  if (sceneBuilder_) sceneBuilder_(*this, buildIndex);
  for (auto& m : modules_) m->OnSceneLoaded(buildIndex);
  if (onSceneLoaded) onSceneLoaded(buildIndex);
}

// ---------------------------------------------------------------------------------------------
// 6. Delayed calls and timed sequences

void World::AddInvoke(Component* owner, const ComponentType* type, std::string handler, double at,
                      std::function<void()> fn) {
  (void)type;
  // The life token lets RunInvokes drop the call once its owner is gone. Without an owner there is
  // no token, and the call is dropped without running.
  invokes_.push_back({owner, owner ? owner->life() : nullptr, std::move(handler), std::move(fn), at,
                      ++invokeOrder_});
}

void World::AddTimer(std::shared_ptr<LifeToken> life, double at, std::function<void()> fn) {
  // The owner is null, so CancelInvokes for a component does not match a timer; it ends with its
  // life token.
  invokes_.push_back({nullptr, std::move(life), std::string(), std::move(fn), at, ++invokeOrder_});
}

void World::CancelInvokes(Component* owner, std::string_view handler, bool all) {
  std::erase_if(invokes_, [&](const Invoke& i) {
    return i.owner == owner && (all || i.handler == handler);
  });
}

bool World::HasInvoke(const Component* owner, std::string_view handler) const {
  for (auto& i : invokes_)
    if (i.owner == owner && i.handler == handler && i.life && i.life->alive) return true;
  return false;
}

void World::RunInvokes() {
  // Due calls run in time order (then in the order they were made). One that schedules another
  // call for "now" waits for the next frame, so nothing can loop within a frame.
  const uint64_t lastBefore = invokeOrder_;
  // Each pass searches the list afresh for the earliest due call, because the call just run may
  // have added or cancelled others.
  for (;;) {
    size_t best = invokes_.size();
    for (size_t i = 0; i < invokes_.size(); ++i) {
      const Invoke& c = invokes_[i];
      // The small tolerance absorbs rounding in the summed clock: a call for 1.0 is due when time_
      // is 0.999995.
      if (c.at > time_ + 1e-5 || c.order > lastBefore) continue;
      if (best == invokes_.size() || c.at < invokes_[best].at ||
          (c.at == invokes_[best].at && c.order < invokes_[best].order))
        best = i;
    }
    if (best == invokes_.size()) break;
    // Taken out of the list before it runs, so the call may schedule or cancel freely, and
    // HasInvoke no longer counts it.
    Invoke call = std::move(invokes_[best]);
    invokes_.erase(invokes_.begin() + static_cast<long>(best));
    if (!call.life || !call.life->alive) continue;  // ended with its component
    call.fn();
  }
  std::erase_if(invokes_, [](const Invoke& i) { return !i.life || !i.life->alive; });
}

SequenceId World::StartSequence(Component* owner, Sequence seq) {
  // From here the world owns the coroutine frame and must destroy it on every path.
  Sequence::Handle h = seq.Release();
  if (!h) return 0;
  if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
    // An inactive object cannot run sequences: it does not start.
    h.destroy();
    return 0;
  }
  // Ids start at 1, so 0 can mean "not started" here and "none running" in runningSequence_.
  const SequenceId id = ++nextSequence_;
  // Listed before the first Resume, so the body can already be stopped by id or owner. Its first
  // part runs inside this call, up to its first wait.
  sequences_.push_back({id, owner, owner->life(), h});
  Resume(id, h);
  return id;
}

void World::Resume(SequenceId id, Sequence::Handle h) {
  auto& p = h.promise();
  // Clears the wait that has just ended; the body sets a new one when it next suspends.
  p.until = nullptr;
  p.nextFrame = false;
  p.wakeAt = time_;
  // Saved because a sequence may start another one from its body; afterwards the two fields
  // describe the outer sequence again.
  const SequenceId outer = runningSequence_;
  const bool outerStop = stopRunning_;
  runningSequence_ = id;
  stopRunning_ = false;
  h.resume();
  const bool stop = stopRunning_ || h.done();
  runningSequence_ = outer;
  stopRunning_ = outerStop;
  if (stop) {
    // Stopped from inside (its object switched off, say) or finished: free it now that it is
    // no longer running.
    h.destroy();
    // Looked up by id, since the list may have been reallocated during the run. The empty entry is
    // removed later by RunSequences.
    for (auto& s : sequences_)
      if (s.id == id) s.h = nullptr;
  }
}

void World::KillSequence(Running& s) {
  if (!s.h) return;
  // A coroutine may only be destroyed while suspended, so the running one is just flagged and
  // Resume frees it.
  if (s.id == runningSequence_) {
    stopRunning_ = true;  // freed when it suspends
    return;
  }
  s.h.destroy();
  // The entry stays in the list, because the callers are still looping over it.
  s.h = nullptr;
}

void World::StopSequence(SequenceId id) {
  for (auto& s : sequences_)
    if (s.id == id) KillSequence(s);
}

void World::StopSequencesOf(const Component* owner) {
  for (auto& s : sequences_)
    if (s.owner == owner) KillSequence(s);
}

void World::StopSequencesOfObject(const GameObject* obj) {
  // The life token is checked before `owner` is followed, as the component may already be freed.
  for (auto& s : sequences_)
    if (s.h && s.life && s.life->alive && s.owner->gameObject() == obj) KillSequence(s);
}

void World::RunSequences() {
  // Sequences started during this stage wait for the next frame.
  const size_t n = sequences_.size();
  for (size_t i = 0; i < n; ++i) {
    Running& r = sequences_[i];
    if (!r.h) continue;
    // The owner is gone, so the sequence is freed without being resumed.
    if (!r.life || !r.life->alive) {
      KillSequence(r);
      continue;
    }
    auto& p = r.h.promise();
    bool due;
    // A next-frame wait comes first, then a condition, then a time. A condition is evaluated once
    // per frame here, until it returns true.
    if (p.nextFrame) due = true;
    else if (p.until) due = p.until();
    else due = p.wakeAt <= time_ + 1e-5;
    if (!due) continue;
    const SequenceId id = r.id;
    Resume(id, r.h);  // may grow sequences_: do not hold `r` past this
  }
  // Empty entries are removed only when no sequence is running, so the list does not shift under a
  // Resume in progress.
  if (runningSequence_ == 0) std::erase_if(sequences_, [](const Running& r) { return !r.h; });
}

}  // namespace eng
