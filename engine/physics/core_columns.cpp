#include "engine/physics/core_columns.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::phys {
namespace {
float MaxAbs3(Vec3 v) { return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z))); }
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
  const size_t padded = (n + kGroup - 1) / kGroup * kGroup;
  for (std::vector<float>* col : {&ax_, &ay_, &az_, &bx_, &by_, &bz_, &r_, &kind_, &scale_}) col->assign(padded, 0.f);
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
// it when the lower one is beyond, each by the rounding margin (AgainstBox's, or wider). What
// neither settles (the core passes near an edge or a corner of the box) walks to the core's
// and the box's nearest points, from the box's point nearest the last: that point's distance is
// a closer upper bound, and the line between the two nearly the axis that parts them best.
//
// (A quicker first look, by the core's middle alone, cost more than it saved: whether it
// settles a whole group is a guess the processor often gets wrong. For the same reason the
// groups to test are listed before any is tested, and what changed is told without a branch
// per lane.)
//
// How far the box may then move, along each of its axes at once, with the answer unchanged:
//   touching, with the core's point nearest the box's middle inside: as far as that point is
//     from each pair of faces, and r / sqrt(3) more (a ball's centre that far out on every
//     axis still reaches);
//   touching otherwise: how deep it is, over sqrt(3) on every axis;
//   apart: along each of the box's axes, how far apart the two are along it, less the reach;
//     the answer holds while the box has moved less than that along any one axis (apart only
//     across an edge: no room, tested again at the next move).
// A touching item's answer holds while the box has moved less than its figures along every
// axis; one apart, along any axis.
void CoreColumns::Changes(const BoxFrame& box, const Run* runs, size_t runCount, const uint64_t* touching, float* until,
                          const float travelled[3], Found& out) const {
#if defined(__SSE2__)
  ChangesBySixteens(box, runs, runCount, touching, until, travelled, out);  // or the widest below it
#else
  ChangesOneByOne(box, runs, runCount, touching, until, travelled, out);
#endif
}

#if defined(__SSE2__)
namespace {
struct Sse4 {
  using F = __m128;
  static constexpr int kWidth = 4;
  static constexpr int kUnit = kWidth;
  static F Load(const float* p) { return _mm_load_ps(p); }
  static void Store(float* p, F v) { _mm_store_ps(p, v); }
  static F Set(float x) { return _mm_set1_ps(x); }
  static F Add(F a, F b) { return _mm_add_ps(a, b); }
  static F Sub(F a, F b) { return _mm_sub_ps(a, b); }
  static F Mul(F a, F b) { return _mm_mul_ps(a, b); }
  static F Div(F a, F b) { return _mm_div_ps(a, b); }
  static F Min(F a, F b) { return _mm_min_ps(a, b); }
  static F Max(F a, F b) { return _mm_max_ps(a, b); }
  static F Sqrt(F a) { return _mm_sqrt_ps(a); }
  static F Abs(F a) { return _mm_andnot_ps(_mm_set1_ps(-0.f), a); }
  // A lane mask is a vector of all-ones or all-zeros lanes.
  using M = __m128;
  static M MAnd(M a, M b) { return _mm_and_ps(a, b); }
  static M MOr(M a, M b) { return _mm_or_ps(a, b); }
  static M MAndNot(M a, M b) { return _mm_andnot_ps(a, b); }  // b and not a
  static F Select(M m, F yes, F no) { return _mm_or_ps(_mm_and_ps(m, yes), _mm_andnot_ps(m, no)); }
  static M Gt(F a, F b) { return _mm_cmpgt_ps(a, b); }
  static M Ge(F a, F b) { return _mm_cmpge_ps(a, b); }
  static M Lt(F a, F b) { return _mm_cmplt_ps(a, b); }
  static M Le(F a, F b) { return _mm_cmple_ps(a, b); }
  static M Eq(F a, F b) { return _mm_cmpeq_ps(a, b); }
  static int Mask(M a) { return _mm_movemask_ps(a); }
  static uint32_t* Emit(uint32_t* put, int k, int emit, int unsure) {
    return kernel::EmitInOrder<4>(put, k, emit, unsure);
  }
};
}  // namespace

kernel::Box CoreColumns::KernelBox(const BoxFrame& box) {
  kernel::Box b;
  for (int i = 0; i < 3; ++i) {
    b.center[i] = box.center[i];
    b.half[i] = box.half[i];
    for (int j = 0; j < 3; ++j) b.axis[i][j] = box.axis[i][j];
  }
  b.scale = box.scale;
  return b;
}

kernel::Columns CoreColumns::KernelColumns() const {
  return {ax_.data(), ay_.data(), az_.data(),   bx_.data(),    by_.data(),
          bz_.data(), r_.data(),  kind_.data(), scale_.data(), kind_.size()};
}

template <class Kernel>
void CoreColumns::ByGroups(Kernel kernel, int width, const BoxFrame& box, const Run* runs, size_t runCount,
                           const uint64_t* touching, float* until, const float travelled[3], Found& out) const {
  size_t most = 0;  // what the widened runs may hold
  for (size_t k = 0; k < runCount; ++k)
    if (runs[k].end > runs[k].begin) most += static_cast<size_t>(runs[k].end - runs[k].begin + 2 * width);
  if (most == 0) return;
  most += static_cast<size_t>(width);  // the last group's lanes may all be written
  const size_t start = out.size();
  out.resize(start + most);
  uint32_t* put =
      kernel(KernelColumns(), KernelBox(box), runs, runCount, touching, until, travelled, out.data() + start);
  out.resize(static_cast<size_t>(put - out.data()));
}

void CoreColumns::ChangesByFours(const BoxFrame& box, const Run* runs, size_t runCount, const uint64_t* touching,
                                 float* until, const float travelled[3], Found& out) const {
  ByGroups(kernel::Changes<Sse4>, 4, box, runs, runCount, touching, until, travelled, out);
}

void CoreColumns::ChangesByEights(const BoxFrame& box, const Run* runs, size_t runCount, const uint64_t* touching,
                                  float* until, const float travelled[3], Found& out) const {
#if defined(TRIMVALE_WIDE_KERNELS)
  if (Widest() >= 8) return ByGroups(kernel::ChangesByEights, 8, box, runs, runCount, touching, until, travelled, out);
#endif
  ChangesByFours(box, runs, runCount, touching, until, travelled, out);
}

void CoreColumns::ChangesBySixteens(const BoxFrame& box, const Run* runs, size_t runCount, const uint64_t* touching,
                                    float* until, const float travelled[3], Found& out) const {
#if defined(TRIMVALE_WIDE_KERNELS)
  if (Widest() >= 16)
    return ByGroups(kernel::ChangesBySixteens, 16, box, runs, runCount, touching, until, travelled, out);
#endif
  ChangesByEights(box, runs, runCount, touching, until, travelled, out);
}

int CoreColumns::Widest() {
  static const int widest = [] {
#if defined(TRIMVALE_WIDE_KERNELS)
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl"))
      return 16;
    if (__builtin_cpu_supports("avx2")) return 8;
#endif
    return 4;
  }();
  return widest;
}
#endif

void CoreColumns::ChangesOneByOne(const BoxFrame& box, const Run* runs, size_t runCount, const uint64_t* touching,
                                  float* until, const float travelled[3], Found& out) const {
  int done = 0;  // where the runs so far end, widened: no item is looked at twice
  for (size_t k = 0; k < runCount; ++k) {
    const Run run{std::max(runs[k].begin, done), runs[k].end};
    if (run.end > run.begin) ChangesOneByOne(box, run, touching, until, travelled, out);
    done = std::max(done, (runs[k].end + 3) / 4 * 4);
  }
}

void CoreColumns::ChangesOneByOne(const BoxFrame& box, Run run, const uint64_t* touching, float* until,
                                  const float travelled[3], Found& out) const {
  const int begin = std::max(run.begin, 0) / 4 * 4;
  const int end = std::min((run.end + 3) / 4 * 4, static_cast<int>(kind_.size()));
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
      float upper = std::min(std::min(outside2(la), outside2(lb)), outside2(mid));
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
      if (!touch && !miss) {
        // Near an edge or a corner: the walk to the nearest points the wide ways take.
        const float per = dd > 0 ? 1.f / dd : 1.f;
        Vec3 p = mid, q = glm::clamp(mid, -box.half, box.half);
        for (int pass = 0; pass < 3; ++pass) {
          const float s = dd > 0 ? std::clamp(glm::dot(q - la, d) * per, 0.f, 1.f) : 0.f;
          p = la + d * s;
          q = glm::clamp(p, -box.half, box.half);
        }
        const Vec3 n = p - q;
        const float near2 = glm::dot(n, n);
        const float gap = std::min(glm::dot(n, la), glm::dot(n, lb)) - glm::dot(box.half, glm::abs(n));
        touch = in > 0 && near2 < in * in;
        miss = !touch && gap > 0 && gap * gap > reach * reach * near2;
        upper = std::min(upper, near2);
      }
      unsure = !touch && !miss;
      const bool inside = inner.x >= 0 && inner.y >= 0 && inner.z >= 0;
      for (int i = 0; i < 3 && !unsure; ++i) {
        float room;
        if (touch) room = inside ? inner[i] + (r * kThird - margin) : (in - std::sqrt(upper)) * kThird;
        else room = g[i] - reach;
        until3[i][at] = travelled[i] + std::max(room, 0.f);
      }
    }
    // (No branch on whether it is told: that is a toss-up.)
    *put = static_cast<uint32_t>(k) | (unsure ? kUnsure : 0u);
    put += (unsure || touch != before) ? 1 : 0;
  }
  out.resize(static_cast<size_t>(put - out.data()));
}

}  // namespace eng::phys
