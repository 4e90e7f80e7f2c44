// Ray casts: the closest hit with its point, normal and texture coordinate; layer masks and
// triggers; rays from inside a tool's own volume; mesh colliders from either side.
#include <gtest/gtest.h>

#include "physics_test_support.h"
#include "platform/mesh.h"
#include "platform/render.h"

namespace {

using eng::BoxCollider;
using eng::CapsuleCollider;
using eng::LayerMask;
using eng::MeshCollider;
using eng::Physics;
using eng::Ray;
using eng::RaycastHit;
using eng::SphereCollider;
using eng::Vec2;
using eng::Vec3;

void ExpectVec(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class RaycastTest : public ::testing::Test, public physics_test::WorldFixture {};

TEST_F(RaycastTest, ClosestOfSeveralShapesWithPointAndNormal) {
  auto* far = Make<SphereCollider>("far", Vec3(0, 0, 10));
  auto* box = Make<BoxCollider>("box", Vec3(0, 0, 6));
  auto* capsule = Make<CapsuleCollider>("capsule", Vec3(0, 0, 3));
  capsule->direction = 0;  // lying along X, so the ray meets its side
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray(Vec3(0), Vec3(0, 0, 1)), hit));
  EXPECT_EQ(hit.collider, capsule);
  EXPECT_EQ(hit.gameObject()->name, "capsule");
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  ExpectVec(hit.point, Vec3(0, 0, 2.5f));
  ExpectVec(hit.normal, Vec3(0, 0, -1));

  capsule->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 2), eng::kInfinity, LayerMask::kEverything, hit));
  EXPECT_EQ(hit.collider, box);
  EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
  ExpectVec(hit.normal, Vec3(0, 0, -1));

  // A ray that stops short of everything.
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), 5.4f, LayerMask::kEverything, hit));
  // Sideways into the box: the normal of the face it enters.
  ASSERT_TRUE(Physics::Raycast(Vec3(-4, 0.2f, 6), Vec3(1, 0, 0), 10, LayerMask::kEverything, hit));
  EXPECT_EQ(hit.collider, box);
  ExpectVec(hit.normal, Vec3(-1, 0, 0));
  ExpectVec(hit.point, Vec3(-0.5f, 0.2f, 6));
  (void)far;
}

TEST_F(RaycastTest, RotatedAndScaledShapes) {
  auto* box = Make<BoxCollider>("box", Vec3(0, 0, 5));
  box->transform()->SetEulerAngles(Vec3(0, 45, 0));
  box->transform()->SetLocalScale(Vec3(2));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray(Vec3(0), Vec3(0, 0, 1)), hit));
  // A cube of side 2 turned 45 degrees shows its edge: sqrt(2) in front of its centre.
  EXPECT_NEAR(hit.distance, 5.f - std::sqrt(2.f), 1e-4f);

  auto* sphere = Make<SphereCollider>("sphere", Vec3(0, 3, 0));
  sphere->transform()->SetLocalScale(Vec3(1, 4, 1));  // radius follows the largest axis
  ASSERT_TRUE(Physics::Raycast(Ray(Vec3(0, 3, -5), Vec3(0, 0, 1)), hit));
  EXPECT_EQ(hit.collider, sphere);
  EXPECT_NEAR(hit.distance, 3.f, 1e-4f);
}

TEST_F(RaycastTest, LayerMasksAndTriggers) {
  auto* near = Make<SphereCollider>("near", Vec3(0, 0, 2));
  auto* mid = Make<SphereCollider>("mid", Vec3(0, 0, 4), true);
  auto* far = Make<SphereCollider>("far", Vec3(0, 0, 6));
  near->gameObject()->layer = 8;
  mid->gameObject()->layer = 16;
  far->gameObject()->layer = 16;
  RaycastHit hit;
  const Ray ray(Vec3(0), Vec3(0, 0, 1));
  ASSERT_TRUE(Physics::Raycast(ray, hit, eng::kInfinity, LayerMask::Bit(16)));
  EXPECT_EQ(hit.collider, mid);
  ASSERT_TRUE(Physics::Raycast(ray, hit, eng::kInfinity, LayerMask::Bit(16), eng::QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider, far);
  EXPECT_FALSE(Physics::Raycast(ray, hit, eng::kInfinity, LayerMask::Bit(10)));

  // "Ignore Raycast" is left out of the default rays only.
  near->gameObject()->layer = LayerMask::kIgnoreRaycast;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, mid);
  ASSERT_TRUE(Physics::Raycast(ray, hit, eng::kInfinity, LayerMask::kEverything));
  EXPECT_EQ(hit.collider, near);

  // Inactive objects are not there.
  mid->gameObject()->SetActive(false);
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, far);

  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "nope"}), LayerMask::Bit(0) | LayerMask::Bit(5));
  EXPECT_EQ(LayerMask::Bit(40), 0);
}

TEST_F(RaycastTest, ARayFromInsideAToolsOwnVolumeIgnoresIt) {
  auto* own = Make<BoxCollider>("applicator", Vec3(0));
  auto* face = Make<SphereCollider>("face", Vec3(0, -3, 0));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 0.2f, 0), Vec3(0, -1, 0), 100, LayerMask::kEverything, hit));
  EXPECT_EQ(hit.collider, face);
  // From inside a sphere or a capsule too.
  auto* capsule = Make<CapsuleCollider>("can", Vec3(0, -3, 0));
  EXPECT_FALSE(capsule->Raycast(Ray(Vec3(0, -3.5f, 0), Vec3(0, 1, 0)), hit));
  EXPECT_FALSE(face->Raycast(Ray(Vec3(0, -3, 0), Vec3(1, 0, 0)), hit));
  (void)own;
}

TEST_F(RaycastTest, QueriesSeeObjectsWhereTheyAreNow) {
  auto* s = Make<SphereCollider>("s", Vec3(0, 0, 5));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray(Vec3(0), Vec3(0, 0, 1)), hit));
  s->transform()->SetPosition(Vec3(0, 0, 8));  // moved without a frame in between
  ASSERT_TRUE(Physics::Raycast(Ray(Vec3(0), Vec3(0, 0, 1)), hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
  s->radius = 1;
  ASSERT_TRUE(Physics::Raycast(Ray(Vec3(0), Vec3(0, 0, 1)), hit));
  EXPECT_NEAR(hit.distance, 7.f, 1e-4f);
}

TEST_F(RaycastTest, BadRaysHitNothing) {
  Make<SphereCollider>("s", Vec3(0, 0, 5));
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0), 100, -1, hit));
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0, 0, 1), -1, -1, hit));
  EXPECT_FALSE(Physics::Raycast(Vec3(NAN), Vec3(0, 0, 1), 100, -1, hit));
}

TEST_F(RaycastTest, MeshHitGivesTheInterpolatedTextureCoordinateFromEitherSide) {
  // A quad of side 1 at z = 5, turned to face the ray's origin, scaled to 2 x 4.
  auto* face = Make<MeshCollider>("face", Vec3(0, 0, 5));
  face->SetMesh(eng::SharedPrimitive(eng::PrimitiveType::Quad));
  face->transform()->SetLocalScale(Vec3(2, 4, 1));
  face->gameObject()->layer = 16;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0.5f, 1, 0), Vec3(0, 0, 1), 100, LayerMask::Bit(16), hit));
  EXPECT_EQ(hit.collider, face);
  EXPECT_NEAR(hit.distance, 5.f, 1e-4f);
  ExpectVec(hit.normal, Vec3(0, 0, -1));
  // x 0.5 of a width of 2 is a quarter right of centre; y 1 of a height of 4 likewise.
  EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4f);
  EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);
  EXPECT_GE(hit.triangleIndex, 0);

  // From behind: hit all the same, the normal facing back at the ray.
  ASSERT_TRUE(Physics::Raycast(Vec3(-0.5f, -1, 10), Vec3(0, 0, -1), 100, LayerMask::Bit(16), hit));
  ExpectVec(hit.normal, Vec3(0, 0, 1));
  EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-4f);
  EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-4f);

  // Beside it: nothing.
  EXPECT_FALSE(Physics::Raycast(Vec3(1.1f, 0, 0), Vec3(0, 0, 1), 100, LayerMask::Bit(16), hit));
}

TEST_F(RaycastTest, MeshFromAGeneratedSphereAgreesWithTheSphereCollider) {
  // The painted surfaces are generated meshes: the sphere mesh's uv at a hit is where the
  // sphere collider's texture coordinate says it is.
  auto* mesh = Make<MeshCollider>("mesh", Vec3(0, 0, 5));
  mesh->SetMesh(eng::MakeSphere(96));
  auto* sphere = Make<SphereCollider>("sphere", Vec3(0, 0, 5));
  RaycastHit a, b;
  for (Vec3 from : {Vec3(0.2f, 0.1f, 0), Vec3(-0.3f, -0.2f, 0), Vec3(0.1f, 0.4f, 0)}) {
    ASSERT_TRUE(mesh->Raycast(Ray(from, Vec3(0, 0, 1)), a));
    ASSERT_TRUE(sphere->Raycast(Ray(from, Vec3(0, 0, 1)), b));
    EXPECT_NEAR(a.distance, b.distance, 2e-3f);
    EXPECT_NEAR(a.textureCoord.x, b.textureCoord.x, 3e-3f);
    EXPECT_NEAR(a.textureCoord.y, b.textureCoord.y, 3e-3f);
    EXPECT_GT(glm::dot(a.normal, b.normal), 0.99f);
  }
  // The front of the sphere, seen by a camera looking along +Z, is the middle of the texture.
  ASSERT_TRUE(sphere->Raycast(Ray(Vec3(0), Vec3(0, 0, 1)), b));
  EXPECT_NEAR(b.textureCoord.x, 0.5f, 1e-4f);
  EXPECT_NEAR(b.textureCoord.y, 0.5f, 1e-4f);
}

TEST_F(RaycastTest, AMeshColliderWithoutAMeshTakesItsRenderersMesh) {
  auto* face = Make<MeshCollider>("face", Vec3(0, 0, 5));
  auto* renderer = face->gameObject()->AddComponent<eng::MeshRenderer>();
  renderer->primitive = eng::PrimitiveType::Quad;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray(Vec3(0.25f, 0, 0), Vec3(0, 0, 1)), hit));
  EXPECT_EQ(hit.collider, face);
  EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4f);
  // The renderer gets a generated mesh (a wider quad): the collider follows it.
  eng::MeshData wide = eng::MakeQuad();
  for (Vec3& p : wide.positions) p.x *= 4;
  renderer->SetMesh(std::make_shared<const eng::MeshData>(wide));
  ASSERT_TRUE(Physics::Raycast(Ray(Vec3(1.5f, 0, 0), Vec3(0, 0, 1)), hit));
  EXPECT_NEAR(hit.textureCoord.x, 0.5f + 1.5f / 4, 1e-4f);
  renderer->SetEnabled(false);  // a hidden face still collides: the renderer only lends its mesh
  EXPECT_TRUE(Physics::Raycast(Ray(Vec3(1.5f, 0, 0), Vec3(0, 0, 1)), hit));
}

TEST_F(RaycastTest, BoxFacesCarryTheWholeTexture) {
  auto* box = Make<BoxCollider>("box", Vec3(0, 0, 5));
  box->size = Vec3(2, 2, 2);
  RaycastHit hit;
  ASSERT_TRUE(box->Raycast(Ray(Vec3(0.5f, -0.5f, 0), Vec3(0, 0, 1)), hit));
  EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4f);
  EXPECT_NEAR(hit.textureCoord.y, 0.25f, 1e-4f);
}

TEST_F(RaycastTest, RaycastAllAndOverlapSphere) {
  auto* a = Make<SphereCollider>("a", Vec3(0, 0, 2));
  auto* b = Make<SphereCollider>("b", Vec3(0, 0, 4));
  Make<SphereCollider>("c", Vec3(3, 0, 0));
  const auto hits = Physics::RaycastAll(Ray(Vec3(0), Vec3(0, 0, 1)));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, a);
  EXPECT_EQ(hits[1].collider, b);
  const auto near = Physics::OverlapSphere(Vec3(0, 0, 3), 0.6f);
  ASSERT_EQ(near.size(), 2u);
  EXPECT_EQ(near[0], a);
  EXPECT_EQ(near[1], b);
  EXPECT_TRUE(Physics::OverlapSphere(Vec3(0, 0, 3), 0.4f).empty());
}

}  // namespace
