/*
 * Collects a frame's meshes into instanced batches and condenses the list into hashes that show
 * whether the picture has changed. AddMesh finds a batch through an index that must stay in step
 * with the batch vector. The full fingerprint starts from the scene's hash and then mixes in one
 * hash per interface element, in paint order. One process-wide overlay function is also held here
 * for BuildDrawList to call.
 */
#include "engine/render/draw_list.h"

#include "engine/fnv_hash.h"

#include <string>

namespace eng {

namespace {
DrawListOverlay g_overlay;
}

void SetDrawListOverlay(DrawListOverlay overlay) { g_overlay = std::move(overlay); }
// An empty function is reported as null, because calling an empty std::function throws.
const DrawListOverlay* DrawListOverlayHook() { return g_overlay ? &g_overlay : nullptr; }

void DrawList::AddMesh(const MeshRef& mesh, const TextureRef& texture, const Mat4& model,
                       Color color, bool unlit) {
  // Version and colour are not in the key: a re-shaped mesh still finds its batch, and differently
  // coloured instances share one.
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
  // One see-through instance marks the whole batch; alpha 0.9995 still counts as opaque.
  if (color.a < 0.999f) b.transparent = true;
  b.instances.push_back({model, color});
}

void DrawList::Clear() {
  batches.clear();
  sprites.clear();
  lines.clear();
  billboards.clear();
  ui.clear();
  // Must go together with `batches`, or AddMesh would follow an old index into an empty vector.
  batchIndex_.clear();
  hasCamera = false;
}

uint64_t DrawList::SceneFingerprint() const {
  FnvHash h;
  h.Add(hasCamera);
  h.Add(view);
  h.Add(projection);
  h.Add(screenWidth);
  h.Add(screenHeight);
  h.Add(background);
  h.Add(backgroundBottom);
  h.Add(keyLightDirection);
  h.Add(keyLightColor);
  for (const MeshBatch& b : batches) {
    h.Add(b.mesh.key);
    h.Add(b.mesh.version);
    h.Add(b.texture.key);
    // A texture that changed this frame always makes a new picture.
    h.Add(b.texture.dirty.empty() ? 0 : 1 + h.h);
    h.Add(b.unlit);
    // Hashes raw memory, so MeshInstance must stay free of padding, or equal instances could give
    // different hashes.
    h.Bytes(b.instances.data(), b.instances.size() * sizeof(MeshInstance));
  }
  for (const SpriteDraw& s : sprites) {
    h.Add(s.model);
    h.Add(s.size);
    h.Add(s.color);
    h.Add(s.sprite);
    h.Add(s.label);
    h.Add(s.labelColor);
  }
  h.Bytes(lines.data(), lines.size() * sizeof(LineDraw));
  h.Bytes(billboards.data(), billboards.size() * sizeof(Billboard));
  return h.h;
}

uint64_t UiFingerprint(const UiDraw& d) {
  FnvHash h;
  h.Add(d.kind);
  h.Add(d.rect);
  h.Add(d.color);
  h.Add(d.rotationDeg);
  h.Add(d.look);
  h.Add(d.sprite);
  h.Add(d.cornerRadius);
  h.Add(d.fill);
  h.Add(d.fillAmount);
  h.Add(d.fillOrigin);
  h.Add(d.fillClockwise);
  h.Add(d.text);
  h.Add(d.fontSize);
  h.Add(d.alignH);
  h.Add(d.alignV);
  h.Add(d.wrap);
  h.Add(d.bold);
  h.Add(d.snapshot.get());
  return h.h;
}

uint64_t DrawList::Fingerprint() const {
  FnvHash h;
  h.Add(SceneFingerprint());
  for (const UiDraw& d : ui) h.Add(UiFingerprint(d));
  return h.h;
}

size_t DrawList::instanceCount() const {
  size_t n = 0;
  for (auto& b : batches) n += b.instances.size();
  return n;
}

}  // namespace eng
