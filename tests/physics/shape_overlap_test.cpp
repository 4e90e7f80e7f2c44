// Every pair of shapes touches exactly where the geometry says: just inside a contact, just
// outside none. Tools are boxes, hairs spheres or capsules, painted surfaces meshes.
#include <gtest/gtest.h>

#include <functional>

#include "physics_test_support.h"
#include "platform/mesh.h"

namespace {

using eng::BoxCollider;
using eng::CapsuleCollider;
using eng::Collider;
using eng::MeshCollider;
using eng::SphereCollider;
using eng::Vec3;

struct PairCase {
  const char* name;
  // Builds the trigger (at the origin) and the other collider; returns the other's object.
  std::function<eng::GameObject*(physics_test::WorldFixture&)> build;
  Vec3 direction;  // the other is placed at direction * distance
  float touching, apart;
};

class ShapeOverlapTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(ShapeOverlapTest, TouchesJustInsideAndNotJustOutside) {
  const PairCase& c = GetParam();
  physics_test::WorldFixture f;
  eng::GameObject* other = c.build(f);
  physics_test::Probe* probe = other->AddComponent<physics_test::Probe>();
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

template <class T>
T* Add(physics_test::WorldFixture& f, const char* name, bool trigger, Vec3 euler = Vec3(0)) {
  eng::GameObject* g = f.world.CreateObject(name);
  g->transform()->SetEulerAngles(euler);
  T* c = g->AddComponent<T>();
  c->isTrigger = trigger;
  return c;
}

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
                   Add<BoxCollider>(f, "tool", true);
                   return Add<BoxCollider>(f, "hair", false, Vec3(0, 45, 0))->gameObject();
                 },
                 Vec3(1, 0, 0), 0.5f + kDiag - 0.01f, 0.5f + kDiag + 0.01f},
        PairCase{"BoxAndUprightCapsule",
                 [](auto& f) {
                   Add<BoxCollider>(f, "tool", true);
                   return Capsule(f, false, 1, 0.1f, 1)->gameObject();
                 },
                 Vec3(1, 0, 0), 0.59f, 0.61f},
        PairCase{"BoxAndLyingCapsuleEndOn",
                 [](auto& f) {
                   Add<BoxCollider>(f, "tool", true);
                   return Capsule(f, false, 0, 0.1f, 1)->gameObject();
                 },
                 Vec3(1, 0, 0), 0.99f, 1.01f},
        PairCase{"TurnedBoxCornerAndSphere",
                 [](auto& f) {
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
                   Capsule(f, true, 0, 0.1f, 1);
                   return Capsule(f, false, 2, 0.1f, 1)->gameObject();
                 },
                 Vec3(0, 1, 0), 0.19f, 0.21f},
        PairCase{"SphereAndCapsuleEnd",
                 [](auto& f) {
                   Capsule(f, true, 1, 0.1f, 1);
                   auto* s = Add<SphereCollider>(f, "hair", false);
                   s->radius = 0.2f;
                   return s->gameObject();
                 },
                 Vec3(0, 1, 0), 0.69f, 0.71f},
        PairCase{"MeshAndSphere",
                 [](auto& f) {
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
                   Add<MeshCollider>(f, "tool", true)->SetMesh(eng::SharedPrimitive(eng::PrimitiveType::Quad));
                   return Capsule(f, false, 2, 0.05f, 0.4f)->gameObject();
                 },
                 Vec3(0, 0, 1), 0.19f, 0.21f},
        // Diagonal approaches, where the boxes around the shapes overlap before the shapes do.
        PairCase{"BoxEdgeAndCapsuleDiagonally",
                 [](auto& f) {
                   Add<BoxCollider>(f, "tool", true);
                   return Capsule(f, false, 1, 0.1f, 1)->gameObject();
                 },
                 Vec3(kDiag, 0, kDiag), kDiag + 0.09f, kDiag + 0.11f},
        PairCase{"BoxEdgeAndTurnedBoxFaceDiagonally",
                 [](auto& f) {
                   Add<BoxCollider>(f, "tool", true);
                   return Add<BoxCollider>(f, "hair", false, Vec3(0, 45, 0))->gameObject();
                 },
                 Vec3(kDiag, 0, kDiag), kDiag + 0.49f, kDiag + 0.51f},
        PairCase{"MeshCornerAndCapsuleDiagonally",
                 [](auto& f) {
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

}  // namespace
