// Paintable textures: the texels, the preview layer of the frame, the dirty rectangle the
// renderer uploads, and the counters that watch the texels.
#include <algorithm>
#include <limits>
#include <cmath>

#include "engine/paint/paint_module.h"
#include "platform/log.h"

namespace eng {

namespace {
constexpr int kMaxSide = 4096;
// Halves round away from zero, so 0.5 becomes 127.5 and is stored as 128. A byte turned into a
// Color and back comes out unchanged.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

Rgba8 ToRgba8(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
Color ToColor(const Rgba8& c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// x1 and y1 are exclusive. Adding texel (5, 1) to {2, 3, 3, 4} gives {2, 1, 6, 4}. The empty case
// replaces the rectangle outright, since merging with its unused corners could stretch it towards
// them.
void TexelRect::Add(int x, int y) {
  if (empty()) {
    *this = {x, y, x + 1, y + 1};
    return;
  }
  x0 = std::min(x0, x);
  y0 = std::min(y0, y);
  x1 = std::max(x1, x + 1);
  y1 = std::max(y1, y + 1);
}

void TexelRect::Add(const TexelRect& r) {
  if (r.empty()) return;
  if (empty()) {
    *this = r;
    return;
  }
  x0 = std::min(x0, r.x0);
  y0 = std::min(y0, r.y0);
  x1 = std::max(x1, r.x1);
  y1 = std::max(y1, r.y1);
}

// Null when the component has no game object or that object is in no world, so callers test the
// result before using it.
PaintModule* PaintModule::Of(const Component& c) {
  GameObject* g = c.gameObject();
  return g && g->world() ? g->world()->GetModule<PaintModule>() : nullptr;
}

void PaintModule::RunStage(FrameStage stage) {
  if (stage != FrameStage::Input) return;
  for (PaintableTexture* t : textures_)
    if (t->hasPreview()) t->ClearPreview();
  // The list is taken out before the loop, so a counter that asks for another measure while being
  // measured joins a fresh list for the next frame and does not disturb this iteration.
  auto change = std::move(pendingChange_);
  pendingChange_.clear();
  for (auto& c : change)
    if (c && c->isActiveAndEnabled()) c->MeasureNow();
  auto channel = std::move(pendingChannel_);
  pendingChannel_.clear();
  for (auto& c : channel)
    if (c && c->isActiveAndEnabled()) c->MeasureNow();
}

// The reference points into trees_, which the next call may reorder, trim or grow, so use it
// before asking for another mesh.
const PaintModule::MeshTree& PaintModule::TreeFor(const std::shared_ptr<const MeshData>& mesh) {
  for (size_t i = trees_.size(); i-- > 0;)
    if (trees_[i].mesh == mesh) {
      // The entry found moves to the back and the rest keep their order: a hit on B in A B C D
      // leaves A C D B. That is why erasing the front drops the one unused for longest.
      if (i + 1 != trees_.size()) std::rotate(trees_.begin() + static_cast<long>(i), trees_.begin() + static_cast<long>(i) + 1, trees_.end());
      return trees_.back();
    }
  // A scene paints a handful of meshes; the ones not painted for longest make room.
  constexpr size_t kKept = 16;
  if (trees_.size() >= kKept) trees_.erase(trees_.begin());
  MeshTree t;
  t.mesh = mesh;
  t.tree = detail::TriangleTree::Build(*mesh);
  // Texel centres on an edge count for both sides, a hair outside either triangle; and the
  // decal's box goes through a few transforms before it meets the tree.
  float longest = 0;
  for (const auto& n : t.tree->nodes)
    if (n.left < 0) {
      const Vec3 d = n.box.max - n.box.min;
      longest = std::max(longest, std::max(d.x, std::max(d.y, d.z)));
    }
  mesh->Bounds(t.lo, t.hi);
  const Vec3 extent = glm::abs(t.hi) + glm::abs(t.lo);
  // The second term follows the size of the coordinates, because float rounding grows with it; the
  // last keeps the margin above zero for a mesh of no extent. With a longest leaf side of 2 and an
  // extent of 20, the margin is about 0.002 + 0.0002.
  t.margin = 1e-3f * longest + 1e-5f * std::max(extent.x, std::max(extent.y, extent.z)) + 1e-7f;
  trees_.push_back(std::move(t));
  return trees_.back();
}

// ---------------------------------------------------------------------------------------------

PaintableTexture::PaintableTexture() { SetReceivesFrameCalls(false); }

// Allocates on first use and again whenever width or height was changed, which drops everything
// painted and starts over from baseColor. It is const so that plain reads can trigger it.
void PaintableTexture::EnsurePixels() const {
  const int w = std::clamp(width, 1, kMaxSide), h = std::clamp(height, 1, kMaxSide);
  if (w == allocW_ && h == allocH_ && !pixels_.empty()) return;
  if (w != width || h != height) Logf("PaintableTexture {}x{} kept within 1..{} texels a side", width, height, kMaxSide);
  auto* self = const_cast<PaintableTexture*>(this);
  // The clamped size is written back because other methods use width as the row stride into
  // pixels_: 5000x0 becomes 4096x1.
  self->width = w;
  self->height = h;
  allocW_ = w;
  allocH_ = h;
  pixels_.assign(static_cast<size_t>(w) * h, ToRgba8(baseColor));
  self->marks_.assign(pixels_.size(), 0);
  self->priorities_.assign(pixels_.size(), std::numeric_limits<int32_t>::min());
  self->stamp_ = 0;
  self->previewActive_ = false;
  self->previewRect_ = {};
  self->dirty_ = {0, 0, w, h};
  ++self->version_;
  self->Recount();
}

std::span<const Rgba8> PaintableTexture::pixels() const {
  EnsurePixels();
  return pixels_;
}

Rgba8 PaintableTexture::GetPixel(int x, int y) const {
  EnsurePixels();
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  return pixels_[static_cast<size_t>(y) * width + x];
}

const Rgba8* PaintableTexture::displayPixels() const {
  EnsurePixels();
  return previewActive_ ? preview_.data() : pixels_.data();
}

void PaintableTexture::Fill(const Color& c) {
  EnsurePixels();
  // The preview copy holds the old texels, so it has to go or it would hide the new ones.
  ClearPreview();
  std::fill(pixels_.begin(), pixels_.end(), ToRgba8(c));
  std::fill(priorities_.begin(), priorities_.end(), std::numeric_limits<int32_t>::min());
  dirty_ = {0, 0, width, height};
  ++version_;
  Recount();
}

void PaintableTexture::SetPixels(std::span<const Rgba8> px) {
  EnsurePixels();
  if (px.size() != pixels_.size()) {
    Logf("PaintableTexture {}: {} texels given for a {}x{} texture; left as it was",
         gameObject() ? gameObject()->name : "", px.size(), width, height);
    return;
  }
  ClearPreview();
  std::copy(px.begin(), px.end(), pixels_.begin());
  std::fill(priorities_.begin(), priorities_.end(), std::numeric_limits<int32_t>::min());
  dirty_ = {0, 0, width, height};
  ++version_;
  Recount();
}

// Hands the rectangle over and empties it, so a second call returns only what changed in between.
// A pending resize is applied first and reported as the whole texture.
TexelRect PaintableTexture::TakeDirtyRect() {
  EnsurePixels();
  TexelRect r = dirty_;
  dirty_ = {};
  return r;
}

Rgba8* PaintableTexture::MutablePixels(bool preview) {
  EnsurePixels();
  if (!preview) return pixels_.data();
  if (!previewActive_) {
    // Copied once per preview; later preview strokes add to the same copy while pixels_ stays
    // untouched.
    preview_ = pixels_;
    previewActive_ = true;
  }
  return preview_.data();
}

void PaintableTexture::CommitStroke(std::span<const uint32_t> touched, const TexelRect& rect, bool preview) {
  if (rect.empty()) return;
  dirty_.Add(rect);
  ++version_;
  // Preview strokes are shown but never reach the counters; their area is remembered so that
  // ClearPreview can have it uploaded again.
  if (preview) {
    previewRect_.Add(rect);
    return;
  }
  for (ChangeCounter* c : changeCounters_) c->OnTexels(touched);
  for (ChannelCounter* c : channelCounters_) c->OnTexels(touched);
}

uint32_t PaintableTexture::NextStrokeStamp() {
  EnsurePixels();
  // Marks start at 0, so 0 is never handed out as a stamp. When the number wraps, the old marks
  // are wiped, or a reused stamp would match texels from a much earlier stroke.
  if (++stamp_ == 0) {
    std::fill(marks_.begin(), marks_.end(), 0);
    stamp_ = 1;
  }
  return stamp_;
}

void PaintableTexture::ClearPreview() {
  if (!previewActive_) return;
  previewActive_ = false;
  // These texels go back to showing pixels_, which is a visible change even though no paint was
  // added.
  dirty_.Add(previewRect_);
  previewRect_ = {};
  ++version_;
}

void PaintableTexture::Recount() {
  for (ChangeCounter* c : changeCounters_) c->Invalidate();
  for (ChannelCounter* c : channelCounters_) c->Invalidate();
}

void PaintableTexture::Attach(ChangeCounter* c) {
  // A counter listed twice would be told of each stroke twice.
  if (std::find(changeCounters_.begin(), changeCounters_.end(), c) == changeCounters_.end())
    changeCounters_.push_back(c);
}
void PaintableTexture::Detach(ChangeCounter* c) { std::erase(changeCounters_, c); }
void PaintableTexture::Attach(ChannelCounter* c) {
  if (std::find(channelCounters_.begin(), channelCounters_.end(), c) == channelCounters_.end())
    channelCounters_.push_back(c);
}
void PaintableTexture::Detach(ChannelCounter* c) { std::erase(channelCounters_, c); }

void PaintableTexture::OnEnable() {
  if (auto* m = PaintModule::Of(*this)) m->Add(this);
}
void PaintableTexture::OnDisable() {
  if (auto* m = PaintModule::Of(*this)) m->Remove(this);
  // RunStage only visits registered textures, so a preview left here would outlast the frame.
  ClearPreview();
}
void PaintableTexture::OnDestroy() {
  // Counters that watched this texture count again from whatever they find next.
  for (ChangeCounter* c : changeCounters_) c->Invalidate();
  for (ChannelCounter* c : channelCounters_) c->Invalidate();
  changeCounters_.clear();
  channelCounters_.clear();
}

}  // namespace eng
