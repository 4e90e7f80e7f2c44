// The painting kit's part in the frame: it knows every active paintable texture (decals at a
// world point look for them here) and every active channel counter (sums "over the whole
// scene" use them). At the start of each frame it drops last frame's preview strokes and takes
// the first measure of the counters that became active since.
#pragma once

#include <vector>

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

  static PaintModule* Of(const Component& c);

 private:
  std::vector<PaintableTexture*> textures_;
  std::vector<ChannelCounter*> channelCounters_;
  std::vector<Ref<ChangeCounter>> pendingChange_;
  std::vector<Ref<ChannelCounter>> pendingChannel_;
};

// Registers PaintableTexture, DecalPainter, ChangeCounter and ChannelCounter with their fields.
void RegisterPaintComponents();

}  // namespace eng
