// The camera service of a world: which cameras, virtual cameras and brains are active, the main
// camera, and the camera stage of the frame (virtual cameras work out their poses, then each
// brain shows its pick).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/world.h"
#include "platform/camera.h"

namespace eng {

class CameraSystem : public WorldModule {
 public:
  void RunStage(FrameStage stage) override;

  // Called by the components when they become active / inactive.
  void Add(Camera* c);
  void Remove(Camera* c);
  void Add(VirtualCamera* v);
  void Remove(VirtualCamera* v);
  void Add(CameraBrain* b);
  void Remove(CameraBrain* b);

  Camera* Main() const;
  const std::vector<Camera*>& cameras() const { return cameras_; }
  // The enabled virtual camera with the highest priority (newest activation wins a tie).
  VirtualCamera* Best() const;
  bool IsLive(const VirtualCamera* v) const;

  // Works out every active virtual camera's pose (the camera stage does this first).
  void UpdateVirtualCameras();

 private:
  std::vector<Camera*> cameras_;
  std::vector<VirtualCamera*> virtualCameras_;
  std::vector<CameraBrain*> brains_;
  uint64_t activations_ = 0;
};

// Registers "Camera", "VirtualCamera" and "CameraBrain" with their fields.
void RegisterCameraComponents();

}  // namespace eng
