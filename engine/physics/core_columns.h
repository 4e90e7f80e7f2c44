// The still tree's spheres and capsules, one array per coordinate in the tree's order, so that a
// moving box (the clipper over the hair) is tested against many of them at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/core_columns_kernel.h"
#include "engine/physics/geometry.h"

namespace eng::phys {

// A box as the columns' test reads it: its middle, its axes and half sizes, and the size of its
// coordinates (for the rounding margin).
struct BoxFrame {
  Vec3 center{0};
  Vec3 axis[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
  Vec3 half{0};
  float scale = 0;
  static BoxFrame Of(const WorldShape& box);
};

// An allocator whose new places are left as they are: the list the columns' test fills grows
// ahead of what it writes, and nothing needs to be cleared first.
template <class T>
struct LeftAsIs : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = LeftAsIs<U>;
  };
  LeftAsIs() = default;
  template <class U>
  LeftAsIs(const LeftAsIs<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
};

class CoreColumns {
 public:
  // What the test says, item by item (see Changes).
  using Found = std::vector<uint32_t, LeftAsIs<uint32_t>>;
  // What the test says of an item, in the list it fills: the item itself when the box surely
  // touches it, the item with this bit set when it is too close to call or not a sphere or a
  // capsule (Overlap decides then).
  static constexpr uint32_t kUnsure = kernel::kUnsure;
  using Run = kernel::Run;  // items [begin, end)
  // Items are tested in groups of up to this many: a range handed to Changes best starts and
  // ends at a multiple of it (it is widened to one).
  static constexpr int kGroup = 16;

  // n items, none of them there yet.
  void Assign(size_t n);
  // An item's core, and the collider (its slot) it belongs to.
  void Set(int item, const Core& core, int slot);
  void Clear(int item);  // taken out of the tree (its slot is still known)
  Core CoreAt(int item) const;
  int SlotOf(int item) const { return slot_[static_cast<size_t>(item)]; }
  size_t size() const { return size_; }
  // Items with the padding after the last (to a whole group): the length of a column of
  // figures per item.
  size_t padded() const { return kind_.size(); }
  // Bits a set of items takes, one per item, 64 to a word.
  size_t words() const { return (size_ + 63) / 64; }

  // Appends to `out`, in order, every item of the runs (in order, each widened to whole groups)
  // whose answer may differ from its bit in `touching`: those the box surely touches and whose
  // bit is clear, those it surely misses (or taken out) whose bit is set, and every close call
  // or other shape (marked kUnsure). Wherever it settles, the answer is Overlap's: a margin for
  // rounding keeps the close calls for Overlap.
  //
  // `until` (three columns of padded() figures, one per axis of the box) says how far the box
  // may have travelled along each of its axes, in all (`travelled`), before the item's last
  // answer can change: for an item it touches (its bit set), while under the figure on every
  // axis; for one it does not, while under it on any. A group whose answers all hold is passed
  // over; a group that is tested gets new figures (for the box moving without turning or
  // changing size; the caller starts them all over otherwise).
  void Changes(const BoxFrame& box, const Run* runs, size_t runCount, const uint64_t* touching, float* until,
               const float travelled[3], Found& out) const;
  // The same, sixteen items at a time (where the machine has AVX-512), eight (AVX2), four
  // (SSE2; Changes takes the widest the machine runs) or one by one (elsewhere, as in the
  // browser); each settles a little differently, never wrongly. A width the machine does not
  // run falls back to the next narrower.
#if defined(__SSE2__)
  void ChangesBySixteens(const BoxFrame& box, const Run* runs, size_t runCount, const uint64_t* touching, float* until,
                         const float travelled[3], Found& out) const;
  void ChangesByEights(const BoxFrame& box, const Run* runs, size_t runCount, const uint64_t* touching, float* until,
                       const float travelled[3], Found& out) const;
  void ChangesByFours(const BoxFrame& box, const Run* runs, size_t runCount, const uint64_t* touching, float* until,
                      const float travelled[3], Found& out) const;
  static int Widest();  // lanes of the widest way this machine runs: 16, 8 or 4 (found once)
#endif
  void ChangesOneByOne(const BoxFrame& box, const Run* runs, size_t runCount, const uint64_t* touching, float* until,
                       const float travelled[3], Found& out) const;

 private:
  void ChangesOneByOne(const BoxFrame& box, Run run, const uint64_t* touching, float* until, const float travelled[3],
                       Found& out) const;
#if defined(__SSE2__)
  static kernel::Box KernelBox(const BoxFrame& box);
  kernel::Columns KernelColumns() const;
  // Runs `kernel` over the runs widened to whole groups of `width`, appending to `out`.
  template <class Kernel>
  void ByGroups(Kernel kernel, int width, const BoxFrame& box, const Run* runs, size_t runCount,
                const uint64_t* touching, float* until, const float travelled[3], Found& out) const;
#endif
  // kind_: 0 nothing (taken out, or padding), else Core's kind + 1 (1 a sphere, 2 a capsule,
  // 3 another shape).
  std::vector<float> ax_, ay_, az_, bx_, by_, bz_, r_, kind_;
  std::vector<float> scale_;  // the item's part of the rounding margin's scale
  std::vector<int> slot_;
  size_t size_ = 0;
};

}  // namespace eng::phys
