// Decals: a soft-edged circle or square stamped onto paintable textures, either centred on a
// texture coordinate or pressed onto the meshes around a world point.
//
// At a world point the decal is a box (size × size × depth) turned by the stroke's rotation.
// Every triangle of a paintable mesh that reaches the box is walked in texture space; a texel
// is painted when the surface point it stands for lies in the box and faces the decal.
#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/paint/paint_module.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/render.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define TRIMVALE_PAINT_LANES 1
#endif

namespace eng {

namespace {

#define TRIMVALE_INLINE [[gnu::always_inline]] inline
#define TRIMVALE_LAMBDA_INLINE __attribute__((always_inline))

// How strongly the shape covers a point at (nx, ny), both -1..1 across the shape.
[[maybe_unused]] TRIMVALE_INLINE float Strength(DecalShape shape, float nx, float ny, float hardness) {
  const float d = shape == DecalShape::Circle ? std::sqrt(nx * nx + ny * ny)
                                               : std::max(std::fabs(nx), std::fabs(ny));
  if (d >= 1.0f) return 0.0f;
  const float h = std::clamp(hardness, 0.0f, 1.0f);
  if (d <= h) return 1.0f;
  const float s = (1.0f - d) / (1.0f - h);
  return s * s * (3.0f - 2.0f * s);
}

// The speckle of a seeded stroke: the share of strength that the cell of the shape at (nx, ny)
// (both -1..1 across it) keeps. 1 for the plain shape (seed 0).
constexpr int kCeldas = 12;
TRIMVALE_INLINE float Grano(int seed, float nx, float ny) {
  if (seed == 0) return 1.0f;
  const int cx = std::clamp(static_cast<int>((nx + 1.0f) * 0.5f * kCeldas), 0, kCeldas - 1);
  const int cy = std::clamp(static_cast<int>((ny + 1.0f) * 0.5f * kCeldas), 0, kCeldas - 1);
  uint32_t h = static_cast<uint32_t>(seed) * 0x9E3779B1u ^ static_cast<uint32_t>(cx * kCeldas + cy) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// k in (0, 1]: the result stays within the two bytes, so rounding is adding a half.
TRIMVALE_INLINE uint8_t Mix(uint8_t dst, uint8_t src, float k) {
  const float v = static_cast<float>(dst) + (static_cast<float>(src) - static_cast<float>(dst)) * k;
  return static_cast<uint8_t>(static_cast<int>(v + 0.5f));
}

TRIMVALE_INLINE Rgba8 Blend(Rgba8 dst, Rgba8 src, float k) {
  if (k >= 1.0f) return src;
  return {Mix(dst.r, src.r, k), Mix(dst.g, src.g, k), Mix(dst.b, src.b, k), Mix(dst.a, src.a, k)};
}

// One texel of a stroke, by k: paint of a higher priority stays under it (false: left as it
// was). A preview paints the shown picture only; otherwise the committed texel, and the shown
// one with it when there is one.
TRIMVALE_INLINE bool PutTexel(uint32_t i, float k, Rgba8 color, int priority, bool preview, Rgba8* committed,
                              Rgba8* target, int32_t* priorities) {
  if (priorities[i] > priority) return false;
  if (preview) {
    target[i] = Blend(target[i], color, k);
  } else {
    priorities[i] = priority;
    const Rgba8 v = Blend(committed[i], color, k);
    committed[i] = v;
    if (target) target[i] = v;
  }
  return true;
}

#if TRIMVALE_PAINT_LANES
// Four texels at a time, each lane the same float steps as the one-texel code above (no step is
// reordered or fused, so every lane gives the same bits as the one-texel code).
using F4 = __m128;
using I4 = __m128i;

TRIMVALE_INLINE F4 Select(F4 mask, F4 a, F4 b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); }
TRIMVALE_INLINE I4 Select(I4 mask, I4 a, I4 b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }
TRIMVALE_INLINE F4 Abs(F4 v) { return _mm_andnot_ps(_mm_set1_ps(-0.0f), v); }

// Strength for four points; `h` is the hardness already kept within 0..1.
TRIMVALE_INLINE F4 Strength4(DecalShape shape, F4 nx, F4 ny, float h) {
  // std::max(a, b) keeps a unless a < b: _mm_max_ps(b, a) keeps b only when b > a.
  const F4 d = shape == DecalShape::Circle ? _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(nx, nx), _mm_mul_ps(ny, ny)))
                                           : _mm_max_ps(Abs(ny), Abs(nx));
  const F4 one = _mm_set1_ps(1.0f), hv = _mm_set1_ps(h);
  const F4 outside = _mm_cmpge_ps(d, one), core = _mm_cmple_ps(d, hv);
  const F4 solid = _mm_andnot_ps(outside, one);
  // The soft edge is worked out only when one of the four lies on it.
  if (_mm_movemask_ps(_mm_or_ps(outside, core)) == 0xF) return solid;
  const F4 s = _mm_div_ps(_mm_sub_ps(one, d), _mm_set1_ps(1.0f - h));
  const F4 smooth = _mm_mul_ps(_mm_mul_ps(s, s), _mm_sub_ps(_mm_set1_ps(3.0f), _mm_mul_ps(_mm_set1_ps(2.0f), s)));
  return Select(_mm_or_ps(outside, core), solid, smooth);
}

// Blend for four texels (16 bytes), each by its own k; `src` holds the colour's four channels.
TRIMVALE_INLINE I4 Blend4(I4 dst, F4 src, I4 srcBytes, F4 k) {
  // Fully covered texels take the colour as it is (the mix below gives the same bytes).
  if (_mm_movemask_ps(_mm_cmpge_ps(k, _mm_set1_ps(1.0f))) == 0xF) return srcBytes;
  const I4 z = _mm_setzero_si128();
  const I4 lo = _mm_unpacklo_epi8(dst, z), hi = _mm_unpackhi_epi8(dst, z);
  const F4 half = _mm_set1_ps(0.5f);
  auto mix = [&](I4 words, F4 kj) TRIMVALE_LAMBDA_INLINE {
    const F4 d = _mm_cvtepi32_ps(words);
    return _mm_cvttps_epi32(_mm_add_ps(_mm_add_ps(d, _mm_mul_ps(_mm_sub_ps(src, d), kj)), half));
  };
  const I4 t0 = mix(_mm_unpacklo_epi16(lo, z), _mm_shuffle_ps(k, k, 0x00));
  const I4 t1 = mix(_mm_unpackhi_epi16(lo, z), _mm_shuffle_ps(k, k, 0x55));
  const I4 t2 = mix(_mm_unpacklo_epi16(hi, z), _mm_shuffle_ps(k, k, 0xAA));
  const I4 t3 = mix(_mm_unpackhi_epi16(hi, z), _mm_shuffle_ps(k, k, 0xFF));
  // A byte's worth in each word (a not-a-number mix gives the lowest int: 0, as a cast does).
  return _mm_packus_epi16(_mm_packs_epi32(t0, t1), _mm_packs_epi32(t2, t3));
}

TRIMVALE_INLINE F4 Lanes(int x) {
  const F4 fx = _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x), _mm_setr_epi32(0, 1, 2, 3)));
  return _mm_add_ps(fx, _mm_set1_ps(0.5f));  // the texel centres, x + 0.5f as floats
}
#endif

TRIMVALE_INLINE bool NarrowEnds(double c0, double c1, int& x0, int& x1);

// Narrows the texels [x0, x1] of a row to those where f = a + b * (x + 0.5) may lie within
// [lo, hi], give or take `slack` and a texel: those left out surely lie outside, so a stroke
// walks what it can paint rather than a whole box. False when none is left.
bool Narrow(double a, double b, double lo, double hi, double slack, int& x0, int& x1) {
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(slack)) return x0 <= x1;
  lo -= slack;
  hi += slack;
  if (std::fabs(b) < 1e-30) {
    if (a < lo || a > hi) return false;
    return x0 <= x1;
  }
  return NarrowEnds((lo - a) / b, (hi - a) / b, x0, x1);
}

// Narrow's limit for the rows of one triangle, where only `a` changes from row to row: the
// rest is worked out once (a product by 1 / b in place of the division moves the ends by far
// less than the texel they keep to spare).
struct Limit {
  double b, rb, lo, hi;
  bool uncut;  // b or the slack is not a number: nothing is cut
  Limit(double b_, double lo_, double hi_, double slack)
      : b(b_), rb(1.0 / b_), lo(lo_ - slack), hi(hi_ + slack), uncut(!std::isfinite(b_) || !std::isfinite(slack)) {}
  bool Cut(double a, int& x0, int& x1) const {
    if (uncut || !std::isfinite(a)) return x0 <= x1;
    if (std::fabs(b) < 1e-30) {
      if (a < lo || a > hi) return false;
      return x0 <= x1;
    }
    return NarrowEnds((lo - a) * rb, (hi - a) * rb, x0, x1);
  }
};

TRIMVALE_INLINE bool NarrowEnds(double c0, double c1, int& x0, int& x1) {
  if (c0 > c1) std::swap(c0, c1);
  // The first texel is floor(c0 - 0.5) - 1 and the last ceil(c1 - 0.5) + 1, each kept within
  // the row; the rounding is only needed between the row's ends, where an int holds it.
  const double p = c0 - 0.5, q = c1 - 0.5;
  if (p >= x0 + 2.0) {
    if (p >= x1 + 2.0) {
      x0 = x1 + 1;
    } else {
      int f = static_cast<int>(p);
      f -= static_cast<double>(f) > p;
      x0 = f - 1;
    }
  }
  if (q <= x1 - 2.0) {
    if (q <= x0 - 2.0) {
      x1 = x0 - 1;
    } else {
      int f = static_cast<int>(q);
      f += static_cast<double>(f) < q;
      x1 = f + 1;
    }
  }
  return x0 <= x1;
}

constexpr double kOpen = 1e30;  // no limit on that side

// Narrows the texels [x0, x1] of a row to those whose offset dx = x + 0.5 - cx from a circle's
// centre may give a dx² + 2 b dx + c below 1 (the circle's strength is 0 elsewhere), with room
// for the rounding of the float steps that decide each texel and a texel to spare on each side.
// False when the row misses the circle.
bool CircleRow(double a, double b, double c, double centre, int& x0, int& x1) {
  constexpr double kRoom = 1.0 + 1e-3;
  const double disc = b * b - a * (c - kRoom);
  if (!std::isfinite(disc)) return x0 <= x1;
  if (disc < 0) return false;
  const double r = std::sqrt(disc);
  // x = dx + cx - 0.5; the ends move out by a texel, and only within the row.
  const double lo = (-b - r) / a + centre - 1.0, hi = (-b + r) / a + centre + 1.0;
  if (!(lo <= hi)) return x0 <= x1;
  if (lo > x0) x0 = lo > x1 ? x1 + 1 : static_cast<int>(lo);
  if (hi < x1) x1 = hi < x0 ? x0 - 1 : static_cast<int>(std::ceil(hi));
  return x0 <= x1;
}

// One stroke on one texture: paints texels once each, remembers which, then tells the texture.
class Stroke {
 public:
  Stroke(PaintableTexture& t, const DecalBrush& brush, const StrokeOptions& o)
      : t_(t), preview_(o.preview), color_(ToRgba8(brush.color)),
        strength_(std::clamp(brush.opacity, 0.0f, 1.0f) * std::clamp(o.pressure, 0.0f, 1.0f)),
        priority_(o.priority), seed_(o.seed) {
    committed_ = t.MutablePixels(false);
    priorities_ = t.texelPriorities().data();
    w_ = t.width;  // settled by the allocation
    if (preview_) target_ = t.MutablePixels(true);
    else if (t.hasPreview()) target_ = t.MutablePixels(true);  // keep the shown picture in step
    stamp_ = t.NextStrokeStamp();
    marks_ = t.strokeMarks().data();
  }

  bool active() const { return strength_ > 0.0f; }

  // (nx, ny): where the texel lies across the shape, -1..1 each.
  // kOnce: the caller visits each texel once, so no marks are needed (marks only ever match
  // the stroke that wrote them, so leaving them alone changes nothing for later strokes).
  template <bool kOnce = false>
  TRIMVALE_INLINE void Paint(int x, int y, float shapeStrength, float nx, float ny) {
    const float k = shapeStrength * strength_ * Grano(seed_, nx, ny);
    if (k <= 0.0f) return;
    const uint32_t i = static_cast<uint32_t>(y) * static_cast<uint32_t>(w_) + static_cast<uint32_t>(x);
    if constexpr (!kOnce) {
      if (marks_[i] == stamp_) return;
      marks_[i] = stamp_;
    }
    if (!PutTexel(i, k, color_, priority_, preview_, committed_, target_, priorities_)) return;
    if (buffer_.size() <= count_) buffer_.resize(std::max<size_t>(1024, 2 * buffer_.size()));
    buffer_[count_++] = i;
    x0_ = std::min(x0_, x);
    x1_ = std::max(x1_, x + 1);
    y0_ = std::min(y0_, y);
    y1_ = std::max(y1_, y + 1);
  }

  // The texels a row's span painted, x lo..hi, n of them, were noted: the stroke's count and
  // the box of what changed take them in.
  TRIMVALE_INLINE void NoteRow(int y, int lo, int hi, std::ptrdiff_t n) {
    count_ += static_cast<size_t>(n);
    x0_ = std::min(x0_, lo);
    x1_ = std::max(x1_, hi + 1);
    y0_ = std::min(y0_, y);
    y1_ = std::max(y1_, y + 1);
  }

  // Paints texels x0..x1 of row y. at(x, strength, nx, ny) says where texel x lies in the
  // shape (false: the stroke does not reach it). The same steps as Paint, on local copies of
  // the stroke's state: texel writes are bytes, which may alias anything, and would otherwise
  // have every field read again for each texel.
  template <bool kOnce, class At>
  TRIMVALE_INLINE void PaintSpan(int y, int x0, int x1, At&& at) {
    if (x1 < x0) return;
    const size_t need = count_ + static_cast<size_t>(x1 - x0 + 1);
    if (buffer_.size() < need) buffer_.resize(std::max(need, 2 * buffer_.size()));
    const float strength = strength_;
    const int seed = seed_, priority = priority_;
    const bool preview = preview_;
    const Rgba8 color = color_;
    Rgba8* const committed = committed_;
    Rgba8* const target = target_;
    int32_t* const priorities = priorities_;
    uint32_t* const marks = marks_;
    const uint32_t stamp = stamp_;
    uint32_t* const first = buffer_.data() + count_;
    uint32_t* out = first;
    int lo = std::numeric_limits<int>::max(), hi = std::numeric_limits<int>::min();
    const uint32_t row = static_cast<uint32_t>(y) * static_cast<uint32_t>(w_);
    for (int x = x0; x <= x1; ++x) {
      float shapeStrength, nx, ny;
      if (!at(x, shapeStrength, nx, ny)) continue;
      const float k = shapeStrength * strength * Grano(seed, nx, ny);
      if (k <= 0.0f) continue;
      const uint32_t i = row + static_cast<uint32_t>(x);
      if constexpr (!kOnce) {
        if (marks[i] == stamp) continue;
        marks[i] = stamp;
      }
      if (!PutTexel(i, k, color, priority, preview, committed, target, priorities)) continue;
      *out++ = i;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    if (out != first) NoteRow(y, lo, hi, out - first);
  }

#if TRIMVALE_PAINT_LANES
  // PaintSpan four texels at a time. at4(centres, keep, strength, nx, ny) gives, for the texel
  // centres x + 0.5 of four texels, which of them the stroke reaches and where they lie in the
  // shape; the steps after it are PaintSpan's, lane by lane.
  template <bool kOnce, class At4>
  TRIMVALE_INLINE void PaintSpan4(int y, int x0, int x1, At4&& at4) {
    if (x1 < x0) return;
    const size_t need = count_ + static_cast<size_t>(x1 - x0 + 1);
    if (buffer_.size() < need) buffer_.resize(std::max(need, 2 * buffer_.size()));
    const F4 strength = _mm_set1_ps(strength_);
    const int seed = seed_, priority = priority_;
    const bool preview = preview_;
    const Rgba8 color = color_;
    const F4 src = _mm_setr_ps(color.r, color.g, color.b, color.a);
    uint32_t colorWord;
    std::memcpy(&colorWord, &color, 4);
    const I4 srcBytes = _mm_set1_epi32(static_cast<int>(colorWord));
    Rgba8* const committed = committed_;
    Rgba8* const target = target_;
    int32_t* const priorities = priorities_;
    uint32_t* const marks = marks_;
    const I4 stamp = _mm_set1_epi32(static_cast<int>(stamp_));
    const I4 prio = _mm_set1_epi32(priority);
    uint32_t* const first = buffer_.data() + count_;
    uint32_t* out = first;
    const uint32_t row = static_cast<uint32_t>(y) * static_cast<uint32_t>(w_);
    for (int x = x0; x <= x1; x += 4) {
      F4 keep, shapeStrength, nx, ny;
      at4(Lanes(x), keep, shapeStrength, nx, ny);
      F4 k = _mm_mul_ps(shapeStrength, strength);
      if (seed != 0) {
        alignas(16) float lx[4], ly[4], g[4];
        _mm_store_ps(lx, nx);
        _mm_store_ps(ly, ny);
        for (int j = 0; j < 4; ++j) g[j] = Grano(seed, lx[j], ly[j]);
        k = _mm_mul_ps(k, _mm_load_ps(g));
      }
      keep = _mm_and_ps(keep, _mm_cmpnle_ps(k, _mm_setzero_ps()));  // k <= 0 paints nothing
      int m = _mm_movemask_ps(keep);
      if (m == 0) continue;
      const uint32_t i = row + static_cast<uint32_t>(x);
      if (x + 3 > x1) {
        // The last few texels of the row: one at a time, so nothing past the span is read.
        m &= (1 << (x1 - x + 1)) - 1;
        alignas(16) float kk[4];
        _mm_store_ps(kk, k);
        for (int j = 0; j < 4; ++j) {
          if (!(m >> j & 1)) continue;
          const uint32_t t = i + static_cast<uint32_t>(j);
          if constexpr (!kOnce) {
            if (marks[t] == stamp_) continue;
            marks[t] = stamp_;
          }
          if (!PutTexel(t, kk[j], color, priority, preview, committed, target, priorities)) continue;
          *out++ = t;
        }
        continue;
      }
      I4 live = _mm_castps_si128(keep);
      if constexpr (!kOnce) {
        I4* const at = reinterpret_cast<I4*>(marks + i);
        const I4 was = _mm_loadu_si128(at);
        _mm_storeu_si128(at, Select(live, stamp, was));
        live = _mm_andnot_si128(_mm_cmpeq_epi32(was, stamp), live);
      }
      I4* const pat = reinterpret_cast<I4*>(priorities + i);
      const I4 p = _mm_loadu_si128(pat);
      live = _mm_andnot_si128(_mm_cmpgt_epi32(p, prio), live);
      m = _mm_movemask_ps(_mm_castsi128_ps(live));
      if (m == 0) continue;
      if (preview) {
        I4* const tat = reinterpret_cast<I4*>(target + i);
        const I4 d = _mm_loadu_si128(tat);
        _mm_storeu_si128(tat, Select(live, Blend4(d, src, srcBytes, k), d));
      } else {
        _mm_storeu_si128(pat, Select(live, prio, p));
        I4* const cat = reinterpret_cast<I4*>(committed + i);
        const I4 d = _mm_loadu_si128(cat);
        const I4 v = Blend4(d, src, srcBytes, k);
        _mm_storeu_si128(cat, Select(live, v, d));
        if (target) {
          I4* const tat = reinterpret_cast<I4*>(target + i);
          _mm_storeu_si128(tat, Select(live, v, _mm_loadu_si128(tat)));
        }
      }
      if (m == 0xF) {
        _mm_storeu_si128(reinterpret_cast<I4*>(out), _mm_add_epi32(_mm_set1_epi32(static_cast<int>(i)), _mm_setr_epi32(0, 1, 2, 3)));
        out += 4;
      } else {
        for (int j = 0; j < 4; ++j) {
          *out = i + static_cast<uint32_t>(j);
          out += m >> j & 1;
        }
      }
    }
    if (out == first) return;
    // The row's texels were noted from left to right.
    NoteRow(y, static_cast<int>(*first - row), static_cast<int>(out[-1] - row), out - first);
  }
#endif

  // Asks for a row's texels ahead of its turn: a stroke jumps a whole texture row at a time.
  void Prefetch(int y, int x0, int x1, bool marks = false) const {
#if defined(__GNUC__)
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(w_);
    for (int x = x0; x <= x1 + 16; x += 16) {
      __builtin_prefetch(committed_ + row + x, 1);
      __builtin_prefetch(priorities_ + row + x, 1);
      if (marks) __builtin_prefetch(marks_ + row + x, 1);
    }
#else
    (void)y, (void)x0, (void)x1, (void)marks;
#endif
  }

  int Finish() {
    const TexelRect rect = x0_ < x1_ ? TexelRect{x0_, y0_, x1_, y1_} : TexelRect{};
    const std::span<const uint32_t> touched(buffer_.data(), count_);
    t_.CommitStroke(touched, rect, preview_);
    return static_cast<int>(count_);
  }

 private:
  PaintableTexture& t_;
  bool preview_;
  Rgba8 color_;
  float strength_;
  int priority_;
  int seed_;
  int32_t* priorities_ = nullptr;
  int w_ = 0;
  Rgba8* committed_ = nullptr;
  Rgba8* target_ = nullptr;
  uint32_t stamp_ = 0;
  uint32_t* marks_ = nullptr;
  int x0_ = std::numeric_limits<int>::max(), y0_ = std::numeric_limits<int>::max();
  int x1_ = std::numeric_limits<int>::min(), y1_ = std::numeric_limits<int>::min();
  // The texels touched: the first count_ of a buffer reused from stroke to stroke, so
  // painting every frame does not allocate.
  static inline std::vector<uint32_t> buffer_;
  size_t count_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// In texture space

int PaintDecalUv(PaintableTexture& texture, Vec2 uv, const DecalBrush& brush, const StrokeOptions& options) {
  Stroke s(texture, brush, options);
  const int w = texture.width, h = texture.height;
  const float hx = brush.size.x * w * 0.5f, hy = brush.size.y * h * 0.5f;
  if (!s.active() || hx <= 0 || hy <= 0) return s.Finish();
  const float cx = uv.x * w, cy = uv.y * h;
  const float a = brush.angleDeg * kDeg2Rad, ca = std::cos(a), sa = std::sin(a);
  const float ex = std::fabs(ca) * hx + std::fabs(sa) * hy;
  const float ey = std::fabs(sa) * hx + std::fabs(ca) * hy;
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - ex - 0.5f)));
  const int x1 = std::min(w - 1, static_cast<int>(std::ceil(cx + ex)));
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - ey - 0.5f)));
  const int y1 = std::min(h - 1, static_cast<int>(std::ceil(cy + ey)));
  // A circle's texels: (nx, ny) = (ca dx + sa dy, ca dy - sa dx) / (hx, hy) within the unit
  // circle is A dx² + 2 B dy dx + C dy² < 1 for the texel's offset (dx, dy) from the centre.
  const double ihx2 = 1.0 / (static_cast<double>(hx) * hx), ihy2 = 1.0 / (static_cast<double>(hy) * hy);
  const double circleA = ca * static_cast<double>(ca) * ihx2 + sa * static_cast<double>(sa) * ihy2;
  const double circleB = ca * static_cast<double>(sa) * (ihx2 - ihy2);
  const double circleC = sa * static_cast<double>(sa) * ihx2 + ca * static_cast<double>(ca) * ihy2;
  const bool circle = brush.shape == DecalShape::Circle && std::isfinite(circleA + circleB + circleC + cx + cy) &&
                      circleA > 0;
  for (int y = y0; y <= y1; ++y) {
    // Only where the shape's own axes are both within its half sizes can a texel be painted
    // (and for a circle only within the circle, which that square holds).
    const double dyRow = static_cast<double>(y + 0.5f - cy);
    int xa = x0, xb = x1;
    if (circle) {
      if (!CircleRow(circleA, circleB * dyRow, circleC * dyRow * dyRow, cx - 0.5, xa, xb)) continue;
    } else if (!Narrow(sa * dyRow - ca * static_cast<double>(cx), ca, -hx, hx, 1e-3 * hx + 1e-3, xa, xb) ||
               !Narrow(ca * dyRow + sa * static_cast<double>(cx), -sa, -hy, hy, 1e-3 * hy + 1e-3, xa, xb)) {
      continue;
    }
    if (y < y1) s.Prefetch(y + 1, xa, xb);
    const float dy = y + 0.5f - cy;
    const DecalShape shape = brush.shape;
    const float hardness = brush.hardness;
#if TRIMVALE_PAINT_LANES
    const float hard = std::clamp(hardness, 0.0f, 1.0f);
    const F4 vcx = _mm_set1_ps(cx), vca = _mm_set1_ps(ca), vnsa = _mm_set1_ps(-sa);
    const F4 sady = _mm_set1_ps(sa * dy), cady = _mm_set1_ps(ca * dy), vhx = _mm_set1_ps(hx), vhy = _mm_set1_ps(hy);
    s.PaintSpan4<true>(y, xa, xb, [&](F4 centres, F4& keep, F4& strength, F4& nx, F4& ny) TRIMVALE_LAMBDA_INLINE {
      const F4 dx = _mm_sub_ps(centres, vcx);
      const F4 lx = _mm_add_ps(_mm_mul_ps(vca, dx), sady), ly = _mm_add_ps(_mm_mul_ps(vnsa, dx), cady);
      nx = _mm_div_ps(lx, vhx);
      ny = _mm_div_ps(ly, vhy);
      strength = Strength4(shape, nx, ny, hard);
      keep = _mm_castsi128_ps(_mm_set1_epi32(-1));
    });
#else
    s.PaintSpan<true>(y, xa, xb, [&](int x, float& strength, float& nx, float& ny) TRIMVALE_LAMBDA_INLINE {
      const float dx = x + 0.5f - cx;
      // Into the shape's own axes (turned by the brush angle).
      const float lx = ca * dx + sa * dy, ly = -sa * dx + ca * dy;
      nx = lx / hx;
      ny = ly / hy;
      strength = Strength(shape, nx, ny, hardness);
      return true;
    });
#endif
  }
  return s.Finish();
}

// ---------------------------------------------------------------------------------------------
// At a world point

namespace {

struct Box {
  Vec3 centre;
  Quat rotation;      // decal space → world
  Quat inverse;
  Vec3 half;
  Vec3 forward;       // the direction the decal is pressed in
  Vec3 lo, hi;        // world bounds
};

bool Overlaps(const Vec3& alo, const Vec3& ahi, const Vec3& blo, const Vec3& bhi) {
  return alo.x <= bhi.x && ahi.x >= blo.x && alo.y <= bhi.y && ahi.y >= blo.y && alo.z <= bhi.z &&
         ahi.z >= blo.z;
}

int PaintMesh(PaintModule& module, PaintableTexture& tex, const std::shared_ptr<const MeshData>& shared,
              const Mat4& model, const Box& box, const DecalBrush& brush, const StrokeOptions& options) {
  const MeshData& mesh = *shared;
  const size_t nv = mesh.positions.size();
  if (mesh.uvs.size() != nv || mesh.indices.size() < 3) return 0;
  const PaintModule::MeshTree& tree = module.TreeFor(shared);
  // Whole-mesh test first: most strokes miss most meshes.
  const Vec3 mlo = tree.lo, mhi = tree.hi;
  Vec3 wlo(1e30f), whi(-1e30f);
  for (int c = 0; c < 8; ++c) {
    const Vec3 p(c & 1 ? mhi.x : mlo.x, c & 2 ? mhi.y : mlo.y, c & 4 ? mhi.z : mlo.z);
    const Vec3 wp = Vec3(model * Vec4(p, 1));
    wlo = glm::min(wlo, wp);
    whi = glm::max(whi, wp);
  }
  if (!Overlaps(wlo, whi, box.lo, box.hi)) return 0;

  Stroke s(tex, brush, options);
  if (!s.active()) return s.Finish();
  const int w = tex.width, h = tex.height;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  const bool hasNormals = mesh.normals.size() == nv;
  // The triangles near the decal's box, found in the mesh's own space, in the mesh's order
  // (where two triangles share a texel, the first one paints it).
  static std::vector<uint32_t> near;
  near.clear();
  const Mat4 toMesh = glm::inverse(model);
  Vec3 qlo(1e30f), qhi(-1e30f);
  for (int c = 0; c < 8; ++c) {
    const Vec3 p(c & 1 ? box.hi.x : box.lo.x, c & 2 ? box.hi.y : box.lo.y, c & 4 ? box.hi.z : box.lo.z);
    const Vec3 mp = Vec3(toMesh * Vec4(p, 1));
    qlo = glm::min(qlo, mp);
    qhi = glm::max(qhi, mp);
  }
  const Vec3 qsize = qhi - qlo;
  const float grow = tree.margin + 1e-4f * std::max(qsize.x, std::max(qsize.y, qsize.z));
  const bool usable = std::isfinite(qlo.x + qlo.y + qlo.z + qhi.x + qhi.y + qhi.z + grow);
  if (usable) {
    tree.tree->Query(phys::Aabb{qlo, qhi}.Grown(grow), [](uint32_t k) {
      near.push_back(k);
      return true;
    });
    std::sort(near.begin(), near.end());
  } else {
    // A transform that cannot be undone (a zero scale): every triangle, as they come.
    for (uint32_t k = 0; 3 * static_cast<size_t>(k) + 2 < mesh.indices.size(); ++k) near.push_back(k);
  }
  for (const uint32_t k : near) {
    const size_t t = 3 * static_cast<size_t>(k);
    const uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
    if (i0 >= nv || i1 >= nv || i2 >= nv) continue;
    // The triangle in the decal's own space: the box is then [-half, half] and the decal is
    // pressed in along +Z, so both tests below are a few multiply-adds per texel.
    const Vec3 l0 = box.inverse * (Vec3(model * Vec4(mesh.positions[i0], 1)) - box.centre);
    const Vec3 l1 = box.inverse * (Vec3(model * Vec4(mesh.positions[i1], 1)) - box.centre);
    const Vec3 l2 = box.inverse * (Vec3(model * Vec4(mesh.positions[i2], 1)) - box.centre);
    const Vec3 llo = glm::min(l0, glm::min(l1, l2)), lhi = glm::max(l0, glm::max(l1, l2));
    if (!Overlaps(llo, lhi, -box.half, box.half)) continue;
    float nz0, nz1, nz2;  // how much each corner's normal points along the decal (away = >= 0)
    if (hasNormals) {
      nz0 = (box.inverse * (normalMatrix * mesh.normals[i0])).z;
      nz1 = (box.inverse * (normalMatrix * mesh.normals[i1])).z;
      nz2 = (box.inverse * (normalMatrix * mesh.normals[i2])).z;
    } else {
      nz0 = nz1 = nz2 = glm::cross(l1 - l0, l2 - l0).z;
    }
    if (nz0 >= 0 && nz1 >= 0 && nz2 >= 0) continue;  // faces away from the decal
    // The triangle in texel space (texel x has its centre at x + 0.5).
    const Vec2 t0 = mesh.uvs[i0] * Vec2(w, h), t1 = mesh.uvs[i1] * Vec2(w, h), t2 = mesh.uvs[i2] * Vec2(w, h);
    const float area = (t1.x - t0.x) * (t2.y - t0.y) - (t2.x - t0.x) * (t1.y - t0.y);
    if (std::fabs(area) < 1e-12f) continue;
    const float inv = 1.0f / area;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({t0.x, t1.x, t2.x}) - 0.5f)));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({t0.x, t1.x, t2.x}) - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({t0.y, t1.y, t2.y}) - 0.5f)));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(std::max({t0.y, t1.y, t2.y}) - 0.5f)));
    constexpr float kEdge = -1e-4f;  // texel centres on a shared edge belong to both sides
    // Each row is cut to the texels that may lie in the triangle and in the box, with room for
    // the rounding of the exact tests below (which still decide every texel).
    const double e1x = t1.x - t0.x, e1y = t1.y - t0.y, e2x = t2.x - t0.x, e2y = t2.y - t0.y;
    const double dinv = inv;
    const double span = (std::fabs(t0.x) + std::fabs(e1x) + std::fabs(e2x) + w + 1.0) *
                        (std::fabs(t0.y) + std::fabs(e1y) + std::fabs(e2y) + h + 1.0);
    const double slackB = 1e-6 * span * std::fabs(dinv) + 1e-6;
    const Vec3 d1 = l1 - l0, d2 = l2 - l0;
    const Vec3 size = glm::abs(l0) + glm::abs(l1) + glm::abs(l2);
    const double B1 = dinv * e2y, B2 = -dinv * e1y;
    // The rows where the box can be met at all, for some column of the triangle's.
    int ya = y0, yb = y1;
    bool rows = true;
    for (int c = 0; c < 3 && rows; ++c) {
      const double bx = dinv * (d1[c] * e2y - d2[c] * e1y), by = dinv * (d2[c] * e1x - d1[c] * e2x);
      const double u0 = bx * (x0 + 0.5 - t0.x), u1 = bx * (x1 + 0.5 - t0.x);
      const double slackL = (6 * slackB + 1e-6) * size[c] + 1e-9;
      rows = Narrow(l0[c] - by * t0.y, by, -box.half[c] - std::max(u0, u1), box.half[c] - std::min(u0, u1), slackL,
                    ya, yb);
    }
    if (!rows) continue;
    const Limit edge1(B1, kEdge, kOpen, 2 * slackB), edge2(B2, kEdge, kOpen, 2 * slackB),
        edge0(-B1 - B2, kEdge, kOpen, 4 * slackB);
    const Limit axes[3] = {
        Limit(d1[0] * B1 + d2[0] * B2, -box.half[0], box.half[0], (6 * slackB + 1e-6) * size[0] + 1e-9),
        Limit(d1[1] * B1 + d2[1] * B2, -box.half[1], box.half[1], (6 * slackB + 1e-6) * size[1] + 1e-9),
        Limit(d1[2] * B1 + d2[2] * B2, -box.half[2], box.half[2], (6 * slackB + 1e-6) * size[2] + 1e-9)};
    // Along an axis where the whole triangle lies inside the box, a cut would keep every
    // texel: it is left out (leaving a cut out only ever leaves more texels to the exact tests).
    bool crosses[3];
    for (int c = 0; c < 3; ++c) crosses[c] = !(llo[c] >= -box.half[c] && lhi[c] <= box.half[c]);
    for (int y = ya; y <= yb; ++y) {
      const double cyRow = static_cast<double>(y + 0.5f) - t0.y;
      const double A1 = dinv * (-static_cast<double>(t0.x) * e2y - e2x * cyRow);
      const double A2 = dinv * (e1x * cyRow + static_cast<double>(t0.x) * e1y);
      int xa = x0, xb = x1;
      if (!edge1.Cut(A1, xa, xb) || !edge2.Cut(A2, xa, xb) || !edge0.Cut(1.0 - A1 - A2, xa, xb)) continue;
      bool some = true;
      for (int c = 0; c < 3 && some; ++c)
        if (crosses[c]) some = axes[c].Cut(l0[c] + d1[c] * A1 + d2[c] * A2, xa, xb);
      if (!some) continue;
      if (y < yb) s.Prefetch(y + 1, xa, xb, true);
      const float cy = y + 0.5f;
      const Vec3 half = box.half;
      const DecalShape shape = brush.shape;
      const float hardness = brush.hardness;
#if TRIMVALE_PAINT_LANES
      // Per row: b1 = (cx - t0.x) * e2y' - e2x' * (cy - t0.y), all times inv (and b2 alike),
      // with the row's products worked out once as the one-texel code works them out.
      const float dyRow = cy - t0.y;
      const F4 vt0x = _mm_set1_ps(t0.x), ve2y = _mm_set1_ps(t2.y - t0.y), ve1y = _mm_set1_ps(t1.y - t0.y);
      const F4 e2xdy = _mm_set1_ps((t2.x - t0.x) * dyRow), e1xdy = _mm_set1_ps((t1.x - t0.x) * dyRow);
      const F4 vinv = _mm_set1_ps(inv), edge = _mm_set1_ps(kEdge), one = _mm_set1_ps(1.0f);
      const F4 l0x = _mm_set1_ps(l0.x), l0y = _mm_set1_ps(l0.y), l0z = _mm_set1_ps(l0.z);
      const F4 l1x = _mm_set1_ps(l1.x), l1y = _mm_set1_ps(l1.y), l1z = _mm_set1_ps(l1.z);
      const F4 l2x = _mm_set1_ps(l2.x), l2y = _mm_set1_ps(l2.y), l2z = _mm_set1_ps(l2.z);
      const F4 hx = _mm_set1_ps(half.x), hy = _mm_set1_ps(half.y), hz = _mm_set1_ps(half.z);
      const F4 n0 = _mm_set1_ps(nz0), n1 = _mm_set1_ps(nz1), n2 = _mm_set1_ps(nz2);
      const float hard = std::clamp(hardness, 0.0f, 1.0f);
      s.PaintSpan4<false>(y, xa, xb, [&](F4 centres, F4& keep, F4& strength, F4& nx, F4& ny) TRIMVALE_LAMBDA_INLINE {
        const F4 dx = _mm_sub_ps(centres, vt0x);
        const F4 b1 = _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(dx, ve2y), e2xdy), vinv);
        const F4 b2 = _mm_mul_ps(_mm_sub_ps(e1xdy, _mm_mul_ps(dx, ve1y)), vinv);
        const F4 b0 = _mm_sub_ps(_mm_sub_ps(one, b1), b2);
        F4 out = _mm_or_ps(_mm_or_ps(_mm_cmplt_ps(b0, edge), _mm_cmplt_ps(b1, edge)), _mm_cmplt_ps(b2, edge));
        const F4 lx = _mm_add_ps(_mm_add_ps(_mm_mul_ps(l0x, b0), _mm_mul_ps(l1x, b1)), _mm_mul_ps(l2x, b2));
        const F4 ly = _mm_add_ps(_mm_add_ps(_mm_mul_ps(l0y, b0), _mm_mul_ps(l1y, b1)), _mm_mul_ps(l2y, b2));
        const F4 lz = _mm_add_ps(_mm_add_ps(_mm_mul_ps(l0z, b0), _mm_mul_ps(l1z, b1)), _mm_mul_ps(l2z, b2));
        out = _mm_or_ps(out, _mm_or_ps(_mm_cmpgt_ps(Abs(lz), hz), _mm_or_ps(_mm_cmpgt_ps(Abs(lx), hx), _mm_cmpgt_ps(Abs(ly), hy))));
        const F4 facing = _mm_add_ps(_mm_add_ps(_mm_mul_ps(n0, b0), _mm_mul_ps(n1, b1)), _mm_mul_ps(n2, b2));
        out = _mm_or_ps(out, _mm_cmpge_ps(facing, _mm_setzero_ps()));  // facing away
        keep = _mm_andnot_ps(out, _mm_castsi128_ps(_mm_set1_epi32(-1)));
        if (_mm_movemask_ps(keep) == 0) {  // none of the four is painted: no shape to work out
          strength = nx = ny = _mm_setzero_ps();
          return;
        }
        nx = _mm_div_ps(lx, hx);
        ny = _mm_div_ps(ly, hy);
        strength = Strength4(shape, nx, ny, hard);
      });
#else
      s.PaintSpan<false>(y, xa, xb, [&](int x, float& strength, float& nx, float& ny) TRIMVALE_LAMBDA_INLINE {
        const float cx = x + 0.5f;
        const float b1 = ((cx - t0.x) * (t2.y - t0.y) - (t2.x - t0.x) * (cy - t0.y)) * inv;
        const float b2 = ((t1.x - t0.x) * (cy - t0.y) - (cx - t0.x) * (t1.y - t0.y)) * inv;
        const float b0 = 1.0f - b1 - b2;
        if (b0 < kEdge || b1 < kEdge || b2 < kEdge) return false;
        const Vec3 local = l0 * b0 + l1 * b1 + l2 * b2;
        if (std::fabs(local.z) > half.z || std::fabs(local.x) > half.x || std::fabs(local.y) > half.y) return false;
        if (nz0 * b0 + nz1 * b1 + nz2 * b2 >= 0.0f) return false;  // this part faces away
        nx = local.x / half.x;
        ny = local.y / half.y;
        strength = Strength(shape, nx, ny, hardness);
        return true;
      });
#endif
    }
  }
  return s.Finish();
}

}  // namespace

int PaintDecalAt(const Vec3& point, const Quat& rotation, const DecalBrush& brush, const StrokeOptions& options,
                 uint32_t layerMask) {
  World* world = World::Current();
  PaintModule* module = world ? world->GetModule<PaintModule>() : nullptr;
  if (!module || brush.size.x <= 0 || brush.size.y <= 0) return 0;
  Box box;
  box.centre = point;
  box.rotation = glm::normalize(rotation * glm::angleAxis(brush.angleDeg * kDeg2Rad, Vec3(0, 0, 1)));
  box.inverse = glm::inverse(box.rotation);
  const float depth = brush.depth > 0 ? brush.depth : std::max(brush.size.x, brush.size.y);
  box.half = Vec3(brush.size.x * 0.5f, brush.size.y * 0.5f, depth * 0.5f);
  box.forward = box.rotation * Vec3(0, 0, 1);
  const glm::mat3 r = glm::mat3_cast(box.rotation);
  Vec3 ext(0);
  for (int i = 0; i < 3; ++i) ext += glm::abs(r[i]) * box.half[i];
  box.lo = point - ext;
  box.hi = point + ext;

  int touched = 0;
  for (PaintableTexture* tex : module->textures()) {
    GameObject* g = tex->gameObject();
    if (!g || !(layerMask & (1u << (g->layer & 31)))) continue;
    const Renderer* r = g->GetComponent<Renderer>();
    if (!r || !r->mesh()) continue;
    touched += PaintMesh(*module, *tex, r->mesh(), g->transform()->localToWorldMatrix(), box, brush, options);
  }
  return touched;
}

int DecalPainter::PaintAt(const Vec3& point, const Quat& rotation, bool preview, int priority, float pressure,
                          int seed) {
  StrokeOptions o;
  o.preview = preview;
  o.priority = priority;
  o.pressure = pressure;
  o.seed = seed;
  return PaintDecalAt(point, rotation, brush, o, layerMask);
}

// ---------------------------------------------------------------------------------------------
// Registration

void PaintableTexture::Describe(TypeBuilder<PaintableTexture>& t) {
  t.Field("width", &PaintableTexture::width)
      .Field("height", &PaintableTexture::height)
      .Field("baseColor", &PaintableTexture::baseColor);
}

void DecalPainter::Describe(TypeBuilder<DecalPainter>& t) {
  t.CustomField("shape", "\"Circle\" or \"Square\"",
                [](DecalPainter& d, const Json& j, LoadContext& ctx) {
                  if (j == "Circle") d.brush.shape = DecalShape::Circle;
                  else if (j == "Square") d.brush.shape = DecalShape::Square;
                  else ctx.Fail("\"Circle\" or \"Square\"");
                })
      .CustomField("color", FieldCodec<Color>::Name(),
                   [](DecalPainter& d, const Json& j, LoadContext& ctx) { FieldCodec<Color>::Decode(j, d.brush.color, ctx); })
      .CustomField("size", "a number or an array of 2 numbers",
                   [](DecalPainter& d, const Json& j, LoadContext& ctx) {
                     if (j.is_number()) d.brush.size = Vec2(j.get<float>());
                     else FieldCodec<Vec2>::Decode(j, d.brush.size, ctx);
                   })
      .CustomField("depth", FieldCodec<float>::Name(),
                   [](DecalPainter& d, const Json& j, LoadContext& ctx) { FieldCodec<float>::Decode(j, d.brush.depth, ctx); })
      .CustomField("hardness", FieldCodec<float>::Name(),
                   [](DecalPainter& d, const Json& j, LoadContext& ctx) { FieldCodec<float>::Decode(j, d.brush.hardness, ctx); })
      .CustomField("opacity", FieldCodec<float>::Name(),
                   [](DecalPainter& d, const Json& j, LoadContext& ctx) { FieldCodec<float>::Decode(j, d.brush.opacity, ctx); })
      .CustomField("angle", FieldCodec<float>::Name(),
                   [](DecalPainter& d, const Json& j, LoadContext& ctx) { FieldCodec<float>::Decode(j, d.brush.angleDeg, ctx); })
      .CustomField("layers", "an array of layers 0..31 the decal may paint",
                   [](DecalPainter& d, const Json& j, LoadContext& ctx) {
                     std::vector<int> layers;
                     FieldCodec<std::vector<int>>::Decode(j, layers, ctx);
                     d.layerMask = 0;
                     for (size_t i = 0; i < layers.size(); ++i) {
                       if (layers[i] < 0 || layers[i] > 31) {
                         ctx.PushPlace("/" + std::to_string(i));
                         ctx.Fail("a layer from 0 to 31");
                       }
                       d.layerMask |= 1u << layers[i];
                     }
                   });
}

void ChangeCounter::Describe(TypeBuilder<ChangeCounter>& t) {
  t.Field("paintable", &ChangeCounter::paintable)
      .Field("reference", &ChangeCounter::reference)
      .Field("tolerance", &ChangeCounter::tolerance)
      .Field("maskRect", &ChangeCounter::maskRect);
}

void ChannelCounter::Describe(TypeBuilder<ChannelCounter>& t) {
  t.Field("paintable", &ChannelCounter::paintable).Field("threshold", &ChannelCounter::threshold);
}

void RegisterPaintComponents() {
  Registry& r = Registry::Get();
  r.Add<PaintableTexture>("PaintableTexture");
  r.Add<DecalPainter>("DecalPainter");
  r.Add<ChangeCounter>("ChangeCounter");
  r.Add<ChannelCounter>("ChannelCounter");
}

}  // namespace eng
