#include "engine/animation/animation_runner.h"

#include <algorithm>

#include "platform/registry.h"

namespace eng {

void AnimationRunner::Add(Animator* a) {
  if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimationRunner::Remove(Animator* a) { std::erase(animators_, a); }

void AnimationRunner::RunStage(FrameStage stage) {
  if (stage != FrameStage::Tweens) return;
  const float dt = world_.deltaTime();
  // Advancing writes poses and blend-shape weights only; nothing in it can enable or disable
  // an animator, so the list holds still during the walk.
  for (Animator* a : animators_) a->Advance(dt);
}

void RegisterAnimationComponents() {
  Registry::Get().Add<Animator>("Animator");
  Registry::Get().Add<BlendShapes>("BlendShapes");
}

}  // namespace eng
