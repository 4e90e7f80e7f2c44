// The data of a camera snapshot (platform/snapshot.h): one frame's scene part of a DrawList
// from the snapshot's camera, made self-contained: meshes that are not the shared primitives
// and painted textures are copied into it, so it can be drawn after the scene has changed.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/draw_list.h"
#include "platform/snapshot.h"

namespace eng {

class CameraSnapshot {
 public:
  uint64_t id = 0;
  int width = 0, height = 0;
  DrawList scene;  // camera, meshes, sprites, lines, billboards, lights; no interface
  std::vector<std::shared_ptr<const MeshData>> meshes;  // copies the scene's batches point at
  std::vector<std::vector<uint8_t>> textures;         // copies of painted textures
};

}  // namespace eng
