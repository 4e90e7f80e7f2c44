// Triangle meshes in plain arrays, and the primitive shapes the scenes use (cube, sphere,
// cylinder, capsule, plane, quad). Renderers draw them, mesh colliders ray-cast against them and
// the painting kit paints their textures through the uvs.
//
// Conventions (the world is left-handed: +X right, +Y up, +Z forward):
//  - a triangle is indices[3k], indices[3k+1], indices[3k+2]; its front face is the side that
//    cross(p1 - p0, p2 - p0) points to, which is the outside of every primitive. Seen by a
//    camera, front faces are wound clockwise on the screen, so a GL renderer culls with
//    glFrontFace(GL_CW) (or leaves culling off);
//  - normals are per vertex, unit length, pointing out;
//  - uv (0, 0) is the bottom-left of the texture image and (1, 1) its top-right; on a face seen
//    from the front, u grows to the right and v upwards (pictures are not mirrored).
//
// Sizes and placement (all centred on the origin):
//   Cube      side 1; each face carries the whole texture.
//   Sphere    diameter 1; u runs once around the equator (the seam is at the back, +Z side),
//             v from the bottom pole (0) to the top pole (1).
//   Cylinder  radius 0.5, height 2 along Y; side u as the sphere, v bottom to top; flat caps.
//   Capsule   radius 0.5, total height 2 along Y; u as the sphere, v = (y + 1) / 2.
//   Plane     10 x 10 in the XZ plane facing +Y, 10 x 10 cells; u along +X, v along +Z.
//   Quad      1 x 1 in the XY plane facing -Z (towards a camera that looks along +Z).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace eng {

struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;  // one per position (may be empty for collision-only meshes)
  std::vector<Vec2> uvs;      // one per position (may be empty)
  std::vector<uint32_t> indices;

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  // Smallest box around the positions (both zero for an empty mesh).
  void Bounds(Vec3& min, Vec3& max) const;
  // Per-vertex normals from the faces (area-weighted), for generated meshes that lack them.
  void RecalculateNormals();
};

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane, Quad };

MeshData MakeCube();
// `segments` around the equator (at least 3); half as many bands from pole to pole.
MeshData MakeSphere(int segments = 24);
MeshData MakeCylinder(int segments = 24);
MeshData MakeCapsule(int segments = 24);
MeshData MakePlane(int cells = 10);
MeshData MakeQuad();

MeshData MakePrimitive(PrimitiveType type);
// One shared, never-changing copy of each primitive, so thousands of objects can use one mesh.
std::shared_ptr<const MeshData> SharedPrimitive(PrimitiveType type);
// "Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad" (as scene files write them).
bool PrimitiveFromName(std::string_view name, PrimitiveType& out);
std::string_view PrimitiveName(PrimitiveType type);

}  // namespace eng
