// Sections: 1. boxes  2. world shapes  3. overlap (closest points, then a general convex test)
//           4. rays  5. uvs of primitives
#include "engine/physics/geometry.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/triangle_tree.h"

namespace eng::phys {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kEps = 1e-7f;

float MaxAbs3(Vec3 v) { return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z))); }
Vec3 Axis(int k) { return k == 0 ? Vec3(1, 0, 0) : (k == 1 ? Vec3(0, 1, 0) : Vec3(0, 0, 1)); }
}  // namespace

// ---------------------------------------------------------------------------------------------
// 1. Boxes

Aabb Aabb::Transformed(const Mat4& m) const {
  // Centre and half extents through the absolute matrix: exact for the box of a box.
  const Vec3 c = (min + max) * 0.5f, h = (max - min) * 0.5f;
  const Vec3 wc = Vec3(m * Vec4(c, 1));
  Vec3 wh(0);
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) wh[row] += std::fabs(m[col][row]) * h[col];
  return {wc - wh, wc + wh};
}

bool RayHitsAabb(const Aabb& box, Vec3 o, Vec3 inv, float maxT, float& tEnter) {
  float t0 = 0.f, t1 = maxT;
  for (int k = 0; k < 3; ++k) {
    if (std::isinf(inv[k])) {
      // Parallel to this slab: inside it or never.
      if (o[k] < box.min[k] || o[k] > box.max[k]) return false;
      continue;
    }
    float a = (box.min[k] - o[k]) * inv[k], b = (box.max[k] - o[k]) * inv[k];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  tEnter = t0;
  return true;
}

// ---------------------------------------------------------------------------------------------
// 2. World shapes

WorldShape ShapeOf(const Collider& c) {
  WorldShape s;
  s.kind = c.shape();
  const Transform* t = c.transform();
  const Vec3 scale = glm::abs(t->lossyScale());
  s.rotation = t->rotation();
  switch (s.kind) {
    case ColliderShape::Box: {
      const auto& b = static_cast<const BoxCollider&>(c);
      s.center = t->TransformPoint(b.center.get());
      s.half = glm::abs(b.size.get() * scale) * 0.5f;
      s.basis = glm::mat3_cast(s.rotation);
      const Mat4 r = glm::mat4_cast(s.rotation);
      s.bounds = Aabb::Around(Vec3(0), s.half).Transformed(r);
      s.bounds.min += s.center;
      s.bounds.max += s.center;
      break;
    }
    case ColliderShape::Sphere: {
      const auto& sp = static_cast<const SphereCollider&>(c);
      s.center = t->TransformPoint(sp.center.get());
      s.radius = std::fabs(sp.radius.get()) * MaxAbs3(scale);
      s.bounds = Aabb::Around(s.center, Vec3(s.radius));
      break;
    }
    case ColliderShape::Capsule: {
      const auto& cp = static_cast<const CapsuleCollider&>(c);
      s.axis = std::clamp(cp.direction.get(), 0, 2);
      const float along = scale[s.axis];
      const float across = std::max(scale[(s.axis + 1) % 3], scale[(s.axis + 2) % 3]);
      s.center = t->TransformPoint(cp.center.get());
      s.radius = std::fabs(cp.radius.get()) * across;
      s.halfHeight = std::max(std::fabs(cp.height.get()) * along * 0.5f, s.radius);
      const Vec3 dir = s.rotation * Axis(s.axis);
      const float core = s.halfHeight - s.radius;
      s.a = s.center - dir * core;
      s.b = s.center + dir * core;
      s.bounds = {glm::min(s.a, s.b) - Vec3(s.radius), glm::max(s.a, s.b) + Vec3(s.radius)};
      break;
    }
    case ColliderShape::Mesh: {
      const auto& m = static_cast<const MeshCollider&>(c);
      s.toWorld = t->localToWorldMatrix();
      s.toLocal = glm::inverse(s.toWorld);
      s.mesh = m.sharedMesh().get();
      s.tree = m.triangleTree();
      s.center = t->position();
      if (s.tree && !s.tree->nodes.empty()) s.bounds = s.tree->nodes[0].box.Transformed(s.toWorld);
      else s.bounds = Aabb::Around(s.center, Vec3(0));
      break;
    }
  }
  return s;
}

// ---------------------------------------------------------------------------------------------
// 3. Overlap

namespace {

Vec3 ClosestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
  const Vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  if (len2 < kEps) return a;
  const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
  return a + ab * t;
}

// Squared distance between segments p1q1 and p2q2.
float SegmentSegmentDist2(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s, t;
  if (a <= kEps && e <= kEps) {
    s = t = 0;
  } else if (a <= kEps) {
    s = 0;
    t = std::clamp(f / e, 0.f, 1.f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kEps) {
      t = 0;
      s = std::clamp(-c / a, 0.f, 1.f);
    } else {
      const float b = glm::dot(d1, d2), denom = a * e - b * b;
      s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.f, 1.f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.f, 1.f);
      }
    }
  }
  const Vec3 c1 = p1 + d1 * s, c2 = p2 + d2 * t;
  return glm::dot(c1 - c2, c1 - c2);
}

Vec3 ClosestOnBox(Vec3 p, const WorldShape& box) {
  const Vec3 local = (p - box.center) * box.basis;  // = transpose(basis) * (p - centre)
  return box.center + box.basis * glm::clamp(local, -box.half, box.half);
}

// How deep a sphere (at p, in the box's own frame) is in a box: the shortest move that takes it
// out. Negative when it is apart from it.
float SphereDepthInBox(Vec3 p, float r, Vec3 half) {
  const Vec3 d = p - glm::clamp(p, -half, half);
  const float e2 = glm::dot(d, d);
  if (e2 > 0) return r - std::sqrt(e2);
  const Vec3 in = half - glm::abs(p);
  return r + std::min(in.x, std::min(in.y, in.z));
}

// The middle of the part of a segment inside a box centred on the origin, if it has one.
bool MiddleInBox(Vec3 la, Vec3 lb, Vec3 half, Vec3& mid) {
  const Vec3 d = lb - la;
  float t0 = 0, t1 = 1;
  for (int k = 0; k < 3 && t0 <= t1; ++k) {
    if (std::fabs(d[k]) < kEps) {
      if (std::fabs(la[k]) > half[k]) t1 = -1;
      continue;
    }
    float u = (-half[k] - la[k]) / d[k], v = (half[k] - la[k]) / d[k];
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
  }
  if (t0 > t1) return false;
  mid = la + d * (0.5f * (t0 + t1));
  return true;
}

// How deep a capsule (its core from la to lb in the box's frame) is in a box, at least: a ball
// of its radius around any point of its core is inside it, so the deepest of a few such balls
// (the ends, and the middle of the core's part inside the box).
float CapsuleDepthInBox(Vec3 la, Vec3 lb, float radius, Vec3 half) {
  float best = std::max(SphereDepthInBox(la, radius, half), SphereDepthInBox(lb, radius, half));
  Vec3 mid;
  if (MiddleInBox(la, lb, half, mid)) best = std::max(best, SphereDepthInBox(mid, radius, half));
  return best;
}

// How far, along each of the box's axes, a ball (at p in the box's frame) may move with the
// box still reaching it: its centre may leave by r / sqrt(3) on every axis at once. Only for a
// centre inside the box (else zero).
Vec3 SlackInBox(Vec3 p, float r, Vec3 half, float margin) {
  const Vec3 in = half - glm::abs(p);
  if (in.x < 0 || in.y < 0 || in.z < 0) return Vec3(0);
  return glm::max(in + Vec3(r * 0.57735f - margin), Vec3(0));
}

// Of two such slacks, the one whose tightest axis is the wider.
Vec3 Roomier(Vec3 x, Vec3 y) {
  return std::min(x.x, std::min(x.y, x.z)) >= std::min(y.x, std::min(y.y, y.z)) ? x : y;
}

// Squared distance from a segment to a box centred on the origin. Along the segment it is a
// convex sum of squares, one quadratic between the points where the segment crosses a face's
// plane: each piece's lowest point is found, and the distance measured there.
float SegmentBoxDist2(Vec3 la, Vec3 lb, Vec3 half) {
  const Vec3 d = lb - la;
  float ts[8];
  int n = 0;
  ts[n++] = 0;
  for (int k = 0; k < 3; ++k) {
    if (d[k] == 0) continue;  // never crosses; a tiny step puts its crossings out of [0, 1]
    for (const float side : {-half[k], half[k]}) {
      const float t = (side - la[k]) / d[k];
      if (!(t > 0 && t < 1)) continue;
      int i = n++;
      for (; i > 1 && ts[i - 1] > t; --i) ts[i] = ts[i - 1];  // kept in order as they come
      ts[i] = t;
    }
  }
  ts[n++] = 1;
  auto at = [&](float t) {
    const Vec3 p = la + d * t;
    const Vec3 out = glm::max(glm::abs(p) - half, Vec3(0));
    return glm::dot(out, out);
  };
  float best = at(0);
  for (int i = 0; i + 1 < n; ++i) {
    const float t0 = ts[i], t1 = ts[i + 1];
    const Vec3 mid = la + d * (0.5f * (t0 + t1));
    float a = 0, b = 0;  // the piece: a t^2 + b t + const
    for (int k = 0; k < 3; ++k) {
      if (std::fabs(mid[k]) <= half[k]) continue;
      const float e = la[k] - (mid[k] > 0 ? half[k] : -half[k]);
      a += d[k] * d[k];
      b += 2 * d[k] * e;
    }
    const float t = a > 0 ? std::clamp(-b / (2 * a), t0, t1) : (b > 0 ? t0 : t1);
    best = std::min(best, at(t));
  }
  return std::min(best, at(1));
}

// Distance between two boxes (0 when they overlap).
float BoxGap(Vec3 lo1, Vec3 hi1, Vec3 lo2, Vec3 hi2) {
  const Vec3 g = glm::max(Vec3(0), glm::max(lo2 - hi1, lo1 - hi2));
  return std::sqrt(glm::dot(g, g));
}

Vec3 ClosestOnTriangle(Vec3 p, const Triangle& t) {
  // Voronoi regions of the triangle, in turn.
  const Vec3 a = t.p[0], b = t.p[1], c = t.p[2];
  const Vec3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const Vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const Vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const float denom = 1.f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// Farthest point of a convex shape in a direction.
struct Convex {
  const WorldShape* shape = nullptr;
  const Triangle* tri = nullptr;
  Vec3 Centre() const {
    if (tri) return (tri->p[0] + tri->p[1] + tri->p[2]) / 3.f;
    return shape->center;
  }
  Vec3 Support(Vec3 d) const {
    if (tri) {
      const float a = glm::dot(tri->p[0], d), b = glm::dot(tri->p[1], d), c = glm::dot(tri->p[2], d);
      return a >= b && a >= c ? tri->p[0] : (b >= c ? tri->p[1] : tri->p[2]);
    }
    const WorldShape& s = *shape;
    const float len = glm::length(d);
    const Vec3 n = len > kEps ? d / len : Vec3(1, 0, 0);
    switch (s.kind) {
      case ColliderShape::Sphere: return s.center + n * s.radius;
      case ColliderShape::Capsule: return (glm::dot(s.a, d) >= glm::dot(s.b, d) ? s.a : s.b) + n * s.radius;
      case ColliderShape::Box: {
        const Vec3 ld = d * s.basis;
        const Vec3 corner(ld.x >= 0 ? s.half.x : -s.half.x, ld.y >= 0 ? s.half.y : -s.half.y,
                          ld.z >= 0 ? s.half.z : -s.half.z);
        return s.center + s.basis * corner;
      }
      case ColliderShape::Mesh: return s.center;
    }
    return s.center;
  }
};

// The general test for two convex shapes: does their Minkowski difference hold the origin?
// A simplex of up to four support points is walked towards the origin.
class Simplex {
 public:
  Vec3 p[4];
  int n = 0;
  void PushFront(Vec3 v) {
    for (int i = std::min(n, 3); i > 0; --i) p[i] = p[i - 1];
    p[0] = v;
    n = std::min(n + 1, 4);
  }
  void Set(std::initializer_list<Vec3> pts) {
    n = 0;
    for (Vec3 v : pts) p[n++] = v;
  }
};

bool Same(Vec3 a, Vec3 b) { return glm::dot(a, b) > 0; }

bool LineCase(Simplex& s, Vec3& d) {
  const Vec3 a = s.p[0], b = s.p[1], ab = b - a, ao = -a;
  if (Same(ab, ao)) {
    d = glm::cross(glm::cross(ab, ao), ab);
    if (glm::dot(d, d) < 1e-20f) return true;  // the origin lies on the segment
  } else {
    s.Set({a});
    d = ao;
  }
  return false;
}

bool TriangleCase(Simplex& s, Vec3& d) {
  const Vec3 a = s.p[0], b = s.p[1], c = s.p[2];
  const Vec3 ab = b - a, ac = c - a, ao = -a, abc = glm::cross(ab, ac);
  if (Same(glm::cross(abc, ac), ao)) {
    if (Same(ac, ao)) {
      s.Set({a, c});
      d = glm::cross(glm::cross(ac, ao), ac);
      if (glm::dot(d, d) < 1e-20f) return true;
    } else {
      s.Set({a, b});
      return LineCase(s, d);
    }
  } else if (Same(glm::cross(ab, abc), ao)) {
    s.Set({a, b});
    return LineCase(s, d);
  } else {
    const float side = glm::dot(abc, ao);
    if (side > 0) {
      d = abc;
    } else if (side < 0) {
      s.Set({a, c, b});
      d = -abc;
    } else {
      return true;  // the origin is in the triangle
    }
  }
  return false;
}

bool TetraCase(Simplex& s, Vec3& d) {
  const Vec3 a = s.p[0], b = s.p[1], c = s.p[2], e = s.p[3];
  const Vec3 ab = b - a, ac = c - a, ae = e - a, ao = -a;
  const Vec3 abc = glm::cross(ab, ac), ace = glm::cross(ac, ae), aeb = glm::cross(ae, ab);
  if (Same(abc, ao)) {
    s.Set({a, b, c});
    return TriangleCase(s, d);
  }
  if (Same(ace, ao)) {
    s.Set({a, c, e});
    return TriangleCase(s, d);
  }
  if (Same(aeb, ao)) {
    s.Set({a, e, b});
    return TriangleCase(s, d);
  }
  return true;
}

bool ConvexOverlap(const Convex& x, const Convex& y) {
  auto support = [&](Vec3 d) { return x.Support(d) - y.Support(-d); };
  Vec3 d = x.Centre() - y.Centre();
  if (glm::dot(d, d) < 1e-20f) d = Vec3(1, 0, 0);
  Simplex s;
  s.PushFront(support(d));
  d = -s.p[0];
  for (int iter = 0; iter < 64; ++iter) {
    if (glm::dot(d, d) < 1e-20f) return true;
    const Vec3 v = support(d);
    if (glm::dot(v, d) < 0) return false;
    s.PushFront(v);
    bool inside = false;
    switch (s.n) {
      case 2: inside = LineCase(s, d); break;
      case 3: inside = TriangleCase(s, d); break;
      default: inside = TetraCase(s, d); break;
    }
    if (inside) return true;
  }
  return true;  // no progress: the shapes are just touching
}

bool PrimitiveOverlap(const WorldShape& s, const WorldShape& t) {
  using K = ColliderShape;
  if (s.kind == K::Sphere && t.kind == K::Sphere) {
    const float r = s.radius + t.radius;
    return glm::dot(s.center - t.center, s.center - t.center) <= r * r;
  }
  if (s.kind == K::Sphere && t.kind == K::Capsule) {
    const Vec3 q = ClosestOnSegment(s.center, t.a, t.b);
    const float r = s.radius + t.radius;
    return glm::dot(q - s.center, q - s.center) <= r * r;
  }
  if (s.kind == K::Capsule && t.kind == K::Sphere) return PrimitiveOverlap(t, s);
  if (s.kind == K::Capsule && t.kind == K::Capsule) {
    const float r = s.radius + t.radius;
    return SegmentSegmentDist2(s.a, s.b, t.a, t.b) <= r * r;
  }
  if (s.kind == K::Sphere && t.kind == K::Box) {
    const Vec3 q = ClosestOnBox(s.center, t);
    return glm::dot(q - s.center, q - s.center) <= s.radius * s.radius;
  }
  if (s.kind == K::Box && t.kind == K::Sphere) return PrimitiveOverlap(t, s);
  if (s.kind == K::Capsule && t.kind == K::Box) {
    // The plain cases first, in the box's own frame: the capsule wholly beyond one of its
    // faces, or an end of its core within reach of the box. Only the rest needs the general
    // test (a tool's box among capsule hairs decides nearly every pair here).
    const Vec3 la = (s.a - t.center) * t.basis, lb = (s.b - t.center) * t.basis;
    const Vec3 lo = glm::min(la, lb) - Vec3(s.radius), hi = glm::max(la, lb) + Vec3(s.radius);
    for (int k = 0; k < 3; ++k)
      if (lo[k] > t.half[k] || hi[k] < -t.half[k]) return false;
    const float r2 = s.radius * s.radius;
    for (const Vec3& p : {la, lb}) {
      const Vec3 d = p - glm::clamp(p, -t.half, t.half);
      if (glm::dot(d, d) <= r2) return true;
    }
    // Otherwise the core's closest approach to the box decides.
    return SegmentBoxDist2(la, lb, t.half) <= r2;
  }
  if (s.kind == K::Box && t.kind == K::Capsule) return PrimitiveOverlap(t, s);
  return ConvexOverlap(Convex{&s, nullptr}, Convex{&t, nullptr});
}

}  // namespace

bool OverlapTriangle(const WorldShape& s, const Triangle& tri) {
  if (s.kind == ColliderShape::Sphere) {
    const Vec3 q = ClosestOnTriangle(s.center, tri);
    return glm::dot(q - s.center, q - s.center) <= s.radius * s.radius;
  }
  if (s.kind == ColliderShape::Mesh) return false;
  return ConvexOverlap(Convex{&s, nullptr}, Convex{nullptr, &tri});
}

bool Overlap(const WorldShape& s, const WorldShape& t) {
  if (!s.bounds.Overlaps(t.bounds)) return false;
  const bool sm = s.kind == ColliderShape::Mesh, tm = t.kind == ColliderShape::Mesh;
  if (sm && tm) return false;
  if (!sm && !tm) return PrimitiveOverlap(s, t);
  const WorldShape& mesh = sm ? s : t;
  const WorldShape& other = sm ? t : s;
  if (!mesh.tree || !mesh.mesh) return false;
  bool found = false;
  const MeshData& md = *mesh.mesh;
  mesh.tree->Query(other.bounds.Transformed(mesh.toLocal), [&](uint32_t k) {
    Triangle tri;
    for (int i = 0; i < 3; ++i)
      tri.p[i] = Vec3(mesh.toWorld * Vec4(md.positions[md.indices[3 * k + static_cast<uint32_t>(i)]], 1));
    const Aabb tb{glm::min(tri.p[0], glm::min(tri.p[1], tri.p[2])), glm::max(tri.p[0], glm::max(tri.p[1], tri.p[2]))};
    if (tb.Overlaps(other.bounds) && OverlapTriangle(other, tri)) found = true;
    return !found;
  });
  return found;
}

namespace {

float RawClearance(const WorldShape& s, const WorldShape& t, bool touching) {
  using K = ColliderShape;
  auto core = [](const WorldShape& x, Vec3 p) {  // the closest point of a sphere's or a capsule's core
    return x.kind == K::Sphere ? x.center : ClosestOnSegment(p, x.a, x.b);
  };
  const bool sRound = s.kind == K::Sphere || s.kind == K::Capsule;
  const bool tRound = t.kind == K::Sphere || t.kind == K::Capsule;
  if (sRound && tRound) {
    float dist;
    if (s.kind == K::Capsule && t.kind == K::Capsule) {
      dist = std::sqrt(SegmentSegmentDist2(s.a, s.b, t.a, t.b));
    } else {
      const WorldShape& cap = s.kind == K::Capsule ? s : t;
      const WorldShape& other = s.kind == K::Capsule ? t : s;
      dist = glm::length(core(cap, other.center) - other.center);
    }
    const float r = s.radius + t.radius;
    return touching ? r - dist : dist - r;
  }
  if ((sRound && t.kind == K::Box) || (tRound && s.kind == K::Box)) {
    const WorldShape& box = s.kind == K::Box ? s : t;
    const WorldShape& round = s.kind == K::Box ? t : s;
    if (round.kind == K::Sphere) {
      const float depth = SphereDepthInBox((round.center - box.center) * box.basis, round.radius, box.half);
      return touching ? depth : -depth;
    }
    const Vec3 la = (round.a - box.center) * box.basis, lb = (round.b - box.center) * box.basis;
    const float dist = std::sqrt(SegmentBoxDist2(la, lb, box.half));
    // In: at least as deep as the ball around the core's closest point, or any other ball.
    return touching ? std::max(round.radius - dist, CapsuleDepthInBox(la, lb, round.radius, box.half))
                    : dist - round.radius;
  }
  // Anything else: apart by at least the gap between their boxes; no cheap depth.
  return touching ? 0.f : BoxGap(s.bounds.min, s.bounds.max, t.bounds.min, t.bounds.max);
}

}  // namespace

Core CoreOf(const WorldShape& s) {
  Core c;
  if (s.kind == ColliderShape::Sphere) {
    c.a = c.b = s.center;
    c.kind = 0;
  } else if (s.kind == ColliderShape::Capsule) {
    c.a = s.a;
    c.b = s.b;
    c.kind = 1;
  }
  c.radius = s.radius;
  return c;
}

namespace {

// How far a sphere or a capsule is from a box (> 0: apart by at least that; < 0: in by at
// least its opposite), in the box's frame (its core's ends there: la, lb), and the rounding
// margin. With `deciding`, a capsule that is in is only measured as deep as tells it from the
// margin.
struct FromBox {
  float apart, margin;
  Vec3 la, lb;
};
FromBox MeasureFromBox(const WorldShape& box, const Core& c, bool deciding) {
  // The same margin as Clearance's: outside it, Overlap's rounding cannot reach the answer.
  const float scale = MaxAbs3(box.bounds.min) + MaxAbs3(box.bounds.max) + MaxAbs3(c.a - Vec3(c.radius)) +
                      MaxAbs3(c.a + Vec3(c.radius)) + MaxAbs3(c.b - Vec3(c.radius)) + MaxAbs3(c.b + Vec3(c.radius));
  FromBox m;
  m.margin = 1e-5f * scale + 1e-30f;
  m.la = m.lb = (c.a - box.center) * box.basis;
  if (c.kind == 0) {
    m.apart = -SphereDepthInBox(m.la, c.radius, box.half);
    return m;
  }
  m.lb = (c.b - box.center) * box.basis;
  const Vec3 r(c.radius);
  // The plain cases first: wholly beyond a face by a margin, or an end well inside.
  const float gap = BoxGap(-box.half, box.half, glm::min(m.la, m.lb) - r, glm::max(m.la, m.lb) + r);
  if (gap > m.margin) {
    m.apart = gap;
    return m;
  }
  const float ends = std::max(SphereDepthInBox(m.la, c.radius, box.half), SphereDepthInBox(m.lb, c.radius, box.half));
  if (ends > m.margin) {
    m.apart = -ends;
    return m;
  }
  const float dist = std::sqrt(SegmentBoxDist2(m.la, m.lb, box.half));
  if (dist > c.radius)
    m.apart = dist - c.radius;
  else if (deciding && c.radius - dist > m.margin)
    m.apart = dist - c.radius;  // in past the margin already
  else
    m.apart = -std::max(c.radius - dist, CapsuleDepthInBox(m.la, m.lb, c.radius, box.half));
  return m;
}

}  // namespace

int AgainstBox(const WorldShape& box, const Core& c, float& clearance, Vec3& along) {
  along = Vec3(0);
  if (c.kind > 1 || box.kind != ColliderShape::Box) return 0;
  const FromBox m = MeasureFromBox(box, c, false);
  const float apart = m.apart, margin = m.margin;
  if (apart > margin) {
    clearance = apart - margin;
    return -1;
  }
  if (apart < -margin) {
    clearance = -apart - margin;
    along = SlackInBox(m.la, c.radius, box.half, margin);
    if (c.kind == 1) {
      along = Roomier(along, SlackInBox(m.lb, c.radius, box.half, margin));
      Vec3 mid;
      if (MiddleInBox(m.la, m.lb, box.half, mid)) along = Roomier(along, SlackInBox(mid, c.radius, box.half, margin));
    }
    return 1;
  }
  return 0;
}

int AgainstBox(const WorldShape& box, const Core& c) {
  if (c.kind > 1 || box.kind != ColliderShape::Box) return 0;
  const FromBox m = MeasureFromBox(box, c, true);
  return m.apart > m.margin ? -1 : m.apart < -m.margin ? 1 : 0;
}

float Clearance(const WorldShape& s, const WorldShape& t, bool touching) {
  const float raw = RawClearance(s, t, touching);
  // Rounding in the exact tests is far below this: a few parts in ten million of the
  // coordinates' size.
  const float scale = MaxAbs3(s.bounds.min) + MaxAbs3(s.bounds.max) + MaxAbs3(t.bounds.min) + MaxAbs3(t.bounds.max);
  const float margin = 1e-5f * scale + 1e-30f;
  return raw > margin ? raw - margin : 0.f;
}

// ---------------------------------------------------------------------------------------------
// 4. Rays

namespace {

// Sphere entry from outside; false when the ray starts inside or misses.
bool RaySphereOutside(Vec3 c, float r, Vec3 o, Vec3 d, float& t) {
  const Vec3 m = o - c;
  const float b = glm::dot(m, d), cc = glm::dot(m, m) - r * r;
  if (cc <= 0) return false;
  if (b > 0) return false;
  const float disc = b * b - cc;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return t >= 0;
}

bool RayBox(const WorldShape& s, Vec3 o, Vec3 d, float maxT, ShapeHit& hit) {
  const Quat inv = glm::inverse(s.rotation);
  const Vec3 lo = inv * (o - s.center), ld = inv * d;
  const Vec3 h = s.half;
  if (std::fabs(lo.x) < h.x && std::fabs(lo.y) < h.y && std::fabs(lo.z) < h.z) return false;
  float t0 = 0, t1 = maxT;
  int axis = -1;
  float sign = 0;
  for (int k = 0; k < 3; ++k) {
    if (std::fabs(ld[k]) < 1e-12f) {
      if (lo[k] < -h[k] || lo[k] > h[k]) return false;
      continue;
    }
    float a = (-h[k] - lo[k]) / ld[k], b = (h[k] - lo[k]) / ld[k];
    float enterSign = -1;  // entering through the -h face
    if (a > b) {
      std::swap(a, b);
      enterSign = 1;
    }
    if (a > t0 || (axis < 0 && a == t0)) {
      t0 = a;
      axis = k;
      sign = enterSign;
    }
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  if (axis < 0) return false;
  hit.distance = t0;
  hit.point = o + d * t0;
  Vec3 ln(0);
  ln[axis] = sign;
  hit.normal = s.rotation * ln;
  const Vec3 lp = lo + ld * t0;
  const Vec3 unit(h.x > 0 ? lp.x / (2 * h.x) : 0, h.y > 0 ? lp.y / (2 * h.y) : 0, h.z > 0 ? lp.z / (2 * h.z) : 0);
  hit.uv = CubeUv(unit, ln);
  return true;
}

// Coordinates in the primitive mesh's frame: the capsule's own axis becomes Y (a cyclic swap
// of axes, so the frame keeps its handedness).
Vec3 CapsuleFrame(const WorldShape& s, Vec3 p) {
  const Vec3 l = glm::inverse(s.rotation) * (p - s.center);
  const int k = s.axis;
  return Vec3(l[(k + 2) % 3], l[k], l[(k + 1) % 3]);
}

bool RayCapsule(const WorldShape& s, Vec3 o, Vec3 d, float maxT, ShapeHit& hit) {
  const Vec3 q = ClosestOnSegment(o, s.a, s.b);
  if (glm::dot(o - q, o - q) < s.radius * s.radius) return false;
  float best = kInfinity;
  Vec3 normal(0);
  const Vec3 ab = s.b - s.a;
  const float len = glm::length(ab);
  if (len > kEps) {
    const Vec3 u = ab / len, m = o - s.a;
    const Vec3 dp = d - u * glm::dot(d, u), mp = m - u * glm::dot(m, u);
    const float A = glm::dot(dp, dp), B = glm::dot(mp, dp), C = glm::dot(mp, mp) - s.radius * s.radius;
    if (A > kEps) {
      const float disc = B * B - A * C;
      if (disc >= 0) {
        const float t = (-B - std::sqrt(disc)) / A;
        const float along = glm::dot(m + d * t, u);
        if (t >= 0 && along >= 0 && along <= len) {
          best = t;
          normal = glm::normalize((m + d * t) - u * along);
        }
      }
    }
  }
  for (const Vec3& end : {s.a, s.b}) {
    float t;
    if (RaySphereOutside(end, s.radius, o, d, t) && t < best) {
      best = t;
      normal = glm::normalize(o + d * t - end);
    }
  }
  if (best > maxT) return false;
  hit.distance = best;
  hit.point = o + d * best;
  hit.normal = normal;
  const Vec3 f = CapsuleFrame(s, hit.point);
  hit.uv = Vec2(SphereUv(Vec3(f.x, 0, f.z)).x,
                s.halfHeight > 0 ? std::clamp((f.y + s.halfHeight) / (2 * s.halfHeight), 0.f, 1.f) : 0.5f);
  return true;
}

bool RayMesh(const WorldShape& s, Vec3 o, Vec3 d, float maxT, ShapeHit& hit) {
  if (!s.tree || !s.mesh) return false;
  const MeshData& m = *s.mesh;
  // Same parameter t in both spaces: the local ray is the world ray mapped through the matrix.
  const Vec3 lo = Vec3(s.toLocal * Vec4(o, 1)), ld = Vec3(s.toLocal * Vec4(d, 0));
  float t, bu, bv;
  int tri;
  if (!s.tree->RayCast(m, lo, ld, maxT, t, tri, bu, bv)) return false;
  const uint32_t i0 = m.indices[3 * static_cast<size_t>(tri)], i1 = m.indices[3 * static_cast<size_t>(tri) + 1],
                 i2 = m.indices[3 * static_cast<size_t>(tri) + 2];
  const Vec3 ln = glm::cross(m.positions[i1] - m.positions[i0], m.positions[i2] - m.positions[i0]);
  Vec3 wn = glm::transpose(glm::mat3(s.toLocal)) * ln;
  const float l = glm::length(wn);
  wn = l > 0 ? wn / l : -d;
  if (glm::dot(wn, d) > 0) wn = -wn;  // face back along the ray, whichever side was hit
  hit.distance = t;
  hit.point = o + d * t;
  hit.normal = wn;
  hit.triangle = tri;
  if (m.uvs.size() == m.positions.size())
    hit.uv = m.uvs[i0] * (1 - bu - bv) + m.uvs[i1] * bu + m.uvs[i2] * bv;
  else
    hit.uv = Vec2(0);
  return true;
}

}  // namespace

bool RayShape(const WorldShape& s, Vec3 o, Vec3 d, float maxT, ShapeHit& hit) {
  switch (s.kind) {
    case ColliderShape::Sphere: {
      float t;
      if (!RaySphereOutside(s.center, s.radius, o, d, t) || t > maxT) return false;
      hit.distance = t;
      hit.point = o + d * t;
      hit.normal = s.radius > 0 ? glm::normalize(hit.point - s.center) : -d;
      hit.uv = SphereUv(glm::inverse(s.rotation) * hit.normal);
      return true;
    }
    case ColliderShape::Box: return RayBox(s, o, d, maxT, hit);
    case ColliderShape::Capsule: return RayCapsule(s, o, d, maxT, hit);
    case ColliderShape::Mesh: return RayMesh(s, o, d, maxT, hit);
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// 5. Uvs of primitives (the inverse of the generators in primitive_meshes.cpp)

Vec2 SphereUv(Vec3 dir) {
  const float len = glm::length(dir);
  if (len < kEps) return Vec2(0.5f);
  const Vec3 n = dir / len;
  float u = std::atan2(-n.x, n.z) / (2 * kPi);
  if (u < 0) u += 1;
  const float v = std::acos(std::clamp(-n.y, -1.f, 1.f)) / kPi;
  return Vec2(u, v);
}

Vec2 CubeUv(Vec3 p, Vec3 n) {
  // The face's up and right as the cube mesh lays its texture out.
  Vec3 up(0, 1, 0);
  if (n.y > 0.5f) up = Vec3(0, 0, 1);
  else if (n.y < -0.5f) up = Vec3(0, 0, -1);
  const Vec3 right = glm::cross(up, -n);
  return Vec2(std::clamp(glm::dot(p, right) + 0.5f, 0.f, 1.f), std::clamp(glm::dot(p, up) + 0.5f, 0.f, 1.f));
}

}  // namespace eng::phys
