#include "engine/render/draw_list.h"

namespace eng {

namespace {
DrawListOverlay g_overlay;
}

void SetDrawListOverlay(DrawListOverlay overlay) { g_overlay = std::move(overlay); }
const DrawListOverlay* DrawListOverlayHook() { return g_overlay ? &g_overlay : nullptr; }

void DrawList::AddMesh(const MeshRef& mesh, const TextureRef& texture, const Mat4& model,
                       Color color, bool unlit) {
  const BatchKey key{mesh.key, texture.key, unlit};
  auto it = batchIndex_.find(key);
  size_t index;
  if (it == batchIndex_.end()) {
    index = batches.size();
    batchIndex_.emplace(key, index);
    MeshBatch b;
    b.mesh = mesh;
    b.texture = texture;
    b.unlit = unlit;
    batches.push_back(std::move(b));
  } else {
    index = it->second;
    // The newest shape of the mesh wins (versions only grow).
    if (mesh.version > batches[index].mesh.version) batches[index].mesh = mesh;
  }
  MeshBatch& b = batches[index];
  if (color.a < 0.999f) b.transparent = true;
  b.instances.push_back({model, color});
}

void DrawList::Clear() {
  batches.clear();
  sprites.clear();
  lines.clear();
  billboards.clear();
  ui.clear();
  batchIndex_.clear();
  hasCamera = false;
}

size_t DrawList::instanceCount() const {
  size_t n = 0;
  for (auto& b : batches) n += b.instances.size();
  return n;
}

}  // namespace eng
