/*
 * Captures what a camera sees as a draw list that can outlive the scene's current state. It sets
 * up a projection for the requested picture size, gathers the scene through the same AddSceneDraws
 * as a normal frame, then replaces borrowed mesh and texture pointers with copies owned by the
 * snapshot. The copies get new keys, so they are not mistaken for the live originals.
 */
#include "engine/render/snapshot.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera_view.h"
#include "engine/world.h"
#include "platform/camera.h"
#include "platform/mesh.h"

namespace eng {

namespace {

// Keys of the snapshot's own copies, far from the ids the frame's draw lists hand out.
uint64_t g_nextKey = uint64_t{1} << 62;
uint64_t g_nextId = 1;

// Compares addresses, not contents: a copy of the cube mesh does not count as shared.
bool IsSharedPrimitive(const MeshData* data) {
  for (PrimitiveType t : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                          PrimitiveType::Capsule, PrimitiveType::Plane, PrimitiveType::Quad})
    if (SharedPrimitive(t).get() == data) return true;
  return false;
}

}  // namespace

std::shared_ptr<const CameraSnapshot> TakeSnapshot(const Camera& camera, int width, int height, float zoom) {
  World* world = World::Current();
  if (!world || !camera.gameObject()) return nullptr;
  auto snap = std::make_shared<CameraSnapshot>();
  snap->id = g_nextId++;
  snap->width = std::clamp(width, 1, 4096);
  snap->height = std::clamp(height, 1, 4096);
  DrawList& list = snap->scene;
  list.screenWidth = snap->width;
  list.screenHeight = snap->height;

  // The camera's own view, as wide as the screen shows it.
  const float aspect = static_cast<float>(snap->width) / static_cast<float>(snap->height);
  // A NaN would pass through std::clamp, so non-finite zooms become 1. Zoom 2 halves the visible
  // width.
  const float closer = std::isfinite(zoom) ? std::clamp(zoom, 1.0f, 8.0f) : 1.0f;
  const float screenAspect = camera.aspect() / closer;
  list.hasCamera = true;
  list.cameraPosition = camera.transform()->position();
  list.view = camera.ViewMatrix();
  if (camera.orthographic) {
    const float w = camera.orthographicSize * screenAspect, h = w / aspect;
    list.projection = glm::ortho(-w, w, -h, h, camera.nearClipPlane, camera.farClipPlane);
  } else {
    const float halfWidth = std::tan(camera.fieldOfView * kDeg2Rad * 0.5f) * screenAspect;
    // The width is kept and the height follows: a 60 degree camera with aspect 0.5625 has a half
    // width of about 0.325, so a square picture gets a vertical angle of about 36 degrees.
    const float fovY = 2.0f * std::atan(halfWidth / aspect);
    list.projection = glm::perspective(fovY, aspect, camera.nearClipPlane, camera.farClipPlane);
  }
  SetSceneBackground(camera, list);
  AddSceneDraws(*world, list);

  // Self-contained: what may change or go with the scene is copied.
  for (MeshBatch& b : list.batches) {
    if (b.mesh.data && !IsSharedPrimitive(b.mesh.data)) {
      snap->meshes.push_back(std::make_shared<const MeshData>(*b.mesh.data));
      b.mesh = {snap->meshes.back().get(), g_nextKey++, 1};
    }
    if (b.texture) {
      const size_t bytes = static_cast<size_t>(b.texture.width) * static_cast<size_t>(b.texture.height) * 4;
      snap->textures.emplace_back(b.texture.rgba, b.texture.rgba + bytes);
      // Growing `textures` moves the inner vectors but not their buffers, so pointers set for
      // earlier batches stay valid.
      b.texture.rgba = snap->textures.back().data();
      b.texture.key = g_nextKey++;
      b.texture.dirty = {};
    }
  }
  return snap;
}

int SnapshotWidth(const CameraSnapshot& s) { return s.width; }
int SnapshotHeight(const CameraSnapshot& s) { return s.height; }
uint64_t SnapshotId(const CameraSnapshot& s) { return s.id; }

}  // namespace eng
