// The broadphase: a balanced tree of boxes, one leaf per collider. Each leaf holds a "fat" box,
// a little larger than the collider, so a collider that moves a little (or not at all) costs
// nothing; only one that leaves its fat box is taken out and put back in.
#pragma once

#include <algorithm>
#include <bit>
#include <vector>

#include "engine/physics/geometry.h"

namespace eng::phys {

class AabbTree {
 public:
  static constexpr int kNull = -1;
  // The tree stays balanced (height about 1.44 log2 of the leaves), far below this.
  static constexpr int kMaxDepth = 128;

  // A new leaf holding `tight` grown by `margin`; returns its id.
  int Insert(const Aabb& tight, float margin, int userData);
  void Remove(int leaf);
  // True when the leaf had to move (the tight box left its fat box).
  bool Update(int leaf, const Aabb& tight, float margin);

  const Aabb& FatBox(int leaf) const { return nodes_[static_cast<size_t>(leaf)].box; }
  int UserData(int leaf) const { return nodes_[static_cast<size_t>(leaf)].user; }
  int leafCount() const { return leaves_; }
  int Height() const { return root_ == kNull ? 0 : nodes_[static_cast<size_t>(root_)].height; }

  // Calls f(leaf) for every leaf whose fat box overlaps `box`; f returns false to stop.
  template <class F>
  void Query(const Aabb& box, F&& f) const {
    if (root_ == kNull) return;
    int stack[kMaxDepth];
    int top = 0;
    stack[top++] = root_;
    while (top > 0) {
      const int id = stack[--top];
      const Node& n = nodes_[static_cast<size_t>(id)];
      if (!n.box.Overlaps(box)) continue;
      if (n.IsLeaf()) {
        if (!f(id)) return;
      } else if (top + 2 <= kMaxDepth) {
        stack[top++] = n.left;
        stack[top++] = n.right;
      }
    }
  }

  // Walks the leaves whose fat boxes the ray enters before `maxT`; f(leaf, maxT) may shorten
  // maxT (to the closest hit so far) and returns false to stop.
  template <class F>
  void RayCast(Vec3 origin, Vec3 dir, float maxT, F&& f) const {
    if (root_ == kNull) return;
    const Vec3 inv(1.f / dir.x, 1.f / dir.y, 1.f / dir.z);
    int stack[kMaxDepth];
    int top = 0;
    stack[top++] = root_;
    while (top > 0) {
      const int id = stack[--top];
      const Node& n = nodes_[static_cast<size_t>(id)];
      float enter;
      if (!RayHitsAabb(n.box, origin, inv, maxT, enter)) continue;
      if (n.IsLeaf()) {
        if (!f(id, maxT)) return;
      } else if (top + 2 <= kMaxDepth) {
        stack[top++] = n.left;
        stack[top++] = n.right;
      }
    }
  }

 private:
  struct Node {
    Aabb box;
    int parent = kNull, left = kNull, right = kNull;
    int height = 0;  // leaves 0; -1 for a free node
    int user = -1;
    bool IsLeaf() const { return left == kNull; }
  };

  int Allocate();
  void Free(int id);
  void InsertLeaf(int leaf);
  void RemoveLeaf(int leaf);
  int Balance(int a);

  std::vector<Node> nodes_;
  int root_ = kNull;
  int freeList_ = kNull;
  int leaves_ = 0;
};

// The tree of things that stay where they are: built at once from their boxes, split at the
// middle of the longest side, stored depth first with small nodes so that a query reads memory
// in order. A leaf can be taken out (it stays, marked empty); nothing is added between builds.
class StaticTree {
 public:
  struct Item {
    Aabb box;
    int user = -1;  // -1: taken out
  };
  // `grain`: the splits of ranges bigger than that fall on its multiples, so that every aligned
  // block of `grain` items is a subtree (spatially tight); QueryRuns then hands out whole blocks.
  void Build(std::vector<Item> items, int grain = 1);
  void Remove(int item) {
    if (items_[static_cast<size_t>(item)].user >= 0) --live_;
    items_[static_cast<size_t>(item)].user = -1;
  }
  const Aabb& Box(int item) const { return items_[static_cast<size_t>(item)].box; }
  int UserData(int item) const { return items_[static_cast<size_t>(item)].user; }
  int liveCount() const { return live_; }
  // Where each built item landed (the argument order of Build): after Build, PlaceOf(i).
  int PlaceOf(int built) const { return place_[static_cast<size_t>(built)]; }
  // Every live item still in it.
  const std::vector<Item>& items() const { return items_; }

  template <class F>
  void Query(const Aabb& box, F&& f) const {
    if (nodes_.empty()) return;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
      const int id = stack[--top];
      const Node& n = nodes_[static_cast<size_t>(id)];
      if (!n.box.Overlaps(box)) continue;
      if (n.right < 0) {
        for (int k = n.first; k < n.end; ++k) {
          const Item& it = items_[static_cast<size_t>(k)];
          if (it.user >= 0 && it.box.Overlaps(box) && !f(k)) return;
        }
      } else if (top + 2 <= 64) {
        stack[top++] = n.right;
        stack[top++] = id + 1;  // the left child
      }
    }
  }

  // Calls f(begin, end) for runs of items, in order, that together hold every item whose box
  // overlaps `box` (and some that do not, taken out ones too): a subtree wholly inside it, or a
  // leaf that reaches into it, is one run. Runs that meet are one. Built with a grain, every
  // block of that many items that reaches into it is one run, found without a walk: each
  // block's box, and each box of 16 blocks, is looked at in turn.
  template <class F>
  void QueryRuns(const Aabb& box, F&& f) const {
    if (nodes_.empty()) return;
    if (grain_ > 1) return QueryBlocks(box, f);
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    int runBegin = 0, runEnd = 0;
    while (top > 0) {
      const int id = stack[--top];
      const Node& n = nodes_[static_cast<size_t>(id)];
      if (!n.box.Overlaps(box)) continue;
      if (n.right < 0 || box.Contains(n.box) || top + 2 > 64) {
        if (n.first != runEnd) {
          if (runEnd > runBegin) f(runBegin, runEnd);
          runBegin = n.first;
        }
        runEnd = n.end;
      } else {
        stack[top++] = n.right;
        stack[top++] = id + 1;
      }
    }
    if (runEnd > runBegin) f(runBegin, runEnd);
  }

  template <class F>
  void RayCast(Vec3 origin, Vec3 dir, float maxT, F&& f) const {
    if (nodes_.empty()) return;
    const Vec3 inv(1.f / dir.x, 1.f / dir.y, 1.f / dir.z);
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
      const int id = stack[--top];
      const Node& n = nodes_[static_cast<size_t>(id)];
      float enter;
      if (!RayHitsAabb(n.box, origin, inv, maxT, enter)) continue;
      if (n.right < 0) {
        for (int k = n.first; k < n.end; ++k) {
          const Item& it = items_[static_cast<size_t>(k)];
          if (it.user >= 0 && RayHitsAabb(it.box, origin, inv, maxT, enter) && !f(k, maxT)) return;
        }
      } else if (top + 2 <= 64) {
        stack[top++] = n.right;
        stack[top++] = id + 1;
      }
    }
  }

 private:
  struct Node {
    Aabb box;
    int right = -1;          // the right child (the left one follows this node); -1: a leaf
    int first = 0, end = 0;  // the items under it, [first, end)
  };
  static constexpr size_t kBlocksAbove = 16;  // blocks under each box of the upper row
  template <class F>
  void QueryBlocks(const Aabb& box, F&& f) const {
    const int count = static_cast<int>(items_.size());
    int runBegin = 0, runEnd = 0;
    for (size_t up = 0; up < upperBoxes_.size(); ++up) {
      if (!upperBoxes_[up].Overlaps(box)) continue;
      // The blocks under it that meet the box, as bits (four at a time), then their runs.
      const size_t first = up * kBlocksAbove;
      uint32_t bits = BlocksMeeting(up, box);
      while (bits) {
        const int low = std::countr_zero(bits);
        const int span = std::countr_one(bits >> low);
        bits &= span + low >= 32 ? 0u : ~0u << (span + low);
        const int begin = static_cast<int>(first + static_cast<size_t>(low)) * grain_;
        const int end = std::min(static_cast<int>(first + static_cast<size_t>(low + span)) * grain_, count);
        if (begin != runEnd) {
          if (runEnd > runBegin) f(runBegin, runEnd);
          runBegin = begin;
        }
        runEnd = end;
      }
    }
    if (runEnd > runBegin) f(runBegin, runEnd);
  }
  int BuildRange(std::vector<Item>& items, std::vector<int>& order, int begin, int end, int depth);

  std::vector<Node> nodes_;
  std::vector<Item> items_;
  int grain_ = 1;
  // Built with a grain: the box of each 16 blocks of that many items,
  std::vector<Aabb> upperBoxes_;
  // and under each of those, its blocks' sides side by side: every lower x, y, z of its blocks,
  // then every upper one.
  static constexpr size_t kSides = 6;
  std::vector<float> blockSides_;
  uint32_t BlocksMeeting(size_t up, const Aabb& box) const;
  std::vector<int> place_;
  int live_ = 0;
};

}  // namespace eng::phys
