/*
 * Turns the primary button's state into one press at a time. The frame it goes down casts a ray
 * and remembers the collider hit; later frames send drag or up to that same collider without
 * casting again, wherever the pointer has gone.
 */
#include "engine/physics/pointer_events.h"

#include "engine/camera/camera_system.h"
#include "engine/input_state.h"
#include "engine/physics/component_messages.h"
#include "engine/physics/physics_world.h"

namespace eng {

namespace {
bool Live(const Collider* c) {
  return c && c->isActiveAndEnabled() && !c->destroying() && !c->gameObject()->destroyed();
}
}  // namespace

void ColliderPointerEvents::RunStage(FrameStage stage) {
  if (stage != FrameStage::PointerEvents) return;
  const InputState* input = world_.GetModule<InputState>();
  if (!input) return;
  using M = detail::ComponentMessages;

  if (input->down(0)) {
    pressed_ = nullptr;
    // Set before the early returns, so a press that the UI keeps or that hits nothing still runs
    // to its release, with pressed_ null and no messages.
    holding_ = true;
    const Vec2 pos = input->position();
    if (blocker_ && blocker_(pos)) return;  // the UI has it
    CameraSystem* cams = world_.GetModule<CameraSystem>();
    PhysicsWorld* physics = world_.GetModule<PhysicsWorld>();
    Camera* cam = cams ? cams->Main() : nullptr;
    if (!cam || !physics) return;
    RaycastHit hit;
    if (!physics->Raycast(cam->ScreenPointToRay(pos), cam->farClipPlane, LayerMask::kDefaultRaycastLayers,
                          QueryTriggers::Collide, hit))
      return;
    pressed_ = hit.collider;
    M::Send(*hit.collider->gameObject(), M::PointerDown());
    return;
  }
  if (!holding_) return;
  if (input->held(0)) {
    if (Collider* c = pressed_.get(); Live(c)) M::Send(*c->gameObject(), M::PointerDrag());
    return;
  }
  // Released (this frame, or lost while we were not looking).
  holding_ = false;
  Collider* c = pressed_.get();
  // Cleared before the send, so a handler that asks pressed() during OnPointerUp gets null.
  pressed_ = nullptr;
  if (Live(c)) M::Send(*c->gameObject(), M::PointerUp());
}

// With no current world or no such module the function is dropped, not kept for later; an empty
// one lifts the block.
void SetPointerBlocker(std::function<bool(Vec2)> blocksPointer) {
  World* w = World::Current();
  if (!w) return;
  if (auto* p = w->GetModule<ColliderPointerEvents>()) p->SetBlocker(std::move(blocksPointer));
}

}  // namespace eng
