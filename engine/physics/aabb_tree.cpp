/*
 * Keeps boxes in two kinds of binary tree: one whose leaves come, go and move, and one built in a
 * single pass from a list. The moving tree stores its nodes in one vector and links them by index;
 * inserting and removing a leaf both end in a walk to the root that rebalances and refits each
 * ancestor. The static tree splits its items in half again and again, writing them out in tree
 * order. With a grain above 1 it then groups that order into blocks, whose boxes are laid out so
 * that one query can be tested against several together. That block test needs such a build first.
 */
#include "engine/physics/aabb_tree.h"

#include <algorithm>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::phys {

// Takes the most recently freed slot before growing the vector. Live nodes never change slot, so
// an id stays good until it is freed.
int AabbTree::Allocate() {
  if (freeList_ != kNull) {
    const int id = freeList_;
    freeList_ = nodes_[static_cast<size_t>(id)].parent;
    nodes_[static_cast<size_t>(id)] = Node{};
    return id;
  }
  nodes_.emplace_back();
  return static_cast<int>(nodes_.size() - 1);
}

void AabbTree::Free(int id) {
  Node& n = nodes_[static_cast<size_t>(id)];
  n = Node{};
  // A height of -1 marks a slot that is not in the tree; leaves have 0.
  n.height = -1;
  n.parent = freeList_;  // the free list threads through `parent`
  freeList_ = id;
}

int AabbTree::Insert(const Aabb& tight, float margin, int userData) {
  const int id = Allocate();
  Node& n = nodes_[static_cast<size_t>(id)];
  n.box = tight.Grown(margin);
  n.user = userData;
  n.height = 0;
  InsertLeaf(id);
  ++leaves_;
  return id;
}

void AabbTree::Remove(int leaf) {
  RemoveLeaf(leaf);
  Free(leaf);
  --leaves_;
}

// While the tight box still lies inside the stored, grown one, the tree is left alone and the
// answer is false. A box that shrinks therefore keeps its larger stored box until it pokes out.
// The leaf's id survives a move, because RemoveLeaf frees only the parent above it.
bool AabbTree::Update(int leaf, const Aabb& tight, float margin) {
  if (nodes_[static_cast<size_t>(leaf)].box.Contains(tight)) return false;
  RemoveLeaf(leaf);
  nodes_[static_cast<size_t>(leaf)].box = tight.Grown(margin);
  InsertLeaf(leaf);
  return true;
}

void AabbTree::InsertLeaf(int leaf) {
  if (root_ == kNull) {
    root_ = leaf;
    nodes_[static_cast<size_t>(leaf)].parent = kNull;
    return;
  }
  // Walk down to the sibling that grows the tree's total area the least.
  const Aabb leafBox = nodes_[static_cast<size_t>(leaf)].box;
  int index = root_;
  while (!nodes_[static_cast<size_t>(index)].IsLeaf()) {
    const Node& n = nodes_[static_cast<size_t>(index)];
    const float area = n.box.Area();
    const float combined = n.box.Union(leafBox).Area();
    // The price of stopping here and pairing the leaf with this whole subtree under a new parent.
    const float cost = 2.f * combined;
    // Going further down enlarges this node whichever child is chosen, so both children carry this
    // charge.
    const float inherited = 2.f * (combined - area);
    // A leaf child would need a new parent of the full joint area, while an inner child only pays
    // for its growth. Say the node has area 10 and 12 with the leaf: stopping costs 24 and the
    // charge is 4. A leaf child with joint area 9 costs 13, an inner one growing from 8 to 11
    // costs 7, so the walk goes into the inner one.
    auto descendCost = [&](int child) {
      const Node& c = nodes_[static_cast<size_t>(child)];
      const float grown = leafBox.Union(c.box).Area();
      return (c.IsLeaf() ? grown : grown - c.box.Area()) + inherited;
    };
    const float costLeft = descendCost(n.left), costRight = descendCost(n.right);
    if (cost < costLeft && cost < costRight) break;
    index = costLeft < costRight ? n.left : n.right;
  }
  const int sibling = index;
  const int oldParent = nodes_[static_cast<size_t>(sibling)].parent;
  const int newParent = Allocate();  // may move nodes_: no references across this line
  {
    Node& p = nodes_[static_cast<size_t>(newParent)];
    p.parent = oldParent;
    p.box = leafBox.Union(nodes_[static_cast<size_t>(sibling)].box);
    p.height = nodes_[static_cast<size_t>(sibling)].height + 1;
    p.left = sibling;
    p.right = leaf;
  }
  if (oldParent != kNull) {
    Node& op = nodes_[static_cast<size_t>(oldParent)];
    if (op.left == sibling) op.left = newParent;
    else op.right = newParent;
  } else {
    root_ = newParent;
  }
  nodes_[static_cast<size_t>(sibling)].parent = newParent;
  nodes_[static_cast<size_t>(leaf)].parent = newParent;

  // Heights below are already right when a node is reached, so Balance can compare its children.
  // It may put another node in this place, and the walk goes on from that one.
  for (int i = nodes_[static_cast<size_t>(leaf)].parent; i != kNull; i = nodes_[static_cast<size_t>(i)].parent) {
    i = Balance(i);
    Node& n = nodes_[static_cast<size_t>(i)];
    const Node& l = nodes_[static_cast<size_t>(n.left)];
    const Node& r = nodes_[static_cast<size_t>(n.right)];
    n.height = 1 + std::max(l.height, r.height);
    n.box = l.box.Union(r.box);
  }
}

// An inner node has exactly two children, so taking one away leaves its parent pointless: the
// sibling moves up into the parent's place and the parent is freed. The leaf's own slot is kept,
// for Remove to free or Update to insert again.
void AabbTree::RemoveLeaf(int leaf) {
  if (leaf == root_) {
    root_ = kNull;
    return;
  }
  const int parent = nodes_[static_cast<size_t>(leaf)].parent;
  const int grand = nodes_[static_cast<size_t>(parent)].parent;
  const Node& p = nodes_[static_cast<size_t>(parent)];
  // Read before Free(parent), which resets the node that p refers to.
  const int sibling = p.left == leaf ? p.right : p.left;
  if (grand != kNull) {
    Node& g = nodes_[static_cast<size_t>(grand)];
    if (g.left == parent) g.left = sibling;
    else g.right = sibling;
    nodes_[static_cast<size_t>(sibling)].parent = grand;
    Free(parent);
    for (int i = grand; i != kNull; i = nodes_[static_cast<size_t>(i)].parent) {
      i = Balance(i);
      Node& n = nodes_[static_cast<size_t>(i)];
      const Node& l = nodes_[static_cast<size_t>(n.left)];
      const Node& r = nodes_[static_cast<size_t>(n.right)];
      n.box = l.box.Union(r.box);
      n.height = 1 + std::max(l.height, r.height);
    }
  } else {
    root_ = sibling;
    nodes_[static_cast<size_t>(sibling)].parent = kNull;
    Free(parent);
  }
  // The old parent's slot is free by now and may be reused, so the link must not linger.
  nodes_[static_cast<size_t>(leaf)].parent = kNull;
}

// One rotation at `ia` when one side is two or more levels taller; returns the node now in
// its place.
int AabbTree::Balance(int ia) {
  Node& a = nodes_[static_cast<size_t>(ia)];
  if (a.IsLeaf() || a.height < 2) return ia;
  const int ib = a.left, ic = a.right;
  Node& b = nodes_[static_cast<size_t>(ib)];
  Node& c = nodes_[static_cast<size_t>(ic)];
  const int balance = c.height - b.height;

  // Redirects only the downward link, or root_ when there is no parent; the caller sets the new
  // child's own parent.
  auto replaceInParent = [&](int oldChild, int newChild, int parent) {
    if (parent == kNull) {
      root_ = newChild;
      return;
    }
    Node& p = nodes_[static_cast<size_t>(parent)];
    if (p.left == oldChild) p.left = newChild;
    else p.right = newChild;
  };

  // c takes a's place and a becomes its left child. The taller of c's children stays with c and
  // the shorter fills the gap under a. With b at height 0, f at 1 and g at 0, a drops from 3 to 1
  // and c ends at 2; handing f to a instead would leave the top at 3. The box and height of a come
  // first, since those of c are made from them.
  if (balance > 1) {  // lift c
    const int jf = c.left, jg = c.right;
    Node& f = nodes_[static_cast<size_t>(jf)];
    Node& g = nodes_[static_cast<size_t>(jg)];
    c.left = ia;
    c.parent = a.parent;
    a.parent = ic;
    replaceInParent(ia, ic, c.parent);
    if (f.height > g.height) {
      c.right = jf;
      a.right = jg;
      g.parent = ia;
      a.box = b.box.Union(g.box);
      c.box = a.box.Union(f.box);
      a.height = 1 + std::max(b.height, g.height);
      c.height = 1 + std::max(a.height, f.height);
    } else {
      c.right = jg;
      a.right = jf;
      f.parent = ia;
      a.box = b.box.Union(f.box);
      c.box = a.box.Union(g.box);
      a.height = 1 + std::max(b.height, f.height);
      c.height = 1 + std::max(a.height, g.height);
    }
    return ic;
  }
  // The mirror case: the child given away goes to a's left, where b used to be.
  if (balance < -1) {  // lift b
    const int jd = b.left, je = b.right;
    Node& d = nodes_[static_cast<size_t>(jd)];
    Node& e = nodes_[static_cast<size_t>(je)];
    b.left = ia;
    b.parent = a.parent;
    a.parent = ib;
    replaceInParent(ia, ib, b.parent);
    if (d.height > e.height) {
      b.right = jd;
      a.left = je;
      e.parent = ia;
      a.box = c.box.Union(e.box);
      b.box = a.box.Union(d.box);
      a.height = 1 + std::max(c.height, e.height);
      b.height = 1 + std::max(a.height, d.height);
    } else {
      b.right = je;
      a.left = jd;
      d.parent = ia;
      a.box = c.box.Union(d.box);
      b.box = a.box.Union(e.box);
      a.height = 1 + std::max(c.height, d.height);
      b.height = 1 + std::max(a.height, e.height);
    }
    return ib;
  }
  return ia;
}

// ---------------------------------------------------------------------------------------------
// The static tree

void StaticTree::Build(std::vector<Item> items, int grain) {
  // A grain of 1 or less builds the tree alone, with no blocks.
  grain_ = std::max(grain, 1);
  nodes_.clear();
  upperBoxes_.clear();
  blockSides_.clear();
  items_.clear();
  std::vector<int> order(items.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // Maps an item's index in the input to its position in items_, filled in as leaves are written.
  place_.assign(items.size(), -1);
  live_ = 0;
  if (items.empty()) return;
  nodes_.reserve(2 * items.size() / 2 + 1);
  items_.reserve(items.size());
  BuildRange(items, order, 0, static_cast<int>(items.size()), 0);
  // A block is a run of grain_ neighbours in tree order, and the last may be short: 20 items at a
  // grain of 8 give blocks of 8, 8 and 4.
  if (grain_ > 1) {
    std::vector<Aabb> blocks;
    for (size_t k = 0; k < items_.size(); ++k) {
      const Aabb& b = items_[k].box;
      if (k % static_cast<size_t>(grain_) == 0)
        blocks.push_back(b);
      else
        blocks.back() = blocks.back().Union(b);
    }
    for (size_t k = 0; k < blocks.size(); ++k) {
      if (k % kBlocksAbove == 0)
        upperBoxes_.push_back(blocks[k]);
      else
        upperBoxes_.back() = upperBoxes_.back().Union(blocks[k]);
    }
    // The same blocks side by side under each box of the upper row; past the last, boxes that
    // meet nothing (their lower sides beyond everything).
    constexpr float kNone = std::numeric_limits<float>::infinity();
    blockSides_.assign(upperBoxes_.size() * kSides * kBlocksAbove, kNone);
    for (size_t k = 0; k < blocks.size(); ++k) {
      // Each side has its own row of kBlocksAbove floats and each block its own column: the lower
      // x, y, z come first, then the upper ones. One side of neighbouring blocks is thus
      // contiguous, as the four-wide loads need.
      float* sides = &blockSides_[k / kBlocksAbove * kSides * kBlocksAbove + k % kBlocksAbove];
      for (int a = 0; a < 3; ++a) {
        sides[static_cast<size_t>(a) * kBlocksAbove] = blocks[k].min[a];
        sides[static_cast<size_t>(3 + a) * kBlocksAbove] = blocks[k].max[a];
      }
    }
  }
}

// The blocks under one box of the upper row that meet `box`, as bits.
uint32_t StaticTree::BlocksMeeting(size_t up, const Aabb& box) const {
  // `up` must be an index into upperBoxes_. The comparisons include equality, so boxes that merely
  // touch count as meeting.
  const float* sides = &blockSides_[up * kSides * kBlocksAbove];
  uint32_t bits = 0;
#if defined(__SSE2__)
  const __m128 lo[3] = {_mm_set1_ps(box.min.x), _mm_set1_ps(box.min.y), _mm_set1_ps(box.min.z)};
  const __m128 hi[3] = {_mm_set1_ps(box.max.x), _mm_set1_ps(box.max.y), _mm_set1_ps(box.max.z)};
  for (size_t at = 0; at < kBlocksAbove; at += 4) {
    // Starts with all bits set; a column that fails one of the six comparisons is cleared for
    // good.
    __m128 meets = _mm_castsi128_ps(_mm_set1_epi32(-1));
    for (int a = 0; a < 3; ++a) {
      meets = _mm_and_ps(meets, _mm_cmple_ps(_mm_loadu_ps(sides + static_cast<size_t>(a) * kBlocksAbove + at), hi[a]));
      meets =
          _mm_and_ps(meets, _mm_cmpge_ps(_mm_loadu_ps(sides + static_cast<size_t>(3 + a) * kBlocksAbove + at), lo[a]));
    }
    // Four lanes become four bits, moved to their columns: lanes 0 and 2 at `at` 4 set bits 4 and
    // 6.
    bits |= static_cast<uint32_t>(_mm_movemask_ps(meets)) << at;
  }
#else
  for (size_t at = 0; at < kBlocksAbove; ++at) {
    bool meets = true;
    for (int a = 0; a < 3; ++a)
      meets &= sides[static_cast<size_t>(a) * kBlocksAbove + at] <= box.max[a] &&
               sides[static_cast<size_t>(3 + a) * kBlocksAbove + at] >= box.min[a];
    bits |= static_cast<uint32_t>(meets) << at;
  }
#endif
  return bits;
}

// Needs begin < end. Nodes are written parent first, so a left child sits at its parent's id plus
// one and only the right one's index is stored.
int StaticTree::BuildRange(std::vector<Item>& items, std::vector<int>& order, int begin, int end, int depth) {
  constexpr int kLeafItems = 4;
  const int id = static_cast<int>(nodes_.size());
  nodes_.emplace_back();
  Aabb box = items[static_cast<size_t>(order[static_cast<size_t>(begin)])].box;
  Vec3 cmin = (box.min + box.max) * 0.5f, cmax = cmin;
  for (int i = begin; i < end; ++i) {
    const Aabb& b = items[static_cast<size_t>(order[static_cast<size_t>(i)])].box;
    box = box.Union(b);
    const Vec3 c = (b.min + b.max) * 0.5f;
    cmin = glm::min(cmin, c);
    cmax = glm::max(cmax, c);
  }
  nodes_[static_cast<size_t>(id)].box = box;
  // The depth limit bounds the recursion; a leaf made by it may hold more than kLeafItems.
  if (end - begin <= kLeafItems || depth >= 60) {
    nodes_[static_cast<size_t>(id)].first = static_cast<int>(items_.size());
    nodes_[static_cast<size_t>(id)].end = static_cast<int>(items_.size()) + (end - begin);
    for (int i = begin; i < end; ++i) {
      const int from = order[static_cast<size_t>(i)];
      place_[static_cast<size_t>(from)] = static_cast<int>(items_.size());
      items_.push_back(items[static_cast<size_t>(from)]);
      // Items with a negative user keep their place in the order but are not counted as live.
      if (items_.back().user >= 0) ++live_;
    }
    return id;
  }
  // Halve by count along the longest spread of the centres.
  const Vec3 spread = cmax - cmin;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  // Ranges start on a multiple of the grain, and so do both halves of one bigger than it.
  const int count = end - begin;
  // Rounds half the count to whole grains: at a grain of 8, 20 items split into 8 and 12, and 24
  // into 16 and 8. Neither half is ever empty. Ranges within one grain split in the middle.
  const int mid = count > grain_ ? begin + std::max(1, (count + grain_) / (2 * grain_)) * grain_ : (begin + end) / 2;
  // Only the division at mid matters, so a full sort is not needed. Sums of both sides order the
  // boxes just as their centres would. Items with equal centres are still divided, because the
  // split goes by count.
  std::nth_element(order.begin() + begin, order.begin() + mid, order.begin() + end, [&](int a, int b) {
    const Aabb& x = items[static_cast<size_t>(a)].box;
    const Aabb& y = items[static_cast<size_t>(b)].box;
    return x.min[axis] + x.max[axis] < y.min[axis] + y.max[axis];
  });
  const int first = static_cast<int>(items_.size());
  BuildRange(items, order, begin, mid, depth + 1);  // the left child, right after this node
  const int right = BuildRange(items, order, mid, end, depth + 1);
  // Taken only now, since the recursive calls grow nodes_ and would leave an earlier reference
  // dangling.
  Node& n = nodes_[static_cast<size_t>(id)];
  n.right = right;
  // An inner node's first and end span all items beneath it, so a whole subtree can be read as one
  // run.
  n.first = first;
  n.end = static_cast<int>(items_.size());
  return id;
}

}  // namespace eng::phys
