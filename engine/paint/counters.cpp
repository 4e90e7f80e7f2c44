// Change and channel counters. Each keeps one state byte per texel; a full measure fills them,
// and after a stroke only the touched texels are looked at again, adjusting the counts by the
// texels whose state changed.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/paint/paint_module.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {
constexpr uint8_t kInMask = 1, kDiffers = 2;

// A byte value v is above the float limit t exactly when v >= the cut this returns (0: every
// value is, 256: none is, as for a limit that is not a number).
int CutAbove(float t) {
  if (!(t == t) || t >= 255.0f) return 256;
  if (t < 0.0f) return 0;
  return static_cast<int>(std::floor(t)) + 1;
}

// A stroke's texels come a row at a time, each row a texture width from the last: the state
// bytes a little ahead are asked for before their turn.
inline void StateAhead(std::span<const uint32_t> touched, size_t k, const uint8_t* state, size_t n) {
#if defined(__GNUC__)
  constexpr size_t kAhead = 48;
  if (k + kAhead < touched.size() && touched[k + kAhead] < n) __builtin_prefetch(state + touched[k + kAhead], 1);
#else
  (void)touched, (void)k, (void)state, (void)n;
#endif
}

#define TRIMVALE_COUNTER_INLINE [[gnu::always_inline]] inline
#define TRIMVALE_LAMBDA_INLINE __attribute__((always_inline))

inline int AbsDiff(int a, int b) { return a > b ? a - b : b - a; }

// The largest channel difference of two texels.
inline int Distance(const Rgba8& p, const Rgba8& r) {
  return std::max(std::max(AbsDiff(p.r, r.r), AbsDiff(p.g, r.g)), std::max(AbsDiff(p.b, r.b), AbsDiff(p.a, r.a)));
}

#if defined(__SSE2__)
// Four texels at a time: a 16-bit mask, bit 4j + c set when channel c of texel j is at or
// above the cut (0..255).
// Bytes at or above the cut (0..255) turned to 0xFF, the others to 0.
inline __m128i Above(__m128i px, __m128i cut) { return _mm_cmpeq_epi8(_mm_max_epu8(px, cut), px); }
inline int AtOrAbove(__m128i px, __m128i cut) { return _mm_movemask_epi8(Above(px, cut)); }
// The four state nibbles of a mask, one per byte.
inline uint32_t Spread(int m) {
  const uint32_t u = static_cast<uint32_t>(m);
  return (u & 0xFu) | ((u & 0xF0u) << 4) | ((u & 0xF00u) << 8) | ((u & 0xF000u) << 12);
}
#endif

#if defined(__SSE2__)
// A stroke's texels mostly come in runs along a row: sixteen in a row (indices i..i+15, each
// below n) go to run16(i, k) at once, four in a row to run4(i, k), any other to one(i, k), in
// the order they came (k: where in `touched` they start).
template <class Run16, class Run4, class One>
TRIMVALE_COUNTER_INLINE void ByRuns(std::span<const uint32_t> touched, size_t n, Run16&& run16, Run4&& run4,
                                    One&& one) {
  const size_t m = touched.size();
  const uint32_t* t = touched.data();
  const __m128i step = _mm_setr_epi32(0, 1, 2, 3), four = _mm_set1_epi32(4);
  size_t k = 0;
  while (k < m) {
    const uint32_t i = t[k];
    if (k + 4 <= m && i < n && n - i >= 4 && t[k + 3] == i + 3) {
      __m128i want = _mm_add_epi32(_mm_set1_epi32(static_cast<int>(i)), step);
      __m128i got = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + k));
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(got, want)) == 0xFFFF) {
        if (k + 16 <= m && n - i >= 16 && t[k + 15] == i + 15) {
          __m128i same = _mm_set1_epi32(-1);
          for (int q = 1; q < 4; ++q) {
            want = _mm_add_epi32(want, four);
            got = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + k + 4 * q));
            same = _mm_and_si128(same, _mm_cmpeq_epi32(got, want));
          }
          if (_mm_movemask_epi8(same) == 0xFFFF) {
            run16(i, k);
            k += 16;
            continue;
          }
        }
        run4(i, k);
        k += 4;
        continue;
      }
    }
    one(i, k);
    ++k;
  }
}

// How many of the four bytes of v have their lowest bit set (the others' bits clear).
TRIMVALE_COUNTER_INLINE int Ones(uint32_t v) { return static_cast<int>(((v & 0x01010101u) * 0x01010101u) >> 24); }

// Sixteen texels' state bytes (bit c: channel c at or above the cut). `seen(above)` hears each
// four texels' channel bytes as Above gives them (the full measure counts them).
template <class Seen>
TRIMVALE_COUNTER_INLINE __m128i ChannelStates16(const Rgba8* px, __m128i cut, Seen&& seen) {
  const __m128i bits = _mm_set1_epi32(0x08040201), low = _mm_set1_epi32(0xFF);
  auto states = [&](const Rgba8* at) TRIMVALE_LAMBDA_INLINE {
    const __m128i above = Above(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), cut);
    seen(above);
    // A texel's four bytes fold into its nibble, in its lane's lowest byte.
    __m128i v = _mm_and_si128(above, bits);
    v = _mm_or_si128(v, _mm_srli_epi32(v, 8));
    v = _mm_or_si128(v, _mm_srli_epi32(v, 16));
    return _mm_and_si128(v, low);
  };
  const __m128i s0 = states(px), s1 = states(px + 4), s2 = states(px + 8), s3 = states(px + 12);
  return _mm_packus_epi16(_mm_packs_epi32(s0, s1), _mm_packs_epi32(s2, s3));
}

// Sixteen texels against their references (`ref` gives four at a time): 3 for a texel with a
// channel at least `cut` away from its reference, 1 for one without. `seen(differs)` hears each
// four texels' lanes, all ones where the texel differs (the full measure counts them).
template <class Ref, class Seen>
TRIMVALE_COUNTER_INLINE __m128i ChangeStates16(const Rgba8* px, __m128i cut, Ref&& ref, Seen&& seen) {
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi32(1), two = _mm_set1_epi32(2);
  auto states = [&](int q) TRIMVALE_LAMBDA_INLINE {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + 4 * q));
    const __m128i r = ref(q);
    const __m128i d = _mm_or_si128(_mm_subs_epu8(p, r), _mm_subs_epu8(r, p));
    const __m128i none = _mm_cmpeq_epi32(Above(d, cut), zero);  // no channel of the texel differs
    const __m128i differs = _mm_andnot_si128(none, _mm_set1_epi32(-1));
    seen(differs);
    return _mm_or_si128(one, _mm_and_si128(differs, two));
  };
  const __m128i s0 = states(0), s1 = states(1), s2 = states(2), s3 = states(3);
  return _mm_packus_epi16(_mm_packs_epi32(s0, s1), _mm_packs_epi32(s2, s3));
}

// Four texels against their references: their state bytes, 1 or 3 each (a texel differs when
// any of its channels does).
TRIMVALE_COUNTER_INLINE uint32_t ChangeStates4(__m128i p, __m128i r, __m128i cut) {
  const __m128i d = _mm_or_si128(_mm_subs_epu8(p, r), _mm_subs_epu8(r, p));
  const uint32_t m = Spread(AtOrAbove(d, cut));
  return 0x01010101u | (((m | (m >> 1) | (m >> 2) | (m >> 3)) & 0x01010101u) << 1);
}

// The sum of the bytes of v, in both halves of a 64-bit pair.
TRIMVALE_COUNTER_INLINE __m128i ByteSum(__m128i v) { return _mm_sad_epu8(v, _mm_setzero_si128()); }
TRIMVALE_COUNTER_INLINE long long Halves(__m128i v) {
  alignas(16) long long h[2];
  _mm_store_si128(reinterpret_cast<__m128i*>(h), v);
  return h[0] + h[1];
}
#endif

// One row's texels against one reference colour: the state bytes of those in the mask, and
// how many of them differ.
int MeasureRowAgainstColour(const Rgba8* px, uint8_t* state, int n, Rgba8 ref, int cut) {
  int differ = 0;
  int x = 0;
#if defined(__SSE2__)
  if (cut <= 255) {
    uint32_t refWord;
    std::memcpy(&refWord, &ref, 4);
    const __m128i r = _mm_set1_epi32(static_cast<int>(refWord));
    const __m128i c = _mm_set1_epi8(static_cast<char>(cut));
    __m128i differing = _mm_setzero_si128();  // minus the texels that differ, per lane
    // Sixteen texels a turn: each becomes its state, 1 or 3.
    for (; x + 16 <= n; x += 16) {
      const __m128i bytes = ChangeStates16(
          px + x, c, [&](int) TRIMVALE_LAMBDA_INLINE { return r; },
          [&](__m128i differs) TRIMVALE_LAMBDA_INLINE { differing = _mm_add_epi32(differing, differs); });
      _mm_storeu_si128(reinterpret_cast<__m128i*>(state + x), bytes);
    }
    alignas(16) int32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), differing);
    differ -= lanes[0] + lanes[1] + lanes[2] + lanes[3];
    for (; x + 4 <= n; x += 4) {
      const uint32_t bytes = ChangeStates4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(px + x)), r, c);
      differ += Ones(bytes >> 1);
      std::memcpy(state + x, &bytes, 4);
    }
  }
#endif
  for (; x < n; ++x) {
    const int d = Distance(px[x], ref) >= cut;
    state[x] = static_cast<uint8_t>(kInMask | (d << 1));
    differ += d;
  }
  return differ;
}
}  // namespace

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
  return Distance(p, r) >= CutAbove(tolerance255_);
}

// One pass over the texels, row by row: the mask decides which texels count, the reference
// which of them differ.
void ChangeCounter::Measure() {
  PaintableTexture* t = Texture();
  if (attached_.get() != t) {
    if (PaintableTexture* old = attached_.get()) old->Detach(this);
    attached_ = nullptr;
  }
  count_ = total_ = 0;
  reference8_ = ToRgba8(reference);
  tolerance255_ = tolerance * 255.0f;
  if (!t) {
    state_.clear();
    return;
  }
  const auto px = t->pixels();  // allocates at its settled size
  const int w = t->width, h = t->height;
  const size_t n = static_cast<size_t>(t->width) * t->height;
  // Every state byte is written below (those outside the mask as 0), so no clearing first.
  state_.resize(n);
  const bool pictureMask = maskPicture_.size() == n;
  const bool pictureReference = referencePicture_.size() == n;
  const int cut = CutAbove(tolerance255_);
  // The rectangle's columns: u grows with x, so those inside are one run.
  int xa = w, xb = w;
  if (!pictureMask) {
    for (int x = 0; x < w; ++x) {
      const float u = (x + 0.5f) / w;
      const bool in = u >= maskRect.x && u <= maskRect.z;
      if (in && xa == w) xa = x;
      if (!in && xa < w) {
        xb = x;
        break;
      }
    }
  }
  for (int y = 0; y < h; ++y) {
    const size_t row = static_cast<size_t>(y) * w;
    const Rgba8* p = px.data() + row;
    uint8_t* s = state_.data() + row;
    if (pictureMask) {
      const uint8_t* m = maskPicture_.data() + row;
      const Rgba8* r = pictureReference ? referencePicture_.data() + row : nullptr;
      for (int x = 0; x < w; ++x) {
        if (m[x] == 0) {
          s[x] = 0;
          continue;
        }
        const int d = Distance(p[x], r ? r[x] : reference8_) >= cut;
        s[x] = static_cast<uint8_t>(kInMask | (d << 1));
        ++total_;
        count_ += d;
      }
      continue;
    }
    const float v = (y + 0.5f) / h;
    if (!(v >= maskRect.y && v <= maskRect.w) || xa >= xb) {
      std::memset(s, 0, static_cast<size_t>(w));
      continue;
    }
    std::memset(s, 0, static_cast<size_t>(xa));
    std::memset(s + xb, 0, static_cast<size_t>(w - xb));
    total_ += xb - xa;
    if (pictureReference) {
      const Rgba8* r = referencePicture_.data() + row;
      for (int x = xa; x < xb; ++x) {
        const int d = Distance(p[x], r[x]) >= cut;
        s[x] = static_cast<uint8_t>(kInMask | (d << 1));
        count_ += d;
      }
    } else {
      count_ += MeasureRowAgainstColour(p + xa, s + xa, xb - xa, reference8_, cut);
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
  const Rgba8* px = t->pixels().data();
  const size_t n = state_.size();
  const Rgba8* pictured = referencePicture_.size() == n ? referencePicture_.data() : nullptr;
  const int cut = CutAbove(tolerance255_);
  uint8_t* state = state_.data();
  auto one = [&](uint32_t i, size_t k) {
    StateAhead(touched, k, state, n);
    if (i >= n) return;
    const uint8_t s = state[i];
    if (!(s & kInMask)) return;
    const int now = Distance(px[i], pictured ? pictured[i] : reference8_) >= cut;
    const int was = (s & kDiffers) >> 1;
    state[i] = static_cast<uint8_t>(kInMask | (now << 1));
    count_ += now - was;
  };
#if defined(__SSE2__)
  if (cut <= 255) {
    // Runs of sixteen: the texels outside the mask keep their 0, those inside take 1 or 3.
    const __m128i c = _mm_set1_epi8(static_cast<char>(cut)), inBit = _mm_set1_epi8(kInMask),
                  differsBit = _mm_set1_epi8(kDiffers);
    uint32_t refWord;
    std::memcpy(&refWord, &reference8_, 4);
    const __m128i refColour = _mm_set1_epi32(static_cast<int>(refWord));
    __m128i delta = _mm_setzero_si128();  // twice the change in count, as 64-bit halves
    ByRuns(touched, n, [&](uint32_t i, size_t k) TRIMVALE_LAMBDA_INLINE {
      StateAhead(touched, k, state, n);
      const __m128i now = pictured ? ChangeStates16(px + i, c, [&](int q) TRIMVALE_LAMBDA_INLINE {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pictured + i + 4 * q));
      }, [](__m128i) {}) : ChangeStates16(px + i, c, [&](int) TRIMVALE_LAMBDA_INLINE { return refColour; }, [](__m128i) {});
      __m128i* at = reinterpret_cast<__m128i*>(state + i);
      const __m128i was = _mm_loadu_si128(at);
      const __m128i in = _mm_cmpeq_epi8(_mm_and_si128(was, inBit), inBit);
      const __m128i next = _mm_or_si128(_mm_and_si128(in, now), _mm_andnot_si128(in, was));
      _mm_storeu_si128(at, next);
      delta = _mm_add_epi64(delta, ByteSum(_mm_and_si128(next, differsBit)));
      delta = _mm_sub_epi64(delta, ByteSum(_mm_and_si128(was, differsBit)));
    }, [&](uint32_t i, size_t k) TRIMVALE_LAMBDA_INLINE {
      StateAhead(touched, k, state, n);
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
      const __m128i r = pictured ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(pictured + i)) : refColour;
      const uint32_t now = ChangeStates4(p, r, c);
      uint32_t was;
      std::memcpy(&was, state + i, 4);
      const uint32_t in = (was & 0x01010101u) * 0xFFu;
      const uint32_t next = (now & in) | (was & ~in);
      std::memcpy(state + i, &next, 4);
      count_ += Ones(next >> 1) - Ones(was >> 1);
    }, one);
    count_ += static_cast<int>(Halves(delta) / 2);
    return;
  }
#endif
  for (size_t k = 0; k < touched.size(); ++k) one(touched[k], k);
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
  const int cut = CutAbove(threshold255_);
  return static_cast<uint8_t>((p.r >= cut ? 1 : 0) | (p.g >= cut ? 2 : 0) | (p.b >= cut ? 4 : 0) | (p.a >= cut ? 8 : 0));
}

namespace {
// The state bytes of a run of texels (bit c: channel c at or above the cut), and how many of
// each channel are.
void ChannelRow(const Rgba8* px, uint8_t* state, size_t n, int cut, int counts[4]) {
  const uint8_t* b = reinterpret_cast<const uint8_t*>(px);
  int c0 = 0, c1 = 0, c2 = 0, c3 = 0;
  size_t i = 0;
#if defined(__SSE2__)
  if (cut <= 255) {
    const __m128i c = _mm_set1_epi8(static_cast<char>(cut));
    // Each byte of `acc` counts its channel of one texel in four (it takes 255 before it is
    // emptied into the sums).
    __m128i acc = _mm_setzero_si128();
    int inAcc = 0;
    auto flush = [&] {
      alignas(16) uint8_t lanes[16];
      _mm_store_si128(reinterpret_cast<__m128i*>(lanes), acc);
      for (int j = 0; j < 16; j += 4) {
        c0 += lanes[j];
        c1 += lanes[j + 1];
        c2 += lanes[j + 2];
        c3 += lanes[j + 3];
      }
      acc = _mm_setzero_si128();
      inAcc = 0;
    };
    // Sixteen texels a turn.
    for (; i + 16 <= n; i += 16) {
      const __m128i bytes =
          ChannelStates16(px + i, c, [&](__m128i above) TRIMVALE_LAMBDA_INLINE { acc = _mm_sub_epi8(acc, above); });
      _mm_storeu_si128(reinterpret_cast<__m128i*>(state + i), bytes);
      inAcc += 4;
      if (inAcc >= 252) flush();
    }
    for (; i + 4 <= n; i += 4) {
      const __m128i above = Above(_mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i)), c);
      const uint32_t nibbles = Spread(_mm_movemask_epi8(above));
      std::memcpy(state + i, &nibbles, 4);
      acc = _mm_sub_epi8(acc, above);
      if (++inAcc == 255) flush();
    }
    flush();
  } else {
    std::memset(state, 0, n);
    return;
  }
#endif
  for (; i < n; ++i) {
    const int r = b[4 * i] >= cut, g = b[4 * i + 1] >= cut, bl = b[4 * i + 2] >= cut, a = b[4 * i + 3] >= cut;
    state[i] = static_cast<uint8_t>(r | (g << 1) | (bl << 2) | (a << 3));
    c0 += r;
    c1 += g;
    c2 += bl;
    c3 += a;
  }
  counts[0] += c0;
  counts[1] += c1;
  counts[2] += c2;
  counts[3] += c3;
}
}  // namespace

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
  // One pass, in runs that stay in the cache.
  const int cut = CutAbove(threshold255_);
  constexpr size_t kRun = 4096;
  for (size_t i = 0; i < px.size(); i += kRun)
    ChannelRow(px.data() + i, state_.data() + i, std::min(kRun, px.size() - i), cut, counts_);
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
  const uint8_t* b = reinterpret_cast<const uint8_t*>(t->pixels().data());
  const size_t n = state_.size();
  uint8_t* state = state_.data();
  const int cut = CutAbove(threshold255_);
  int d0 = 0, d1 = 0, d2 = 0, d3 = 0;
  auto one = [&](uint32_t i, size_t k) {
    StateAhead(touched, k, state, n);
    if (i >= n) return;
    const uint8_t* p = b + 4 * static_cast<size_t>(i);
    const int now = (p[0] >= cut) | ((p[1] >= cut) << 1) | ((p[2] >= cut) << 2) | ((p[3] >= cut) << 3);
    const int was = state[i];
    state[i] = static_cast<uint8_t>(now);
    d0 += (now & 1) - (was & 1);
    d1 += ((now >> 1) & 1) - ((was >> 1) & 1);
    d2 += ((now >> 2) & 1) - ((was >> 2) & 1);
    d3 += ((now >> 3) & 1) - ((was >> 3) & 1);
  };
#if defined(__SSE2__)
  if (cut <= 255) {
    const Rgba8* px = reinterpret_cast<const Rgba8*>(b);
    const __m128i c = _mm_set1_epi8(static_cast<char>(cut));
    const __m128i m0 = _mm_set1_epi8(1), m1 = _mm_set1_epi8(2), m2 = _mm_set1_epi8(4), m3 = _mm_set1_epi8(8);
    // Per channel, the change in count times the channel's bit, as 64-bit halves.
    __m128i a0 = _mm_setzero_si128(), a1 = a0, a2 = a0, a3 = a0;
    ByRuns(touched, n, [&](uint32_t i, size_t k) TRIMVALE_LAMBDA_INLINE {
      StateAhead(touched, k, state, n);
      const __m128i now = ChannelStates16(px + i, c, [](__m128i) {});
      __m128i* at = reinterpret_cast<__m128i*>(state + i);
      const __m128i was = _mm_loadu_si128(at);
      _mm_storeu_si128(at, now);
      a0 = _mm_sub_epi64(_mm_add_epi64(a0, ByteSum(_mm_and_si128(now, m0))), ByteSum(_mm_and_si128(was, m0)));
      a1 = _mm_sub_epi64(_mm_add_epi64(a1, ByteSum(_mm_and_si128(now, m1))), ByteSum(_mm_and_si128(was, m1)));
      a2 = _mm_sub_epi64(_mm_add_epi64(a2, ByteSum(_mm_and_si128(now, m2))), ByteSum(_mm_and_si128(was, m2)));
      a3 = _mm_sub_epi64(_mm_add_epi64(a3, ByteSum(_mm_and_si128(now, m3))), ByteSum(_mm_and_si128(was, m3)));
    }, [&](uint32_t i, size_t k) TRIMVALE_LAMBDA_INLINE {
      StateAhead(touched, k, state, n);
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
      const uint32_t now = Spread(AtOrAbove(p, c));
      uint32_t was;
      std::memcpy(&was, state + i, 4);
      std::memcpy(state + i, &now, 4);
      d0 += Ones(now) - Ones(was);
      d1 += Ones(now >> 1) - Ones(was >> 1);
      d2 += Ones(now >> 2) - Ones(was >> 2);
      d3 += Ones(now >> 3) - Ones(was >> 3);
    }, one);
    d0 += static_cast<int>(Halves(a0));
    d1 += static_cast<int>(Halves(a1) / 2);
    d2 += static_cast<int>(Halves(a2) / 4);
    d3 += static_cast<int>(Halves(a3) / 8);
  } else {
    for (size_t k = 0; k < touched.size(); ++k) one(touched[k], k);
  }
#else
  for (size_t k = 0; k < touched.size(); ++k) one(touched[k], k);
#endif
  counts_[0] += d0;
  counts_[1] += d1;
  counts_[2] += d2;
  counts_[3] += d3;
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
