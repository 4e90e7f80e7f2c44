// Change and channel counters. Each keeps one state byte per texel; a full measure fills them,
// and after a stroke only the touched texels are looked at again, adjusting the counts by the
// texels whose state changed.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/paint/paint_module.h"

namespace eng {

namespace {
constexpr uint8_t kInMask = 1, kDiffers = 2;
}

// ---------------------------------------------------------------------------------------------
// Change counter

PaintableTexture* ChangeCounter::Texture() const {
  if (PaintableTexture* t = paintable.get()) return t;
  return gameObject() ? gameObject()->GetComponent<PaintableTexture>() : nullptr;
}

void ChangeCounter::OnEnable() {
  measured_ = false;
  fresh_ = true;
  if (auto* m = PaintModule::Of(*this)) m->MeasureSoon(this);
  else fresh_ = false;
}

void ChangeCounter::MeasureNow() {
  fresh_ = false;
  MeasureIfStale();
}

void ChangeCounter::OnDisable() {
  if (PaintableTexture* t = attached_.get()) t->Detach(this);
  attached_ = nullptr;
  measured_ = false;
  fresh_ = false;
}

void ChangeCounter::SetReference(std::span<const Rgba8> picture) {
  referencePicture_.assign(picture.begin(), picture.end());
  measured_ = false;
}

void ChangeCounter::SetMask(std::span<const uint8_t> mask) {
  maskPicture_.assign(mask.begin(), mask.end());
  measured_ = false;
}

bool ChangeCounter::Differs(const Rgba8& p, uint32_t i) const {
  const Rgba8 r = referencePicture_.size() == state_.size() ? referencePicture_[i] : reference8_;
  const int d = std::max({std::abs(p.r - r.r), std::abs(p.g - r.g), std::abs(p.b - r.b), std::abs(p.a - r.a)});
  return static_cast<float>(d) > tolerance255_;
}

void ChangeCounter::Measure() {
  PaintableTexture* t = Texture();
  if (attached_.get() != t) {
    if (PaintableTexture* old = attached_.get()) old->Detach(this);
    attached_ = nullptr;
  }
  count_ = total_ = 0;
  state_.clear();
  reference8_ = ToRgba8(reference);
  tolerance255_ = tolerance * 255.0f;
  if (!t) return;
  const auto px = t->pixels();  // allocates at its settled size
  const int w = t->width, h = t->height;
  const size_t n = static_cast<size_t>(t->width) * t->height;
  state_.assign(n, 0);
  const bool pictureMask = maskPicture_.size() == n;
  for (int y = 0; y < h; ++y) {
    const float v = (y + 0.5f) / h;
    for (int x = 0; x < w; ++x) {
      const uint32_t i = static_cast<uint32_t>(y) * w + x;
      bool in;
      if (pictureMask) {
        in = maskPicture_[i] != 0;
      } else {
        const float u = (x + 0.5f) / w;
        in = u >= maskRect.x && u <= maskRect.z && v >= maskRect.y && v <= maskRect.w;
      }
      if (!in) continue;
      uint8_t s = kInMask;
      ++total_;
      if (Differs(px[i], i)) {
        s |= kDiffers;
        ++count_;
      }
      state_[i] = s;
    }
  }
  // Only an active counter follows strokes; an inactive one measures again when asked.
  if (isActiveAndEnabled()) {
    t->Attach(this);
    attached_ = t;
    measured_ = true;
  }
}

void ChangeCounter::OnTexels(std::span<const uint32_t> touched) {
  PaintableTexture* t = attached_.get();
  if (!measured_ || !t) return;
  const auto px = t->pixels();
  for (uint32_t i : touched) {
    if (i >= state_.size()) continue;
    uint8_t& s = state_[i];
    if (!(s & kInMask)) continue;
    const bool now = Differs(px[i], i);
    if (now == static_cast<bool>(s & kDiffers)) continue;
    if (now) {
      s |= kDiffers;
      ++count_;
    } else {
      s &= static_cast<uint8_t>(~kDiffers);
      --count_;
    }
  }
}

void ChangeCounter::MeasureIfStale() {
  PaintableTexture* t = Texture();
  if (t) (void)t->pixels();  // a texture whose size changed starts afresh here
  if (!measured_ || attached_.get() != t) Measure();
}

int ChangeCounter::count() {
  if (fresh_) return 0;
  MeasureIfStale();
  return count_;
}

int ChangeCounter::total() {
  if (fresh_) return 0;
  MeasureIfStale();
  return total_;
}

// ---------------------------------------------------------------------------------------------
// Channel counter

PaintableTexture* ChannelCounter::Texture() const {
  if (PaintableTexture* t = paintable.get()) return t;
  return gameObject() ? gameObject()->GetComponent<PaintableTexture>() : nullptr;
}

void ChannelCounter::OnEnable() {
  measured_ = false;
  fresh_ = false;
  if (auto* m = PaintModule::Of(*this)) {
    m->Add(this);
    fresh_ = true;
    m->MeasureSoon(this);
  }
}

void ChannelCounter::MeasureNow() {
  fresh_ = false;
  MeasureIfStale();
}

void ChannelCounter::OnDisable() {
  if (auto* m = PaintModule::Of(*this)) m->Remove(this);
  if (PaintableTexture* t = attached_.get()) t->Detach(this);
  attached_ = nullptr;
  measured_ = false;
  fresh_ = false;
}

uint8_t ChannelCounter::Bits(const Rgba8& p) const {
  const float thr = threshold255_;
  return static_cast<uint8_t>((p.r > thr ? 1 : 0) | (p.g > thr ? 2 : 0) | (p.b > thr ? 4 : 0) | (p.a > thr ? 8 : 0));
}

void ChannelCounter::Measure() {
  PaintableTexture* t = Texture();
  if (attached_.get() != t) {
    if (PaintableTexture* old = attached_.get()) old->Detach(this);
    attached_ = nullptr;
  }
  for (int& c : counts_) c = 0;
  total_ = 0;
  threshold255_ = threshold * 255.0f;
  state_.clear();
  if (!t) return;
  const auto px = t->pixels();
  state_.resize(px.size());
  for (size_t i = 0; i < px.size(); ++i) {
    const uint8_t b = Bits(px[i]);
    state_[i] = b;
    for (int c = 0; c < 4; ++c) counts_[c] += (b >> c) & 1;
  }
  total_ = static_cast<int>(px.size());
  if (isActiveAndEnabled()) {
    t->Attach(this);
    attached_ = t;
    measured_ = true;
  }
}

void ChannelCounter::OnTexels(std::span<const uint32_t> touched) {
  PaintableTexture* t = attached_.get();
  if (!measured_ || !t) return;
  const auto px = t->pixels();
  for (uint32_t i : touched) {
    if (i >= state_.size()) continue;
    const uint8_t now = Bits(px[i]);
    const uint8_t was = state_[i];
    if (now == was) continue;
    state_[i] = now;
    for (int c = 0; c < 4; ++c) counts_[c] += ((now >> c) & 1) - ((was >> c) & 1);
  }
}

void ChannelCounter::MeasureIfStale() {
  PaintableTexture* t = Texture();
  if (t) (void)t->pixels();  // a texture whose size changed starts afresh here
  if (!measured_ || attached_.get() != t) Measure();
}

int ChannelCounter::total() {
  if (fresh_) return 0;
  MeasureIfStale();
  return total_;
}

int ChannelCounter::Count(PaintChannel channel) {
  if (fresh_) return 0;
  MeasureIfStale();
  const int c = static_cast<int>(channel);
  return c >= 0 && c < 4 ? counts_[c] : 0;
}

const std::vector<ChannelCounter*>& ChannelCounter::All() {
  static const std::vector<ChannelCounter*> none;
  World* w = World::Current();
  PaintModule* m = w ? w->GetModule<PaintModule>() : nullptr;
  return m ? m->channelCounters() : none;
}

int TotalTexels(std::span<ChannelCounter* const> counters) {
  int n = 0;
  for (ChannelCounter* c : counters)
    if (c) n += c->total();
  return n;
}

int ChannelTexels(std::span<ChannelCounter* const> counters, PaintChannel channel) {
  int n = 0;
  for (ChannelCounter* c : counters)
    if (c) n += c->Count(channel);
  return n;
}

// ---------------------------------------------------------------------------------------------
// Arithmetic helpers

float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

float RatioToPercentage(float ratio, int decimals) {
  if (!(ratio > 0.0f)) return 0.0f;  // negative, zero or not a number
  if (ratio > 1.0f) ratio = 1.0f;
  decimals = std::clamp(decimals, 0, 6);
  const double scale = std::pow(10.0, decimals);
  const double scaled = static_cast<double>(ratio) * 100.0 * scale;
  // Cut, but let a value within float noise of the next step reach it.
  return static_cast<float>(std::floor(scaled + scaled * 2.5e-7 + 1e-9) / scale);
}

}  // namespace eng
