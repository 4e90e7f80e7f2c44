// The primitive meshes keep the conventions renderers, colliders and the painting kit rely on.
#include <gtest/gtest.h>

#include "platform/mesh.h"

namespace eng {
namespace {

// Checks the built-in meshes from two sides. A parameterised test takes each listed primitive,
// compares its triangles' winding with its stored normals, and checks normal lengths and texture
// coordinates. Plain tests then pin sizes, the quad's texture direction, name lookup and the
// sharing of meshes.
class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveType> {};

TEST_P(PrimitiveMeshTest, FrontFacesPointOutAndAttributesLineUp) {
  const MeshData m = MakePrimitive(GetParam());
  ASSERT_GT(m.triangleCount(), 0u);
  ASSERT_EQ(m.normals.size(), m.positions.size());
  ASSERT_EQ(m.uvs.size(), m.positions.size());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  // The checks above stop the test early, so k + 1 and k + 2 stay inside the indices here.
  for (size_t k = 0; k < m.indices.size(); k += 3) {
    const uint32_t a = m.indices[k], b = m.indices[k + 1], c = m.indices[k + 2];
    ASSERT_LT(std::max({a, b, c}), m.positions.size());
    // The cross product follows the winding: corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1). A
    // triangle without area gives length 0, which has no side to compare.
    const Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    ASSERT_GT(glm::length(face), 0.f) << "degenerate triangle " << k / 3;
    // The sum is left unnormalised because only the sign of the dot product matters.
    const Vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    EXPECT_GT(glm::dot(face, n), 0.f) << PrimitiveName(GetParam()) << " triangle " << k / 3;
  }
  for (const Vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);
  for (const Vec2& uv : m.uvs) {
    EXPECT_GE(uv.x, -1e-5f);
    EXPECT_LE(uv.x, 1 + 1e-5f);
    EXPECT_GE(uv.y, -1e-5f);
    EXPECT_LE(uv.y, 1 + 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveMeshTest,
                         ::testing::Values(PrimitiveType::Cube, PrimitiveType::Sphere,
                                           PrimitiveType::Cylinder, PrimitiveType::Capsule,
                                           PrimitiveType::Plane, PrimitiveType::Quad),
                         [](const auto& info) { return std::string(PrimitiveName(info.param)); });

TEST(PrimitiveMesh, SizesAndTextureDirection) {
  Vec3 mn, mx;
  MakeCube().Bounds(mn, mx);
  EXPECT_EQ(mx - mn, Vec3(1));
  MakeSphere().Bounds(mn, mx);
  EXPECT_NEAR(mx.y - mn.y, 1.f, 1e-5f);
  MakeCapsule().Bounds(mn, mx);
  EXPECT_NEAR(mx.y - mn.y, 2.f, 1e-5f);
  EXPECT_NEAR(mx.x - mn.x, 1.f, 1e-5f);
  MakePlane().Bounds(mn, mx);
  EXPECT_EQ(mx - mn, Vec3(10, 0, 10));

  // A quad seen by a camera looking along +Z: u grows to the right (+X), v upwards.
  const MeshData q = MakeQuad();
  // Positions run from -0.5 to 0.5, so x = -0.5 must carry u = 0 and x = 0.5 must carry u = 1.
  for (size_t i = 0; i < q.positions.size(); ++i) {
    EXPECT_FLOAT_EQ(q.uvs[i].x, q.positions[i].x + 0.5f);
    EXPECT_FLOAT_EQ(q.uvs[i].y, q.positions[i].y + 0.5f);
  }
}

TEST(PrimitiveMesh, NamesRoundTripAndSharedCopiesAreReused) {
  PrimitiveType t;
  EXPECT_TRUE(PrimitiveFromName("Capsule", t));
  EXPECT_EQ(t, PrimitiveType::Capsule);
  EXPECT_FALSE(PrimitiveFromName("capsule", t));
  // Both handles live until the comparison ends, so equal addresses mean one mesh, not reused
  // memory.
  EXPECT_EQ(SharedPrimitive(PrimitiveType::Sphere).get(), SharedPrimitive(PrimitiveType::Sphere).get());
}

}  // namespace
}  // namespace eng
