// The test of a box against many still spheres and capsules at once: every answer it settles
// is the exact test's, the rest it leaves to it; what it says holds while the box travels is
// true; and the still tree's runs hold everything a box reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>

#include "engine/physics/aabb_tree.h"
#include "engine/physics/core_columns.h"
#include "engine/physics/geometry.h"

namespace {

using eng::Quat;
using eng::Vec3;
using eng::phys::Aabb;
using eng::phys::CoreColumns;
using eng::phys::WorldShape;

WorldShape Box(Vec3 center, Vec3 half, Quat rotation) {
  WorldShape s;
  s.kind = eng::ColliderShape::Box;
  s.center = center;
  s.half = half;
  s.rotation = rotation;
  s.basis = glm::mat3_cast(rotation);
  Vec3 ext(0);
  for (int k = 0; k < 3; ++k) ext += glm::abs(s.basis[k]) * half[k];
  s.bounds = Aabb::Around(center, ext);
  return s;
}

WorldShape Round(Vec3 a, Vec3 b, float r) {
  WorldShape s;
  s.kind = a == b ? eng::ColliderShape::Sphere : eng::ColliderShape::Capsule;
  s.center = (a + b) * 0.5f;
  s.a = a;
  s.b = b;
  s.radius = r;
  s.bounds = {glm::min(a, b) - Vec3(r), glm::max(a, b) + Vec3(r)};
  return s;
}

// Hair-like things around a box: spheres and capsules, some far, many within a hair of its
// faces, edges and corners, where the close calls are.
struct Field {
  std::vector<WorldShape> items;
  CoreColumns columns;
};

Field MakeField(std::mt19937& rng, const WorldShape& box, int n) {
  std::uniform_real_distribution<float> u(-1.f, 1.f);
  Field f;
  f.columns.Assign(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // A point near the box's surface, in its frame, pushed out or in by a little.
    Vec3 local(u(rng), u(rng), u(rng));
    const int face = static_cast<int>(rng() % 3);
    local[face] = local[face] > 0 ? 1.f : -1.f;
    local = local * box.half + Vec3(u(rng), u(rng), u(rng)) * 0.01f;
    const Vec3 a = box.center + box.basis * local;
    const float r = 0.001f + 0.004f * (u(rng) + 1.f) * 0.5f;
    const bool sphere = i % 2 == 0;
    const Vec3 b = sphere ? a : a + glm::normalize(Vec3(u(rng), u(rng), u(rng)) + Vec3(0, 0.01f, 0)) * 0.012f;
    f.items.push_back(Round(a, b, r));
    f.columns.Set(i, eng::phys::CoreOf(f.items.back()), i);
  }
  return f;
}

// The ways the columns run: sixteen, eight or four at a time, and one by one (as in the browser).
using Way = void (CoreColumns::*)(const eng::phys::BoxFrame&, const CoreColumns::Run*, size_t, const uint64_t*, float*,
                                  const float[3], CoreColumns::Found&) const;
struct NamedWay {
  const char* name;
  Way way;
  int lanes;
};
void PrintTo(const NamedWay& w, std::ostream* os) { *os << w.name; }

class CoreColumnsTest : public ::testing::TestWithParam<NamedWay> {
 protected:
  void SetUp() override {
#if defined(__SSE2__)
    if (GetParam().lanes > CoreColumns::Widest())
      GTEST_SKIP() << "this machine runs " << CoreColumns::Widest() << " lanes at most: the wider way runs narrower";
#endif
  }
  void Changes(const CoreColumns& c, const WorldShape& box, int begin, int end, const uint64_t* bits, float* until,
               const float travelled[3], CoreColumns::Found& found) const {
    const CoreColumns::Run run{begin, end};
    (c.*GetParam().way)(eng::phys::BoxFrame::Of(box), &run, 1, bits, until, travelled, found);
  }
  // Runs the columns' test of every item against its bit, and resolves the close calls the
  // way the physics service does: the exact test. The bits then hold the answers.
  std::vector<bool> Answers(const Field& f, const WorldShape& box, std::vector<float>& until, const float travelled[3],
                            std::vector<uint64_t>& bits) const;
};

std::vector<bool> CoreColumnsTest::Answers(const Field& f, const WorldShape& box, std::vector<float>& until,
                                           const float travelled[3], std::vector<uint64_t>& bits) const {
  CoreColumns::Found found;
  Changes(f.columns, box, 0, static_cast<int>(f.items.size()), bits.data(), until.data(), travelled, found);
  std::vector<bool> on(f.items.size());
  for (size_t k = 0; k < on.size(); ++k) on[k] = (bits[k >> 6] >> (k & 63)) & 1;
  for (const uint32_t x : found) {
    const size_t k = x & ~CoreColumns::kUnsure;
    on[k] = (x & CoreColumns::kUnsure) ? eng::phys::Overlap(box, f.items[k]) : !on[k];
  }
  for (size_t k = 0; k < on.size(); ++k) {
    if (on[k]) bits[k >> 6] |= uint64_t{1} << (k & 63);
    else bits[k >> 6] &= ~(uint64_t{1} << (k & 63));
  }
  return on;
}

TEST_P(CoreColumnsTest, SettlesOnlyWhatTheExactTestSaysAndLeavesTheCloseCalls) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(-1.f, 1.f);
  for (int round = 0; round < 20; ++round) {
    const Quat turn = round % 2 ? glm::normalize(Quat(1.f, u(rng), u(rng), u(rng))) : Quat(1, 0, 0, 0);
    const WorldShape box = Box(Vec3(u(rng), u(rng), u(rng)) * 0.2f, Vec3(0.015f, 0.006f, 0.025f), turn);
    Field f = MakeField(rng, box, 403);  // not a whole number of fours
    std::vector<float> until(3 * f.columns.padded(), -1e30f);
    std::vector<uint64_t> bits(f.columns.words(), 0);
    const float zero[3] = {0, 0, 0};
    const std::vector<bool> on = Answers(f, box, until, zero, bits);
    int touching = 0;
    for (size_t k = 0; k < on.size(); ++k) {
      ASSERT_EQ(on[k], eng::phys::Overlap(box, f.items[k])) << "round " << round << ", item " << k;
      touching += on[k] ? 1 : 0;
    }
    EXPECT_GT(touching, 50);
    EXPECT_LT(touching, 350);
    // Asked again with the bits as they are now, nothing has changed.
    std::fill(until.begin(), until.end(), -1e30f);
    CoreColumns::Found found;
    Changes(f.columns, box, 0, static_cast<int>(f.items.size()), bits.data(), until.data(), zero, found);
    for (const uint32_t x : found) EXPECT_TRUE(x & CoreColumns::kUnsure) << "item " << (x & ~CoreColumns::kUnsure);
  }
}

// Near an edge or a corner of the box the plainest bounds decide little, and the exact test is
// dear: the columns still settle all but a few of the items within a hair of the box.
TEST_P(CoreColumnsTest, LeavesFewCloseCallsNearTheBoxsEdgesAndCorners) {
  std::mt19937 rng(23);
  std::uniform_real_distribution<float> u(-1.f, 1.f);
  int unsure = 0, items = 0;
  for (int round = 0; round < 20; ++round) {
    const Quat turn = round % 2 ? glm::normalize(Quat(1.f, u(rng), u(rng), u(rng))) : Quat(1, 0, 0, 0);
    const WorldShape box = Box(Vec3(u(rng), u(rng), u(rng)) * 0.2f, Vec3(0.015f, 0.006f, 0.025f), turn);
    Field f = MakeField(rng, box, 400);
    std::vector<float> until(3 * f.columns.padded(), -1e30f);
    std::vector<uint64_t> bits(f.columns.words(), 0);
    const float zero[3] = {0, 0, 0};
    CoreColumns::Found found;
    Changes(f.columns, box, 0, static_cast<int>(f.items.size()), bits.data(), until.data(), zero, found);
    for (const uint32_t x : found) unsure += (x & CoreColumns::kUnsure) ? 1 : 0;
    items += static_cast<int>(f.items.size());
  }
  EXPECT_LT(unsure, items / 200);
}

TEST_P(CoreColumnsTest, AnAnswerHoldsWhileTheBoxHasTravelledLessThanItSaid) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-1.f, 1.f);
  for (int round = 0; round < 10; ++round) {
    const Quat turn = glm::normalize(Quat(1.f, u(rng), u(rng), u(rng)));
    WorldShape box = Box(Vec3(u(rng), u(rng), u(rng)) * 0.2f, Vec3(0.015f, 0.006f, 0.025f), turn);
    Field f = MakeField(rng, box, 400);
    std::vector<float> until(3 * f.columns.padded(), -1e30f);
    std::vector<uint64_t> bits(f.columns.words(), 0);
    float travelled[3] = {0, 0, 0};
    std::vector<bool> on = Answers(f, box, until, travelled, bits);
    // The box wanders in small steps, as a tool does; whatever the columns pass over must
    // still have the answer they last gave.
    for (int step = 0; step < 60; ++step) {
      const Vec3 move = Vec3(u(rng), u(rng), u(rng)) * 0.003f;
      box = Box(box.center + move, box.half, turn);
      const Vec3 along = glm::abs(move * box.basis);
      for (int k = 0; k < 3; ++k) travelled[k] += along[k];
      on = Answers(f, box, until, travelled, bits);
      for (size_t k = 0; k < on.size(); ++k)
        ASSERT_EQ(on[k], eng::phys::Overlap(box, f.items[k]))
            << "round " << round << ", step " << step << ", item " << k;
    }
  }
}

TEST_P(CoreColumnsTest, SeveralRunsTestEachOfTheirGroupsOnceInOrder) {
  std::mt19937 rng(3);
  const WorldShape box = Box(Vec3(0.01f, -0.02f, 0.03f), Vec3(0.015f, 0.006f, 0.025f), Quat(1, 0, 0, 0));
  Field f = MakeField(rng, box, 403);
  // Items of another shape are told each time they are looked at: looked at twice, told twice.
  for (const int k : {8, 38, 232}) f.columns.Set(k, eng::phys::Core{}, k);
  const std::vector<CoreColumns::Run> runs = {{5, 9}, {7, 40}, {40, 41}, {100, 230}, {231, 233}, {390, 403}};
  const float zero[3] = {0, 0, 0};
  std::vector<uint64_t> bits(f.columns.words(), 0);
  std::vector<float> until(3 * f.columns.padded(), -1e30f);
  CoreColumns::Found whole;
  Changes(f.columns, box, 0, static_cast<int>(f.items.size()), bits.data(), until.data(), zero, whole);
  std::fill(until.begin(), until.end(), -1e30f);
  CoreColumns::Found found;
  (f.columns.*GetParam().way)(eng::phys::BoxFrame::Of(box), runs.data(), runs.size(), bits.data(), until.data(), zero,
                              found);
  // What the whole range says of the items the runs reach, widened to whole groups of the way's lanes.
  const int lanes = std::max(GetParam().lanes, 4);
  CoreColumns::Found expected;
  for (const uint32_t x : whole) {
    const int k = static_cast<int>(x & ~CoreColumns::kUnsure);
    for (const CoreColumns::Run& r : runs) {
      if (k >= r.begin / lanes * lanes && k < (r.end + lanes - 1) / lanes * lanes) {
        expected.push_back(x);
        break;
      }
    }
  }
  EXPECT_GT(expected.size(), 20u);
  EXPECT_EQ(found, expected);
}

TEST_P(CoreColumnsTest, ItemsTakenOutNeverTouchAndOtherShapesAreLeftToTheExactTest) {
  CoreColumns c;
  c.Assign(6);
  const WorldShape box = Box(Vec3(0), Vec3(1), Quat(1, 0, 0, 0));
  for (int i = 0; i < 6; ++i) c.Set(i, eng::phys::CoreOf(Round(Vec3(0), Vec3(0), 0.5f)), i);  // all deep inside
  eng::phys::Core other;  // kind 2: a box or a mesh
  c.Set(4, other, 4);
  c.Clear(1);
  std::vector<uint64_t> bits(c.words(), 0);
  bits[0] |= 1u << 1;  // taken out while it touched: it must come up as a change
  std::vector<float> until(3 * c.padded(), -1e30f);
  const float zero[3] = {0, 0, 0};
  CoreColumns::Found found;
  Changes(c, box, 0, 6, bits.data(), until.data(), zero, found);
  const CoreColumns::Found expected = {0, 1, 2, 3, 4 | CoreColumns::kUnsure, 5};
  EXPECT_EQ(found, expected);
  EXPECT_EQ(c.SlotOf(1), 1);  // still known once taken out
}

// The plain test of a box and a core, asked only for its answer, gives the answer it gives
// when asked for its figures too: Overlap's wherever it settles.
TEST(AgainstBox, TheAnswerAloneIsTheAnswerWithItsFigures) {
  std::mt19937 rng(17);
  std::uniform_real_distribution<float> u(-1.f, 1.f);
  int settled = 0;
  for (int round = 0; round < 20; ++round) {
    const Quat turn = glm::normalize(Quat(1.f, u(rng), u(rng), u(rng)));
    const WorldShape box = Box(Vec3(u(rng), u(rng), u(rng)) * 0.2f, Vec3(0.015f, 0.006f, 0.025f), turn);
    const Field f = MakeField(rng, box, 400);
    for (size_t k = 0; k < f.items.size(); ++k) {
      const eng::phys::Core core = eng::phys::CoreOf(f.items[k]);
      float clearance = 0;
      Vec3 along(0);
      const int full = eng::phys::AgainstBox(box, core, clearance, along);
      ASSERT_EQ(eng::phys::AgainstBox(box, core), full) << "round " << round << ", item " << k;
      if (full != 0) {
        ASSERT_EQ(full > 0, eng::phys::Overlap(box, f.items[k])) << "round " << round << ", item " << k;
        ++settled;
      }
    }
  }
  EXPECT_GT(settled, 7000);
}

#if defined(__SSE2__)
INSTANTIATE_TEST_SUITE_P(Ways, CoreColumnsTest,
                         ::testing::Values(NamedWay{"BySixteens", &CoreColumns::ChangesBySixteens, 16},
                                           NamedWay{"ByEights", &CoreColumns::ChangesByEights, 8},
                                           NamedWay{"ByFours", &CoreColumns::ChangesByFours, 4},
                                           NamedWay{"OneByOne", &CoreColumns::ChangesOneByOne, 1}),
                         [](const auto& info) { return std::string(info.param.name); });
#else
INSTANTIATE_TEST_SUITE_P(Ways, CoreColumnsTest, ::testing::Values(NamedWay{"OneByOne", &CoreColumns::ChangesOneByOne, 1}),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

TEST(StaticTree, RunsHoldEveryItemABoxReachesInOrderAndApart) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(0.f, 1.f);
  std::vector<eng::phys::StaticTree::Item> items;
  for (int i = 0; i < 3000; ++i) {
    const Vec3 c(u(rng), u(rng), u(rng));
    items.push_back({Aabb::Around(c, Vec3(0.002f + 0.01f * u(rng))), i});
  }
  for (const int grain : {1, 16}) {  // by the walk, and by blocks
    eng::phys::StaticTree tree;
    tree.Build(items, grain);
    tree.Remove(tree.PlaceOf(17));
    for (int q = 0; q < 50; ++q) {
      const Vec3 c(u(rng), u(rng), u(rng));
      const Aabb box = Aabb::Around(c, Vec3(0.02f + 0.2f * u(rng) * u(rng)));
      std::vector<std::pair<int, int>> runs;
      tree.QueryRuns(box, [&](int begin, int end) { runs.emplace_back(begin, end); });
      for (size_t i = 0; i < runs.size(); ++i) {
        ASSERT_LT(runs[i].first, runs[i].second);
        if (i > 0) {
          ASSERT_LT(runs[i - 1].second, runs[i].first) << "runs that meet are one";
        }
      }
      tree.Query(box, [&](int k) {
        const bool held = std::any_of(runs.begin(), runs.end(), [&](auto r) { return k >= r.first && k < r.second; });
        EXPECT_TRUE(held) << "item " << k << " of query " << q << ", grain " << grain;
        return true;
      });
    }
  }
}

}  // namespace
