// Pointer events on colliders. On the frame the primary pointer goes down, a ray from the main
// camera through the pointer (every layer but "Ignore Raycast", triggers included, up to the
// far clip plane) picks the closest collider; its object's active and enabled components get
// OnPointerDown. On each later frame while the pointer is held they get OnPointerDrag, and on
// the frame it goes up OnPointerUp. Drag and up are delivered only while that collider is
// enabled on an active object (a release while it is off is lost, and the press is forgotten
// all the same). A press on a point the UI keeps (see SetPointerBlocker) reaches no collider.
#pragma once

#include <functional>

#include "engine/world.h"
#include "platform/math.h"
#include "platform/physics.h"

namespace eng {

class ColliderPointerEvents : public WorldModule {
 public:
  explicit ColliderPointerEvents(World& world) : world_(world) {}
  void RunStage(FrameStage stage) override;

  void SetBlocker(std::function<bool(Vec2)> blocks) { blocker_ = std::move(blocks); }
  // The collider the current press landed on (null when none, or once released).
  Collider* pressed() const { return pressed_.get(); }

 private:
  World& world_;
  std::function<bool(Vec2)> blocker_;
  Ref<Collider> pressed_;
  bool holding_ = false;
};

}  // namespace eng
