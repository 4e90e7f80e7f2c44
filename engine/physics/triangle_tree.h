// A search tree over a mesh's triangles in the mesh's own space, built once per mesh: the mesh
// colliders' ray casts and overlaps look only at the triangles near the query.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/geometry.h"
#include "platform/mesh.h"

namespace eng::detail {

struct TriangleTree {
  struct Node {
    phys::Aabb box;
    int left = -1, right = -1;  // children; -1 for a leaf
    int first = 0, count = 0;   // a leaf's range in `order`
  };
  std::vector<Node> nodes;       // nodes[0] is the root (empty tree: no nodes)
  std::vector<uint32_t> order;   // triangle numbers, leaf by leaf

  static std::shared_ptr<const TriangleTree> Build(const MeshData& mesh);

  // Calls f(triangle number) for every triangle whose box overlaps `box` (local space) until
  // f returns false.
  template <class F>
  void Query(const phys::Aabb& box, F&& f) const {
    if (nodes.empty()) return;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
      const Node& n = nodes[static_cast<size_t>(stack[--top])];
      if (!n.box.Overlaps(box)) continue;
      if (n.left < 0) {
        for (int i = 0; i < n.count; ++i)
          if (!f(order[static_cast<size_t>(n.first + i)])) return;
      } else if (top + 2 <= 64) {
        stack[top++] = n.left;
        stack[top++] = n.right;
      }
    }
  }

  // The closest triangle along origin + t * dir (local space; t as the caller measures it,
  // within maxT), either side. Fills distance, triangle and the local barycentrics (u, v).
  bool RayCast(const MeshData& mesh, Vec3 origin, Vec3 dir, float maxT, float& t, int& triangle,
               float& baryU, float& baryV) const;
};

}  // namespace eng::detail
