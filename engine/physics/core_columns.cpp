#include "engine/physics/core_columns.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::phys {
namespace {
float MaxAbs3(Vec3 v) { return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z))); }
// Reads of four items at once may run three past the last one: they read padding.
constexpr size_t kPad = 3;
}  // namespace

BoxFrame BoxFrame::Of(const WorldShape& box) {
  BoxFrame f;
  f.center = box.center;
  for (int k = 0; k < 3; ++k) f.axis[k] = box.basis[k];
  f.half = box.half;
  f.scale = MaxAbs3(box.bounds.min) + MaxAbs3(box.bounds.max);
  return f;
}

void CoreColumns::Assign(size_t n) {
  size_ = n;
  const size_t padded = (n + 3) / 4 * 4;
  for (std::vector<float>* col : {&ax_, &ay_, &az_, &bx_, &by_, &bz_, &r_, &kind_, &scale_, &bound_})
    col->assign(padded, 0.f);
  slot_.assign(padded, -1);
}

void CoreColumns::Set(int item, const Core& c, int slot) {
  const size_t k = static_cast<size_t>(item);
  ax_[k] = c.a.x, ay_[k] = c.a.y, az_[k] = c.a.z;
  bx_[k] = c.b.x, by_[k] = c.b.y, bz_[k] = c.b.z;
  r_[k] = c.radius;
  kind_[k] = static_cast<float>(std::clamp(c.kind, 0, 2) + 1);
  slot_[k] = slot;
  // AgainstBox's scale has |a ± r| and |b ± r|: this is at least as wide.
  scale_[k] = 2.f * (MaxAbs3(c.a) + MaxAbs3(c.b)) + 4.f * c.radius;
  bound_[k] = c.radius + 0.5f * glm::length(c.b - c.a);
}

void CoreColumns::Clear(int item) { kind_[static_cast<size_t>(item)] = 0.f; }

Core CoreColumns::CoreAt(int item) const {
  const size_t k = static_cast<size_t>(item);
  Core c;
  c.a = Vec3(ax_[k], ay_[k], az_[k]);
  c.b = Vec3(bx_[k], by_[k], bz_[k]);
  c.radius = r_[k];
  c.kind = kind_[k] == 0.f ? 2 : static_cast<int>(kind_[k]) - 1;  // taken out: nothing plain
  return c;
}

// Each item is a core (a point for a sphere, a segment for a capsule) and a radius; in the
// box's frame its distance to the box is bounded:
//   from above, by the distance from the box to a point of the core: either end, or the one
//     nearest the box's middle (for a sphere, exact);
//   from below, by how far apart the box and the core are along an axis that separates them:
//     the box's own three (the box around the core), and the three across the core and the
//     box's edges.
// The box surely touches the item when the upper bound is below the radius, and surely misses
// it when the lower one is beyond, each by the rounding margin (AgainstBox's, or wider).
//
// Before all that, the middle of the core alone often settles it: within the radius of the
// box, or farther from it than a ball around the whole item reaches.
//
// How far the box may then move, along each of its axes at once, with the answer unchanged:
//   touching, with the core's middle point inside: as far as that point is from each pair of
//     faces, and r / sqrt(3) more (a ball's centre that far out on every axis still reaches);
//   touching otherwise: how deep it is, over sqrt(3) on every axis;
//   apart: along each of the box's axes, how far apart the two are along it, less the reach;
//     the answer holds while the box has moved less than that along any one axis (apart only
//     across an edge: no room, tested again at the next move).
// A touching item's answer holds while the box has moved less than its figures along every
// axis; one apart, along any axis.
void CoreColumns::Changes(const BoxFrame& box, int begin, int end, const uint64_t* touching, float* until,
                          const float travelled[3], std::vector<uint32_t>& out) const {
#if defined(__SSE2__)
  ChangesByFours(box, begin, end, touching, until, travelled, out);
#else
  ChangesOneByOne(box, begin, end, touching, until, travelled, out);
#endif
}

#if defined(__SSE2__)
void CoreColumns::ChangesByFours(const BoxFrame& box, int begin, int end, const uint64_t* touching, float* until,
                          const float travelled[3], std::vector<uint32_t>& out) const {
  begin = std::max(begin, 0) / 4 * 4;
  end = std::min((end + 3) / 4 * 4, static_cast<int>(kind_.size()));
  if (end <= begin) return;
  const size_t start = out.size();
  out.resize(start + static_cast<size_t>(end - begin));
  uint32_t* put = out.data() + start;
  float* until3[3] = {until, until + kind_.size(), until + 2 * kind_.size()};
  constexpr float kThird = 0.57735026f;  // 1 / sqrt(3)
  constexpr float kFar = 1e30f, kGone = -1e30f;
  // A four starts at a multiple of four, so its bits sit in one word.
  auto was = [&](int k) { return static_cast<int>((touching[k >> 6] >> (k & 63)) & 0xF); };
  const __m128 sign = _mm_set1_ps(-0.f), zero = _mm_setzero_ps();
  const __m128 cx = _mm_set1_ps(box.center.x), cy = _mm_set1_ps(box.center.y), cz = _mm_set1_ps(box.center.z);
  __m128 u[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) u[i][j] = _mm_set1_ps(box.axis[i][j]);
  const __m128 h[3] = {_mm_set1_ps(box.half.x), _mm_set1_ps(box.half.y), _mm_set1_ps(box.half.z)};
  const __m128 boxScale = _mm_set1_ps(box.scale);
  const __m128 rel = _mm_set1_ps(1e-5f), tiny = _mm_set1_ps(1e-30f), one = _mm_set1_ps(1.f), half = _mm_set1_ps(0.5f);
  const __m128 capsule = _mm_set1_ps(2.f), other = _mm_set1_ps(3.f), third = _mm_set1_ps(kThird);
  const __m128 gone = _mm_set1_ps(kGone), far = _mm_set1_ps(kFar);
  const __m128 now[3] = {_mm_set1_ps(travelled[0]), _mm_set1_ps(travelled[1]), _mm_set1_ps(travelled[2])};
  const __m128i laneBits = _mm_setr_epi32(1, 2, 4, 8);
  auto abs = [&](__m128 v) { return _mm_andnot_ps(sign, v); };
  auto sq = [](__m128 v) { return _mm_mul_ps(v, v); };
  auto pick = [](__m128 mask, __m128 yes, __m128 no) {
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
  };
  // Squared distance from a point (in the box's frame) to the box.
  auto outside2 = [&](const __m128 p[3]) {
    __m128 sum = zero;
    for (int i = 0; i < 3; ++i) sum = _mm_add_ps(sum, sq(_mm_max_ps(_mm_sub_ps(abs(p[i]), h[i]), zero)));
    return sum;
  };
  for (int k = begin; k < end; k += 4) {
    const size_t at = static_cast<size_t>(k);
    const int before = was(k);
    const __m128 heldX = _mm_cmpgt_ps(_mm_load_ps(until3[0] + at), now[0]);
    const __m128 heldY = _mm_cmpgt_ps(_mm_load_ps(until3[1] + at), now[1]);
    const __m128 heldZ = _mm_cmpgt_ps(_mm_load_ps(until3[2] + at), now[2]);
    const __m128 touchedBefore =
        _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(_mm_set1_epi32(before), laneBits), laneBits));
    const __m128 holdsNow = pick(touchedBefore, _mm_and_ps(_mm_and_ps(heldX, heldY), heldZ),
                                 _mm_or_ps(_mm_or_ps(heldX, heldY), heldZ));
    if (_mm_movemask_ps(holdsNow) == 0xF) continue;  // all four answers hold
    const __m128 kind = _mm_load_ps(kind_.data() + at);
    const __m128 taken = _mm_cmpeq_ps(kind, zero);
    const __m128 roundLanes = _mm_and_ps(_mm_cmpgt_ps(kind, zero), _mm_cmple_ps(kind, capsule));
    const int round = _mm_movemask_ps(roundLanes);
    int unsure = _mm_movemask_ps(_mm_cmpeq_ps(kind, other)), touch = 0;
    // Taken out: nothing more to say until the next build; another shape: tested each time.
    __m128 holds[3];
    for (int i = 0; i < 3; ++i) holds[i] = pick(taken, far, gone);
    // Settles the round lanes: by the core's middle alone where it can, else by its ends, its
    // point nearest the box's middle and the separating axes.
    auto settle = [&] {
      const __m128 px = _mm_load_ps(ax_.data() + at), py = _mm_load_ps(ay_.data() + at),
                   pz = _mm_load_ps(az_.data() + at);
      const __m128 qx = _mm_load_ps(bx_.data() + at), qy = _mm_load_ps(by_.data() + at),
                   qz = _mm_load_ps(bz_.data() + at);
      const __m128 r = _mm_load_ps(r_.data() + at);
      const __m128 margin = _mm_add_ps(_mm_mul_ps(rel, _mm_add_ps(boxScale, _mm_load_ps(scale_.data() + at))), tiny);
      const __m128 in = _mm_sub_ps(r, margin);
      // First the middle of the core and a ball around the whole item: most items are settled
      // by that alone (every sphere but the closest calls).
      const __m128 dmx = _mm_sub_ps(_mm_mul_ps(_mm_add_ps(px, qx), half), cx);
      const __m128 dmy = _mm_sub_ps(_mm_mul_ps(_mm_add_ps(py, qy), half), cy);
      const __m128 dmz = _mm_sub_ps(_mm_mul_ps(_mm_add_ps(pz, qz), half), cz);
      __m128 beyond[3], dist2 = zero;
      for (int i = 0; i < 3; ++i) {
        const __m128 lm =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(dmx, u[i][0]), _mm_mul_ps(dmy, u[i][1])), _mm_mul_ps(dmz, u[i][2]));
        beyond[i] = _mm_sub_ps(abs(lm), h[i]);
        dist2 = _mm_add_ps(dist2, sq(_mm_max_ps(beyond[i], zero)));
      }
      const __m128 whole = _mm_add_ps(_mm_load_ps(bound_.data() + at), margin);
      const __m128 touchA = _mm_and_ps(roundLanes, _mm_and_ps(_mm_cmpgt_ps(in, zero), _mm_cmplt_ps(dist2, sq(in))));
      const __m128 missA = _mm_and_ps(roundLanes, _mm_cmpgt_ps(dist2, sq(whole)));
      if (_mm_movemask_ps(_mm_or_ps(touchA, missA)) == round) {
        touch = _mm_movemask_ps(touchA);
        const __m128 inside = _mm_and_ps(_mm_and_ps(_mm_cmple_ps(beyond[0], zero), _mm_cmple_ps(beyond[1], zero)),
                                         _mm_cmple_ps(beyond[2], zero));
        const __m128 dist = _mm_sqrt_ps(dist2);
        const __m128 ballOut = _mm_sub_ps(_mm_mul_ps(r, third), margin);
        const __m128 deep = _mm_mul_ps(_mm_sub_ps(in, dist), third);
        for (int i = 0; i < 3; ++i) {
          const __m128 held = pick(inside, _mm_sub_ps(ballOut, beyond[i]), deep);
          const __m128 left = _mm_sub_ps(beyond[i], whole);
          const __m128 room = _mm_max_ps(pick(touchA, held, left), zero);
          holds[i] = pick(roundLanes, _mm_add_ps(now[i], room), holds[i]);
        }
        return;
      }
      const __m128 dax = _mm_sub_ps(px, cx), day = _mm_sub_ps(py, cy), daz = _mm_sub_ps(pz, cz);
      const __m128 dbx = _mm_sub_ps(qx, cx), dby = _mm_sub_ps(qy, cy), dbz = _mm_sub_ps(qz, cz);
      __m128 la[3], lb[3], d[3], g[3];
      __m128 core = zero;  // squared distance from the box to the box around the core
      for (int i = 0; i < 3; ++i) {
        la[i] = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dax, u[i][0]), _mm_mul_ps(day, u[i][1])), _mm_mul_ps(daz, u[i][2]));
        lb[i] = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dbx, u[i][0]), _mm_mul_ps(dby, u[i][1])), _mm_mul_ps(dbz, u[i][2]));
        d[i] = _mm_sub_ps(lb[i], la[i]);
        const __m128 lo = _mm_min_ps(la[i], lb[i]), hi = _mm_max_ps(la[i], lb[i]);
        g[i] = _mm_max_ps(_mm_sub_ps(lo, h[i]), _mm_sub_ps(_mm_sub_ps(zero, h[i]), hi));
        core = _mm_add_ps(core, sq(_mm_max_ps(g[i], zero)));
      }
      // The core's point nearest the box's middle.
      const __m128 dd = _mm_add_ps(_mm_add_ps(sq(d[0]), sq(d[1])), sq(d[2]));
      const __m128 toward = _mm_sub_ps(zero, _mm_add_ps(_mm_add_ps(_mm_mul_ps(la[0], d[0]), _mm_mul_ps(la[1], d[1])),
                                                        _mm_mul_ps(la[2], d[2])));
      const __m128 long_ = _mm_cmpgt_ps(dd, zero);
      const __m128 t = _mm_and_ps(long_, _mm_min_ps(_mm_max_ps(_mm_div_ps(toward, pick(long_, dd, one)), zero), one));
      __m128 mid[3], inner[3];
      for (int i = 0; i < 3; ++i) {
        mid[i] = _mm_add_ps(la[i], _mm_mul_ps(d[i], t));
        inner[i] = _mm_sub_ps(h[i], abs(mid[i]));
      }
      const __m128 upper = _mm_min_ps(_mm_min_ps(outside2(la), outside2(lb)), outside2(mid));

      const __m128 reach = _mm_add_ps(r, margin), reach2 = sq(reach);
      __m128 miss = _mm_cmpgt_ps(core, reach2);
      __m128 apart = _mm_sqrt_ps(core);  // the core is at least this far from the box
      // Across the core and each of the box's edges: n = axis i x d, on which the core is one point.
      for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, l = (i + 2) % 3;
        // n_j = -d_l, n_l = d_j (and n_i = 0).
        const __m128 s = _mm_sub_ps(_mm_mul_ps(la[l], d[j]), _mm_mul_ps(la[j], d[l]));
        const __m128 spread = _mm_add_ps(_mm_mul_ps(h[j], abs(d[l])), _mm_mul_ps(h[l], abs(d[j])));
        const __m128 gap = _mm_sub_ps(abs(s), spread);
        const __m128 nn = _mm_add_ps(sq(d[j]), sq(d[l]));
        const __m128 across = _mm_and_ps(_mm_cmpgt_ps(gap, zero), _mm_cmpgt_ps(sq(gap), _mm_mul_ps(reach2, nn)));
        miss = _mm_or_ps(miss, across);
        apart = _mm_max_ps(apart, _mm_and_ps(across, _mm_div_ps(gap, _mm_sqrt_ps(pick(across, nn, one)))));
      }
      const __m128 touchMask = _mm_and_ps(roundLanes, _mm_and_ps(_mm_cmpgt_ps(in, zero), _mm_cmplt_ps(upper, sq(in))));
      const __m128 missMask = _mm_and_ps(roundLanes, _mm_andnot_ps(touchMask, miss));
      touch = _mm_movemask_ps(touchMask);
      unsure |= round & ~touch & ~_mm_movemask_ps(missMask);
      // How far the box may move along each axis with the answer unchanged.
      const __m128 inside = _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(inner[0], zero), _mm_cmpge_ps(inner[1], zero)),
                                       _mm_cmpge_ps(inner[2], zero));
      const __m128 ballOut = _mm_sub_ps(_mm_mul_ps(r, third), margin);
      const __m128 deep = _mm_mul_ps(_mm_sub_ps(in, _mm_sqrt_ps(upper)), third);
      for (int i = 0; i < 3; ++i) {
        const __m128 held = pick(inside, _mm_add_ps(inner[i], ballOut), deep);
        const __m128 left = _mm_sub_ps(g[i], reach);
        const __m128 room = _mm_max_ps(pick(touchMask, held, left), zero);
        holds[i] = pick(_mm_or_ps(touchMask, missMask), _mm_add_ps(now[i], room), holds[i]);
      }
    };
    if (round) settle();
    for (int i = 0; i < 3; ++i) _mm_store_ps(until3[i] + at, holds[i]);
    const int emit = unsure | (touch & ~before) | (~touch & ~unsure & before);
    for (int bits = emit; bits; bits &= bits - 1) {
      const int lane = __builtin_ctz(static_cast<unsigned>(bits));
      *put++ = static_cast<uint32_t>(k + lane) | ((unsure >> lane) & 1 ? kUnsure : 0u);
    }
  }
  out.resize(static_cast<size_t>(put - out.data()));
}
#endif

void CoreColumns::ChangesOneByOne(const BoxFrame& box, int begin, int end, const uint64_t* touching, float* until,
                          const float travelled[3], std::vector<uint32_t>& out) const {
  begin = std::max(begin, 0) / 4 * 4;
  end = std::min((end + 3) / 4 * 4, static_cast<int>(kind_.size()));
  if (end <= begin) return;
  const size_t start = out.size();
  out.resize(start + static_cast<size_t>(end - begin));
  uint32_t* put = out.data() + start;
  float* until3[3] = {until, until + kind_.size(), until + 2 * kind_.size()};
  constexpr float kThird = 0.57735026f;  // 1 / sqrt(3)
  constexpr float kFar = 1e30f, kGone = -1e30f;
  for (int k = begin; k < end; ++k) {
    const size_t at = static_cast<size_t>(k);
    const bool before = (touching[k >> 6] >> (k & 63)) & 1;
    const bool heldX = until3[0][at] > travelled[0], heldY = until3[1][at] > travelled[1],
               heldZ = until3[2][at] > travelled[2];
    if (before ? heldX && heldY && heldZ : heldX || heldY || heldZ) continue;
    bool unsure = kind_[at] == 3.f, touch = false;
    for (int i = 0; i < 3; ++i) until3[i][at] = kind_[at] == 0.f ? kFar : kGone;
    if (kind_[at] == 1.f || kind_[at] == 2.f) {
      const Vec3 da = Vec3(ax_[at], ay_[at], az_[at]) - box.center, db = Vec3(bx_[at], by_[at], bz_[at]) - box.center;
      const float r = r_[at];
      Vec3 la, lb;
      for (int i = 0; i < 3; ++i) {
        const Vec3& ax = box.axis[i];
        la[i] = da.x * ax.x + da.y * ax.y + da.z * ax.z;
        lb[i] = db.x * ax.x + db.y * ax.y + db.z * ax.z;
      }
      const Vec3 d = lb - la;
      auto outside2 = [&](Vec3 p) {
        const Vec3 o = glm::max(glm::abs(p) - box.half, Vec3(0));
        return glm::dot(o, o);
      };
      const float dd = glm::dot(d, d);
      const float t = dd > 0 ? std::clamp(-glm::dot(la, d) / dd, 0.f, 1.f) : 0.f;
      const Vec3 mid = la + d * t, inner = box.half - glm::abs(mid);
      const float upper = std::min(std::min(outside2(la), outside2(lb)), outside2(mid));
      const Vec3 g = glm::max(glm::min(la, lb) - box.half, -box.half - glm::max(la, lb));
      const Vec3 gOut = glm::max(g, Vec3(0));
      const float core = glm::dot(gOut, gOut);
      const float margin = 1e-5f * (box.scale + scale_[at]) + 1e-30f;
      const float in = r - margin, reach = r + margin;
      bool miss = core > reach * reach;
      float apart = std::sqrt(core);
      for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, l = (i + 2) % 3;
        const float gap =
            std::fabs(la[l] * d[j] - la[j] * d[l]) - (box.half[j] * std::fabs(d[l]) + box.half[l] * std::fabs(d[j]));
        const float nn = d[j] * d[j] + d[l] * d[l];
        if (gap > 0 && gap * gap > reach * reach * nn) {
          miss = true;
          apart = std::max(apart, gap / std::sqrt(nn));
        }
      }
      touch = in > 0 && upper < in * in;
      unsure = !touch && !miss;
      const bool inside = inner.x >= 0 && inner.y >= 0 && inner.z >= 0;
      for (int i = 0; i < 3 && !unsure; ++i) {
        float room;
        if (touch) room = inside ? inner[i] + (r * kThird - margin) : (in - std::sqrt(upper)) * kThird;
        else room = g[i] - reach;
        until3[i][at] = travelled[i] + std::max(room, 0.f);
      }
    }
    if (unsure) *put++ = static_cast<uint32_t>(k) | kUnsure;
    else if (touch != before) *put++ = static_cast<uint32_t>(k);
  }
  out.resize(static_cast<size_t>(put - out.data()));
}

}  // namespace eng::phys
