// The painting kit's part in the frame: it knows every active paintable texture (decals at a
// world point look for them here) and every active channel counter (sums "over the whole
// scene" use them). At the start of each frame it drops last frame's preview strokes and takes
// the first measure of the counters that became active since.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/triangle_tree.h"
#include "engine/world.h"
#include "platform/paint.h"

namespace eng {

class PaintModule : public WorldModule {
 public:
  const std::vector<PaintableTexture*>& textures() const { return textures_; }
  const std::vector<ChannelCounter*>& channelCounters() const { return channelCounters_; }

  void Add(PaintableTexture* t) { textures_.push_back(t); }
  void Remove(PaintableTexture* t) { std::erase(textures_, t); }
  void Add(ChannelCounter* c) { channelCounters_.push_back(c); }
  void Remove(ChannelCounter* c) { std::erase(channelCounters_, c); }

  void MeasureSoon(ChangeCounter* c) { pendingChange_.emplace_back(c); }
  void MeasureSoon(ChannelCounter* c) { pendingChannel_.emplace_back(c); }

  void RunStage(FrameStage stage) override;

  // A search tree over a painted mesh's triangles, built the first time a decal reaches it
  // (meshes never change once made, so it stays good while the mesh lives). `margin` is how far
  // a painted texel may lie outside its triangle, in the mesh's units.
  struct MeshTree {
    std::shared_ptr<const MeshData> mesh;  // held, so its address is not reused by another
    std::shared_ptr<const detail::TriangleTree> tree;
    float margin = 0;
    Vec3 lo{0}, hi{0};  // the mesh's bounds
  };
  const MeshTree& TreeFor(const std::shared_ptr<const MeshData>& mesh);

  static PaintModule* Of(const Component& c);

 private:
  std::vector<PaintableTexture*> textures_;
  std::vector<ChannelCounter*> channelCounters_;
  std::vector<Ref<ChangeCounter>> pendingChange_;
  std::vector<Ref<ChannelCounter>> pendingChannel_;
  std::vector<MeshTree> trees_;  // most recently used last
};

// Registers PaintableTexture, DecalPainter, ChangeCounter and ChannelCounter with their fields.
void RegisterPaintComponents();

}  // namespace eng
