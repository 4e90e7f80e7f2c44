// Every pair of shapes touches exactly where the geometry says: just inside a contact, just
// outside none. Tools are boxes, hairs spheres or capsules, painted surfaces meshes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "engine/physics/geometry.h"
#include "physics_test_support.h"
#include "platform/mesh.h"

namespace {

using eng::BoxCollider;
using eng::CapsuleCollider;
using eng::Collider;
using eng::MeshCollider;
using eng::SphereCollider;
using eng::Vec3;

// Two colliders and the distances on either side of their contact. In each case below the exact
// contact lies midway between touching and apart, 0.01 from both.
struct PairCase {
  const char* name;
  // Builds the trigger (at the origin) and the other collider; returns the other's object.
  std::function<eng::GameObject*(physics_test::WorldFixture&)> build;
  // Need not be of unit length: with (0.1, 0.2, 1) the distance is the Z offset, and X and Y slide
  // along in proportion.
  Vec3 direction;  // the other is placed at direction * distance
  float touching, apart;
};

class ShapeOverlapTest : public ::testing::TestWithParam<PairCase> {};

// Goes apart, touching, apart. The order matters: an exit can only be heard after an enter, and
// each Take empties the probe, so the single message at each later stage belongs to that move.
TEST_P(ShapeOverlapTest, TouchesJustInsideAndNotJustOutside) {
  const PairCase& c = GetParam();
  physics_test::WorldFixture f;
  eng::GameObject* other = c.build(f);
  physics_test::Probe* probe = other->AddComponent<physics_test::Probe>();
  // Placed before the first frame runs. Both colliders are built at the origin, where a frame
  // would already report a contact.
  other->transform()->SetPosition(c.direction * c.apart);
  f.Frame();
  EXPECT_TRUE(probe->Take().empty()) << "apart at " << c.apart;
  other->transform()->SetPosition(c.direction * c.touching);
  f.Frame();
  EXPECT_EQ(probe->Take().size(), 1u) << "touching at " << c.touching;
  other->transform()->SetPosition(c.direction * c.apart);
  f.Frame();
  EXPECT_EQ(probe->Take().size(), 1u) << "apart again at " << c.apart;
}

// Sizes are left at the collider's defaults, a box of side 1 for instance, and callers change them
// before the first frame.
template <class T>
T* Add(physics_test::WorldFixture& f, const char* name, bool trigger, Vec3 euler = Vec3(0)) {
  eng::GameObject* g = f.world.CreateObject(name);
  g->transform()->SetEulerAngles(euler);
  T* c = g->AddComponent<T>();
  c->isTrigger = trigger;
  return c;
}

// dir is the long axis: 0 for X, 1 for Y, 2 for Z. h is the full height with the round ends
// included, so a capsule of height 1 reaches 0.5 from its centre whatever its radius.
CapsuleCollider* Capsule(physics_test::WorldFixture& f, bool trigger, int dir, float r, float h) {
  auto* c = Add<CapsuleCollider>(f, trigger ? "tool" : "hair", trigger);
  c->direction = dir;
  c->radius = r;
  c->height = h;
  return c;
}

const float kDiag = std::sqrt(0.5f);  // half the diagonal of a unit square

INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapeOverlapTest,
    ::testing::Values(
        PairCase{"BoxAndTurnedBox",
                 [](auto& f) {
                   // The turned box points an edge at the tool: 0.5 + 0.707 = 1.207 between
                   // centres.
                   Add<BoxCollider>(f, "tool", true);
                   return Add<BoxCollider>(f, "hair", false, Vec3(0, 45, 0))->gameObject();
                 },
                 Vec3(1, 0, 0), 0.5f + kDiag - 0.01f, 0.5f + kDiag + 0.01f},
        PairCase{"BoxAndUprightCapsule",
                 [](auto& f) {
                   // Side on: half the box plus the radius, 0.5 + 0.1 = 0.6.
                   Add<BoxCollider>(f, "tool", true);
                   return Capsule(f, false, 1, 0.1f, 1)->gameObject();
                 },
                 Vec3(1, 0, 0), 0.59f, 0.61f},
        PairCase{"BoxAndLyingCapsuleEndOn",
                 [](auto& f) {
                   // End on, the radius is already part of the height: 0.5 + 0.5 = 1.0.
                   Add<BoxCollider>(f, "tool", true);
                   return Capsule(f, false, 0, 0.1f, 1)->gameObject();
                 },
                 Vec3(1, 0, 0), 0.99f, 1.01f},
        PairCase{"TurnedBoxCornerAndSphere",
                 [](auto& f) {
                   // Turned about Z, the box has an edge on top at 0.707, and the sphere adds its
                   // 0.1.
                   Add<BoxCollider>(f, "tool", true, Vec3(0, 0, 45));
                   auto* s = Add<SphereCollider>(f, "hair", false);
                   s->radius = 0.1f;
                   return s->gameObject();
                 },
                 Vec3(0, 1, 0), kDiag + 0.09f, kDiag + 0.11f},
        PairCase{"CapsulesSideBySide",
                 [](auto& f) {
                   Capsule(f, true, 1, 0.1f, 1);
                   return Capsule(f, false, 1, 0.1f, 1)->gameObject();
                 },
                 Vec3(1, 0, 0), 0.19f, 0.21f},
        PairCase{"CapsulesCrossed",
                 [](auto& f) {
                   // The cores run along X and Z and pass over each other at their middles, so
                   // only the two radii count: 0.1 + 0.1 = 0.2.
                   Capsule(f, true, 0, 0.1f, 1);
                   return Capsule(f, false, 2, 0.1f, 1)->gameObject();
                 },
                 Vec3(0, 1, 0), 0.19f, 0.21f},
        PairCase{"SphereAndCapsuleEnd",
                 [](auto& f) {
                   // The top of the capsule is at 0.5 and the sphere's radius is 0.2, so they meet
                   // at 0.7.
                   Capsule(f, true, 1, 0.1f, 1);
                   auto* s = Add<SphereCollider>(f, "hair", false);
                   s->radius = 0.2f;
                   return s->gameObject();
                 },
                 Vec3(0, 1, 0), 0.69f, 0.71f},
        PairCase{"MeshAndSphere",
                 [](auto& f) {
                   // The quad lies in the plane z = 0 and has no thickness, so contact comes when
                   // the sphere's centre is its radius, 0.1, away from the plane.
                   Add<MeshCollider>(f, "tool", true)->SetMesh(eng::SharedPrimitive(eng::PrimitiveType::Quad));
                   auto* s = Add<SphereCollider>(f, "hair", false);
                   s->radius = 0.1f;
                   return s->gameObject();
                 },
                 Vec3(0.1f, 0.2f, 1), 0.09f, 0.11f},
        PairCase{"MeshAndBox",
                 [](auto& f) {
                   Add<MeshCollider>(f, "tool", true)->SetMesh(eng::SharedPrimitive(eng::PrimitiveType::Quad));
                   auto* b = Add<BoxCollider>(f, "hair", false);
                   b->size = Vec3(0.2f);
                   return b->gameObject();
                 },
                 Vec3(0, 0, -1), 0.09f, 0.11f},
        PairCase{"MeshAndCapsule",
                 [](auto& f) {
                   // The capsule stands on end against the quad: half its height, 0.2, is the
                   // contact distance.
                   Add<MeshCollider>(f, "tool", true)->SetMesh(eng::SharedPrimitive(eng::PrimitiveType::Quad));
                   return Capsule(f, false, 2, 0.05f, 0.4f)->gameObject();
                 },
                 Vec3(0, 0, 1), 0.19f, 0.21f},
        // Diagonal approaches, where the boxes around the shapes overlap before the shapes do.
        PairCase{"BoxEdgeAndCapsuleDiagonally",
                 [](auto& f) {
                   // The box's upright edge is 0.707 from its centre. At the apart distance of
                   // 0.817 the capsule's centre is at 0.578 in X and Z, so its bounds begin at
                   // 0.478, inside the box's 0.5, though the shapes are still 0.01 apart.
                   Add<BoxCollider>(f, "tool", true);
                   return Capsule(f, false, 1, 0.1f, 1)->gameObject();
                 },
                 Vec3(kDiag, 0, kDiag), kDiag + 0.09f, kDiag + 0.11f},
        PairCase{"BoxEdgeAndTurnedBoxFaceDiagonally",
                 [](auto& f) {
                   // Turned 45 degrees, the second box meets the edge with a flat face: 0.707 +
                   // 0.5.
                   Add<BoxCollider>(f, "tool", true);
                   return Add<BoxCollider>(f, "hair", false, Vec3(0, 45, 0))->gameObject();
                 },
                 Vec3(kDiag, 0, kDiag), kDiag + 0.49f, kDiag + 0.51f},
        PairCase{"MeshCornerAndCapsuleDiagonally",
                 [](auto& f) {
                   // The quad's corner is at (0.5, 0.5, 0), 0.707 out, and the capsule passes it
                   // along Z with radius 0.05.
                   Add<MeshCollider>(f, "tool", true)->SetMesh(eng::SharedPrimitive(eng::PrimitiveType::Quad));
                   return Capsule(f, false, 2, 0.05f, 0.4f)->gameObject();
                 },
                 Vec3(kDiag, kDiag, 0), kDiag + 0.04f, kDiag + 0.06f},
        PairCase{"MeshCornerAndTurnedBoxDiagonally",
                 [](auto& f) {
                   Add<MeshCollider>(f, "tool", true)->SetMesh(eng::SharedPrimitive(eng::PrimitiveType::Quad));
                   auto* b = Add<BoxCollider>(f, "hair", false, Vec3(0, 0, 45));
                   b->size = Vec3(0.2f);
                   return b->gameObject();
                 },
                 Vec3(kDiag, kDiag, 0), kDiag + 0.09f, kDiag + 0.11f}),  // a face of the turned box leads
    [](const auto& info) { return std::string(info.param.name); });

// At the centre of the cube, the sphere of radius 0.2 is 0.3 short of every face and must not
// touch. Moved to x = 0.35 it spans 0.15 to 0.55 and crosses the face at 0.5.
TEST(ShapeOverlap, AMeshIsASurfaceNotAVolume) {
  physics_test::WorldFixture f;
  Add<MeshCollider>(f, "shell", true)->SetMesh(eng::SharedPrimitive(eng::PrimitiveType::Cube));
  auto* s = Add<SphereCollider>(f, "inside", false);
  s->radius = 0.2f;
  physics_test::Probe* probe = s->gameObject()->AddComponent<physics_test::Probe>();
  f.Frame();
  EXPECT_TRUE(probe->Take().empty());
  s->transform()->SetPosition(Vec3(0.35f, 0, 0));  // now through the +X face
  f.Frame();
  EXPECT_EQ(probe->Take().size(), 1u);
}

// Tilted capsules all around a tool-sized box, near its faces, edges and corners: a capsule
// touches exactly when some point of its core comes within its radius of the box (measured
// here by walking the core finely, in double), wherever that is not a matter of rounding.
TEST(ShapeOverlap, CapsulesAroundABoxTouchWhereTheirCoreComesWithinReach) {
  namespace phys = eng::phys;
  // Filled in by hand, without a world or collider. The box has to stay square to the axes,
  // because the distance measured below takes its half sizes along world X, Y and Z.
  phys::WorldShape box;
  box.kind = eng::ColliderShape::Box;
  box.center = Vec3(0.01f, 0.12f, -0.02f);
  box.half = Vec3(0.015f, 0.006f, 0.025f);
  box.bounds = phys::Aabb::Around(box.center, box.half);
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-1.f, 1.f);
  int touching = 0, apart = 0;
  for (int i = 0; i < 4000; ++i) {
    phys::WorldShape cap;
    cap.kind = eng::ColliderShape::Capsule;
    cap.radius = 0.002f;
    // Centres lie up to 0.005 beyond the box on each axis, while a capsule reaches 0.008 from its
    // centre, so the draws give both hits and misses.
    cap.center = box.center + Vec3(u(rng) * 0.02f, u(rng) * 0.011f, u(rng) * 0.03f);
    const Vec3 dir = glm::normalize(Vec3(u(rng), u(rng), u(rng)) + Vec3(0, 0.01f, 0));
    cap.a = cap.center - dir * 0.006f;
    cap.b = cap.center + dir * 0.006f;
    // Kept in step with the core and radius: bounds that were too small could hide a real contact
    // from any test that looks at them first.
    cap.bounds = {glm::min(cap.a, cap.b) - Vec3(cap.radius), glm::max(cap.a, cap.b) + Vec3(cap.radius)};
    double closest = 1e9;
    for (int q = 0; q <= 4000; ++q) {
      const glm::dvec3 p = glm::mix(glm::dvec3(cap.a), glm::dvec3(cap.b), q / 4000.0) - glm::dvec3(box.center);
      // Distance from a point to the box: what sticks out past the half size on each axis, with
      // zero for an axis that is within it. A point inside the box gives 0.
      const glm::dvec3 out = glm::max(glm::abs(p) - glm::dvec3(box.half), glm::dvec3(0));
      closest = std::min(closest, glm::length(out));
    }
    const double gap = closest - cap.radius;
    // The core is 0.012 long and walked in 4000 steps of 3e-6, so the nearest sample may be 1.5e-6
    // off the true closest point. Gaps smaller than 2e-6 could fall either way and are not
    // counted.
    if (std::fabs(gap) < 2e-6) continue;  // within the walk's step and rounding
    const bool expected = gap < 0;
    (expected ? touching : apart) += 1;
    // Asked in both orders, since the answer must not depend on which shape comes first.
    EXPECT_EQ(phys::Overlap(box, cap), expected) << "capsule " << i << ", gap " << gap;
    EXPECT_EQ(phys::Overlap(cap, box), expected) << "capsule " << i << ", gap " << gap;
  }
  // Guards against an empty pass: if the ranges above were changed so that nearly all capsules hit
  // or nearly all missed, these counts would fail.
  EXPECT_GT(touching, 500);
  EXPECT_GT(apart, 500);
}

}  // namespace
