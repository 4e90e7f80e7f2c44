/*
 * Builds a box tree over a mesh's triangles and finds the closest triangle a ray hits. Build
 * gathers a box and a centre for each usable triangle, and BuildRange halves that list
 * recursively, storing nodes parent first and triangle numbers leaf by leaf. RayCast walks the
 * nodes with its own stack and runs RayTriangle on the leaves it reaches. The tree holds no
 * vertices, so RayCast must be given the mesh the tree was built from, with its indices unchanged.
 */
#include "engine/physics/triangle_tree.h"

#include <algorithm>
#include <cmath>

namespace eng::detail {

namespace {

constexpr int kLeafSize = 4;

struct BuildItem {
  phys::Aabb box;
  Vec3 centre;
  uint32_t tri;
};

int BuildRange(TriangleTree& t, std::vector<BuildItem>& items, int first, int count, int depth) {
  const int index = static_cast<int>(t.nodes.size());
  // The node takes its place before its children, which puts the root at 0. Recursion can
  // reallocate `nodes`, so the node is reached by index each time and no reference is held across
  // the calls below.
  t.nodes.emplace_back();
  phys::Aabb box = items[static_cast<size_t>(first)].box;
  phys::Aabb centres{items[static_cast<size_t>(first)].centre, items[static_cast<size_t>(first)].centre};
  for (int i = first; i < first + count; ++i) {
    box = box.Union(items[static_cast<size_t>(i)].box);
    centres.min = glm::min(centres.min, items[static_cast<size_t>(i)].centre);
    centres.max = glm::max(centres.max, items[static_cast<size_t>(i)].centre);
  }
  t.nodes[static_cast<size_t>(index)].box = box;
  // Halving by count takes 1000 triangles down to leaves of at most 4 in 8 splits. The depth cap
  // also bounds the traversal stacks.
  if (count <= kLeafSize || depth >= 40) {
    auto& n = t.nodes[static_cast<size_t>(index)];
    n.first = static_cast<int>(t.order.size());
    n.count = count;
    for (int i = first; i < first + count; ++i) t.order.push_back(items[static_cast<size_t>(i)].tri);
    return index;
  }
  // Split at the median along the widest spread of triangle centres.
  const Vec3 spread = centres.max - centres.min;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  // Splitting by position leaves neither half empty, even when all centres coincide: 5 triangles
  // become 2 and 3.
  const int mid = first + count / 2;
  std::nth_element(items.begin() + first, items.begin() + mid, items.begin() + first + count,
                   [axis](const BuildItem& a, const BuildItem& b) { return a.centre[axis] < b.centre[axis]; });
  const int left = BuildRange(t, items, first, mid - first, depth + 1);
  const int right = BuildRange(t, items, mid, first + count - mid, depth + 1);
  t.nodes[static_cast<size_t>(index)].left = left;
  t.nodes[static_cast<size_t>(index)].right = right;
  return index;
}

// Two-sided ray/triangle test (no culling); t along the ray as given.
bool RayTriangle(Vec3 o, Vec3 d, Vec3 p0, Vec3 p1, Vec3 p2, float& t, float& u, float& v) {
  const Vec3 e1 = p1 - p0, e2 = p2 - p0;
  const Vec3 p = glm::cross(d, e2);
  const float det = glm::dot(e1, p);
  // A determinant near zero means the ray runs parallel to the triangle's plane or the triangle
  // has no area; dividing by it would blow up.
  if (std::fabs(det) < 1e-12f) return false;
  const float inv = 1.0f / det;
  const Vec3 s = o - p0;
  u = glm::dot(s, p) * inv;
  if (u < 0.f || u > 1.f) return false;
  const Vec3 q = glm::cross(s, e1);
  v = glm::dot(d, q) * inv;
  // u and v are the weights of p1 and p2, and p0 gets 1 - u - v, so a sum above 1 lies outside.
  if (v < 0.f || u + v > 1.f) return false;
  t = glm::dot(e2, q) * inv;
  return t >= 0.f;
}

}  // namespace

std::shared_ptr<const TriangleTree> TriangleTree::Build(const MeshData& mesh) {
  auto tree = std::make_shared<TriangleTree>();
  std::vector<BuildItem> items;
  const size_t n = mesh.indices.size() / 3;
  items.reserve(n);
  for (size_t k = 0; k < n; ++k) {
    const uint32_t a = mesh.indices[3 * k], b = mesh.indices[3 * k + 1], c = mesh.indices[3 * k + 2];
    if (a >= mesh.positions.size() || b >= mesh.positions.size() || c >= mesh.positions.size())
      continue;  // a bad index in a generated mesh drops that triangle, nothing else
    const Vec3 p0 = mesh.positions[a], p1 = mesh.positions[b], p2 = mesh.positions[c];
    phys::Aabb box{glm::min(p0, glm::min(p1, p2)), glm::max(p0, glm::max(p1, p2))};
    // k is the triangle's number in the mesh, so dropped triangles leave gaps and do not renumber
    // the rest.
    items.push_back({box, (p0 + p1 + p2) / 3.f, static_cast<uint32_t>(k)});
  }
  if (!items.empty()) {
    tree->nodes.reserve(2 * items.size() / kLeafSize + 1);
    BuildRange(*tree, items, 0, static_cast<int>(items.size()), 0);
  }
  return tree;
}

bool TriangleTree::RayCast(const MeshData& mesh, Vec3 origin, Vec3 dir, float maxT, float& tOut,
                           int& triangle, float& baryU, float& baryV) const {
  if (nodes.empty()) return false;
  const Vec3 inv(1.f / dir.x, 1.f / dir.y, 1.f / dir.z);
  float best = maxT;
  bool found = false;
  // An inner node is popped and pushes two children, a net gain of one. Inner nodes lie no deeper
  // than 39, so at most 41 entries wait here.
  int stack[64];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& n = nodes[static_cast<size_t>(stack[--top])];
    float enter;
    if (!phys::RayHitsAabb(n.box, origin, inv, best, enter)) continue;
    if (n.left < 0) {
      for (int i = 0; i < n.count; ++i) {
        const uint32_t k = order[static_cast<size_t>(n.first + i)];
        const Vec3 p0 = mesh.positions[mesh.indices[3 * k]];
        const Vec3 p1 = mesh.positions[mesh.indices[3 * k + 1]];
        const Vec3 p2 = mesh.positions[mesh.indices[3 * k + 2]];
        float t, u, v;
        // A hit at exactly maxT counts, and of two equal distances the one tested later wins.
        if (RayTriangle(origin, dir, p0, p1, p2, t, u, v) && t <= best) {
          best = t;
          found = true;
          triangle = static_cast<int>(k);
          baryU = u;
          baryV = v;
        }
      }
    } else if (top + 2 <= 64) {
      stack[top++] = n.left;
      stack[top++] = n.right;
    }
  }
  if (found) tOut = best;
  return found;
}

}  // namespace eng::detail
