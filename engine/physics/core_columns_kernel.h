// The columns' test of a moving box, written once for any width of lanes: four with SSE2, eight
// with AVX2 and sixteen with AVX-512 (each wide one in a file of its own, built for that
// machine and chosen at run time). It reads plain arrays and numbers only, so that the wider
// builds make no code another file may share.
// What it settles, and how far the box may then travel, is told in core_columns.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

namespace eng::phys::kernel {

// A box in plain numbers.
struct Box {
  float center[3];
  float axis[3][3];  // axis[i]: the box's i-th axis, in the world
  float half[3];
  float scale;
};

// The columns, each padded() long (a whole number of the widest lanes).
struct Columns {
  const float *ax, *ay, *az, *bx, *by, *bz, *r, *kind, *scale;
  size_t padded;
};

constexpr uint32_t kUnsure = 0x80000000u;

// Items [begin, end) of the columns.
struct Run {
  int begin, end;
};

// Eight and sixteen at a time, where the build has them (TRIMVALE_WIDE_KERNELS) and the
// machine runs AVX2 and AVX-512.
uint32_t* ChangesByEights(const Columns& c, const Box& box, const Run* runs, size_t runCount, const uint64_t* touching,
                          float* until, const float travelled[3], uint32_t* put);
uint32_t* ChangesBySixteens(const Columns& c, const Box& box, const Run* runs, size_t runCount,
                            const uint64_t* touching, float* until, const float travelled[3], uint32_t* put);

// Writes at `put` the items k + lane of the lanes in `emit`, in order, each marked kUnsure when
// its lane is in `unsure`, and returns the end of what it wrote. Every lane is written (those
// not told are written over by the next), so that no branch waits on how many there are: the
// caller leaves room for a whole group past the end.
template <int kLanes>
uint32_t* EmitInOrder(uint32_t* put, int k, int emit, int unsure) {
  for (int lane = 0; lane < kLanes; ++lane) {
    *put = static_cast<uint32_t>(k + lane) | (((unsure >> lane) & 1) ? kUnsure : 0u);
    put += (emit >> lane) & 1;
  }
  return put;
}

// The items of the runs (in order, each widened to whole groups of V::kWidth) against the box:
// writes at `put` what changed (as CoreColumns::Changes says) and returns the end of what it
// wrote (at most one word per item of the widened runs, though it may write as far as a whole
// group of lanes past that end).
template <class V>
uint32_t* Changes(const Columns& c, const Box& box, const Run* runs, size_t runCount, const uint64_t* touching,
                  float* until, const float travelled[3], uint32_t* put) {
  using F = typename V::F;
  using M = typename V::M;  // a lane mask
  constexpr int kLanes = V::kWidth;
  constexpr int kAll = (1 << kLanes) - 1;
  float* until3[3] = {until, until + c.padded, until + 2 * c.padded};
  constexpr float kThird = 0.57735026f;  // 1 / sqrt(3)
  // A group of lanes starts at a multiple of its width, so its bits sit in one word.
  auto was = [&](int k) { return static_cast<int>((touching[k >> 6] >> (k & 63)) & kAll); };
  const F zero = V::Set(0.f);
  const F cx = V::Set(box.center[0]), cy = V::Set(box.center[1]), cz = V::Set(box.center[2]);
  F u[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) u[i][j] = V::Set(box.axis[i][j]);
  const F h[3] = {V::Set(box.half[0]), V::Set(box.half[1]), V::Set(box.half[2])};
  const F boxScale = V::Set(box.scale);
  const F rel = V::Set(1e-5f), tiny = V::Set(1e-30f), one = V::Set(1.f);
  const F capsule = V::Set(2.f), other = V::Set(3.f), third = V::Set(kThird);
  const F gone = V::Set(-1e30f), far = V::Set(1e30f);
  const F now[3] = {V::Set(travelled[0]), V::Set(travelled[1]), V::Set(travelled[2])};
  auto sq = [](F v) { return V::Mul(v, v); };
  // Squared distance from a point (in the box's frame) to the box.
  auto outside2 = [&](const F p[3]) {
    F sum = zero;
    for (int i = 0; i < 3; ++i) sum = V::Add(sum, sq(V::Max(V::Sub(V::Abs(p[i]), h[i]), zero)));
    return sum;
  };
  // Lanes are listed by units: the whole width, or a quarter of it where four units from
  // anywhere are tested side by side (the tool's moves leave a few items near its faces in each
  // group it reaches, and they cluster).
  constexpr int kUnit = V::kUnit;
  constexpr int kPer = kLanes / kUnit;
  constexpr int kUnitAll = (1 << kUnit) - 1;
  static_assert(kPer == 1 || kPer == 4);
  auto unitWas = [&](int k) { return static_cast<int>((touching[k >> 6] >> (k & 63)) & kUnitAll); };
  // The runs are walked a list at a time: first the units some of whose answers no longer hold
  // are listed (without a branch each: which they are is a toss-up), then those are tested.
  constexpr int kCap = 256;
  int listed[kCap];
  int done = 0;  // where the runs so far end, widened
  size_t run = 0;
  int k = 0, end = 0;
  for (bool more = true; more;) {
    int count = 0;
    while (count <= kCap - kPer) {
      if (k >= end) {
        if (run == runCount) {
          more = false;
          break;
        }
        const int wide = (runs[run].end + kLanes - 1) / kLanes * kLanes;
        k = runs[run].begin < done ? done : runs[run].begin / kLanes * kLanes;
        end = wide < static_cast<int>(c.padded) ? wide : static_cast<int>(c.padded);
        if (end > done) done = end;
        ++run;
        continue;
      }
      const size_t at = static_cast<size_t>(k);
      const int before = was(k);
      const int heldX = V::Mask(V::Gt(V::Load(until3[0] + at), now[0]));
      const int heldY = V::Mask(V::Gt(V::Load(until3[1] + at), now[1]));
      const int heldZ = V::Mask(V::Gt(V::Load(until3[2] + at), now[2]));
      const int holdsNow = (before & heldX & heldY & heldZ) | (~before & (heldX | heldY | heldZ));
      if constexpr (kPer == 1) {
        listed[count] = k;
        count += (holdsNow & kAll) != kAll ? 1 : 0;
      } else {
        count += V::ListUnits(listed + count, k, ~holdsNow & kAll);
      }
      k += kLanes;
    }
    for (int n = 0; n < count; n += kPer) {
      // The units side by side (past the last listed, they repeat the first: neither stored
      // apart from it nor told).
      int at[kPer];
      int live = 0, before = 0;
      for (int u = 0; u < kPer; ++u) {
        const bool listedOne = n + u < count;
        at[u] = listedOne ? listed[n + u] : listed[n];
        live |= listedOne ? kUnitAll << (u * kUnit) : 0;
        before |= unitWas(at[u]) << (u * kUnit);
      }
      auto load = [&](const float* column) {
        if constexpr (kPer == 1)
          return V::Load(column + at[0]);
        else
          return V::LoadUnits(column, at);
      };
      auto store = [&](float* column, F v) {
        if constexpr (kPer == 1)
          V::Store(column + at[0], v);
        else
          V::StoreUnits(column, at, v);
      };
      const F kind = load(c.kind);
      const M taken = V::Eq(kind, zero);
      const M roundLanes = V::MAnd(V::Gt(kind, zero), V::Le(kind, capsule));
      const int round = V::Mask(roundLanes);
      int unsure = V::Mask(V::Eq(kind, other)), touch = 0;
      // Taken out: nothing more to say until the next build; another shape: tested each time.
      F holds[3];
      for (int i = 0; i < 3; ++i) holds[i] = V::Select(taken, far, gone);
      // Settles the round lanes: by the core's ends, its point nearest the box's middle and the
      // separating axes.
      auto settle = [&] {
        const F px = load(c.ax), py = load(c.ay), pz = load(c.az);
        const F qx = load(c.bx), qy = load(c.by), qz = load(c.bz);
        const F r = load(c.r);
        const F margin = V::Add(V::Mul(rel, V::Add(boxScale, load(c.scale))), tiny);
        const F in = V::Sub(r, margin);
        const F dax = V::Sub(px, cx), day = V::Sub(py, cy), daz = V::Sub(pz, cz);
        const F dbx = V::Sub(qx, cx), dby = V::Sub(qy, cy), dbz = V::Sub(qz, cz);
        F la[3], lb[3], d[3], g[3];
        F core = zero;  // squared distance from the box to the box around the core
        for (int i = 0; i < 3; ++i) {
          la[i] = V::Add(V::Add(V::Mul(dax, u[i][0]), V::Mul(day, u[i][1])), V::Mul(daz, u[i][2]));
          lb[i] = V::Add(V::Add(V::Mul(dbx, u[i][0]), V::Mul(dby, u[i][1])), V::Mul(dbz, u[i][2]));
          d[i] = V::Sub(lb[i], la[i]);
          const F lo = V::Min(la[i], lb[i]), hi = V::Max(la[i], lb[i]);
          g[i] = V::Max(V::Sub(lo, h[i]), V::Sub(V::Sub(zero, h[i]), hi));
          core = V::Add(core, sq(V::Max(g[i], zero)));
        }
        // The core's point nearest the box's middle.
        const F dd = V::Add(V::Add(sq(d[0]), sq(d[1])), sq(d[2]));
        const F toward = V::Sub(zero, V::Add(V::Add(V::Mul(la[0], d[0]), V::Mul(la[1], d[1])), V::Mul(la[2], d[2])));
        const M long_ = V::Gt(dd, zero);
        const F t = V::Select(long_, V::Min(V::Max(V::Div(toward, V::Select(long_, dd, one)), zero), one), zero);
        F mid[3], inner[3];
        for (int i = 0; i < 3; ++i) {
          mid[i] = V::Add(la[i], V::Mul(d[i], t));
          inner[i] = V::Sub(h[i], V::Abs(mid[i]));
        }
        F upper = V::Min(V::Min(outside2(la), outside2(lb)), outside2(mid));

        const F reach = V::Add(r, margin), reach2 = sq(reach);
        M miss = V::Gt(core, reach2);
        // Across the core and each of the box's edges: n = axis i x d, on which the core is one point.
        for (int i = 0; i < 3; ++i) {
          const int j = (i + 1) % 3, l = (i + 2) % 3;
          // n_j = -d_l, n_l = d_j (and n_i = 0).
          const F s = V::Sub(V::Mul(la[l], d[j]), V::Mul(la[j], d[l]));
          const F spread = V::Add(V::Mul(h[j], V::Abs(d[l])), V::Mul(h[l], V::Abs(d[j])));
          const F gap = V::Sub(V::Abs(s), spread);
          const F nn = V::Add(sq(d[j]), sq(d[l]));
          miss = V::MOr(miss, V::MAnd(V::Gt(gap, zero), V::Gt(sq(gap), V::Mul(reach2, nn))));
        }
        M touchMask = V::MAnd(roundLanes, V::MAnd(V::Gt(in, zero), V::Lt(upper, sq(in))));
        M missMask = V::MAnd(roundLanes, V::MAndNot(touchMask, miss));
        // Left undecided (the core passes near an edge or a corner of the box; rare): walk to
        // the core's point nearest the box, three times from the box's point nearest the last.
        // That point's distance bounds the core's from above, and the line between the two
        // points is about the axis that parts them best.
        const M vague = V::MAndNot(V::MOr(touchMask, missMask), roundLanes);
        if (__builtin_expect(V::Mask(vague) != 0, 0)) {
          const F per = V::Div(one, V::Select(long_, dd, one));
          F p[3], q[3];
          for (int i = 0; i < 3; ++i) {
            p[i] = mid[i];
            q[i] = V::Min(V::Max(mid[i], V::Sub(zero, h[i])), h[i]);
          }
          for (int pass = 0; pass < 3; ++pass) {
            const F onto = V::Add(V::Add(V::Mul(V::Sub(q[0], la[0]), d[0]), V::Mul(V::Sub(q[1], la[1]), d[1])),
                                  V::Mul(V::Sub(q[2], la[2]), d[2]));
            const F s = V::Select(long_, V::Min(V::Max(V::Mul(onto, per), zero), one), zero);
            for (int i = 0; i < 3; ++i) {
              p[i] = V::Add(la[i], V::Mul(d[i], s));
              q[i] = V::Min(V::Max(p[i], V::Sub(zero, h[i])), h[i]);
            }
          }
          F n[3];
          F near2 = zero, nearA = zero, nearB = zero, spread = zero;
          for (int i = 0; i < 3; ++i) {
            n[i] = V::Sub(p[i], q[i]);
            near2 = V::Add(near2, sq(n[i]));
            nearA = V::Add(nearA, V::Mul(n[i], la[i]));
            nearB = V::Add(nearB, V::Mul(n[i], lb[i]));
            spread = V::Add(spread, V::Mul(h[i], V::Abs(n[i])));
          }
          // The core's side along n against the box's farthest reach along it.
          const F gap = V::Sub(V::Min(nearA, nearB), spread);
          const M parted = V::MAnd(V::Gt(gap, zero), V::Gt(sq(gap), V::Mul(reach2, near2)));
          touchMask = V::MOr(touchMask, V::MAnd(vague, V::MAnd(V::Gt(in, zero), V::Lt(near2, sq(in)))));
          missMask = V::MOr(missMask, V::MAnd(V::MAndNot(touchMask, vague), parted));
          upper = V::Select(vague, V::Min(upper, near2), upper);
        }
        touch = V::Mask(touchMask);
        unsure |= round & ~touch & ~V::Mask(missMask);
        // How far the box may move along each axis with the answer unchanged.
        const M inside = V::MAnd(V::MAnd(V::Ge(inner[0], zero), V::Ge(inner[1], zero)), V::Ge(inner[2], zero));
        const F ballOut = V::Sub(V::Mul(r, third), margin);
        const F deep = V::Mul(V::Sub(in, V::Sqrt(upper)), third);
        for (int i = 0; i < 3; ++i) {
          const F held = V::Select(inside, V::Add(inner[i], ballOut), deep);
          const F left = V::Sub(g[i], reach);
          const F room = V::Max(V::Select(touchMask, held, left), zero);
          holds[i] = V::Select(V::MOr(touchMask, missMask), V::Add(now[i], room), holds[i]);
        }
      };
      if (round) settle();
      for (int i = 0; i < 3; ++i) store(until3[i], holds[i]);
      const int emit = unsure | (touch & ~before) | (~touch & ~unsure & before);
      if constexpr (kPer == 1)
        put = V::Emit(put, at[0], emit & kAll, unsure & kAll);
      else
        put = V::EmitUnits(put, at, emit & live, unsure & kAll);
    }
  }
  return put;
}

}  // namespace eng::phys::kernel
