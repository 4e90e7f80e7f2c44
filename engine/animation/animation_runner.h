// The animation runner: the world module that advances every enabled Animator once a frame,
// at the tweens stage (after Update, so parameters set in Update count the same frame).
#pragma once

#include <vector>

#include "engine/world.h"
#include "platform/animation.h"

namespace eng {

class AnimationRunner : public WorldModule {
 public:
  explicit AnimationRunner(World& world) : world_(world) {}

  void Add(Animator* a);
  void Remove(Animator* a);
  size_t count() const { return animators_.size(); }

  void RunStage(FrameStage stage) override;

 private:
  World& world_;
  std::vector<Animator*> animators_;  // enabled ones, in the order they were enabled
};

// Registers "Animator" and "BlendShapes" with the component registry.
void RegisterAnimationComponents();

}  // namespace eng
