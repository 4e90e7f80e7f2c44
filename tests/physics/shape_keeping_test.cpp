// The physics service keeps each collider's world shape between moves: after any mix of moves,
// turns, scalings and field changes, of the collider's object or of a parent, what it holds is
// the shape read afresh from the collider, to the bit.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "engine/physics/geometry.h"
#include "engine/physics/physics_world.h"
#include "physics_test_support.h"

namespace {

using eng::Vec3;

// Compares memory rather than values, so 0 and -0 count as different while two NaNs with equal
// bits count as the same. T has to be a plain type without padding, since padding bytes would be
// compared too.
template <class T>
bool SameBits(const T& x, const T& y) {
  return std::memcmp(&x, &y, sizeof(T)) == 0;
}

// Every field the exact tests and the trees read.
std::string Differences(const eng::phys::WorldShape& kept, const eng::phys::WorldShape& fresh) {
  // Gathers the names of unequal fields, separated by commas. An empty result means the shapes
  // agree, which is what the test below asserts.
  std::string out;
  auto check = [&](const char* name, bool same) {
    if (!same) out += std::string(out.empty() ? "" : ", ") + name;
  };
  check("kind", kept.kind == fresh.kind);
  check("bounds", SameBits(kept.bounds.min, fresh.bounds.min) && SameBits(kept.bounds.max, fresh.bounds.max));
  check("center", SameBits(kept.center, fresh.center));
  check("radius", SameBits(kept.radius, fresh.radius));
  check("core", SameBits(kept.a, fresh.a) && SameBits(kept.b, fresh.b));
  check("half", SameBits(kept.half, fresh.half));
  check("basis", SameBits(kept.basis, fresh.basis));
  check("rotation", SameBits(kept.rotation, fresh.rotation));
  check("halfHeight", SameBits(kept.halfHeight, fresh.halfHeight));
  check("axis", kept.axis == fresh.axis);
  return out;
}

// One collider type under test. add puts a collider on the given object and returns it;
// changeField casts that collider back to its own type, so both functions of a case have to name
// the same one.
struct KeptShapeCase {
  const char* name;
  std::function<eng::Collider*(eng::GameObject&)> add;
  std::function<void(eng::Collider&, float)> changeField;
};

// GoogleTest finds this by argument lookup and prints the case by name instead of dumping its
// bytes.
void PrintTo(const KeptShapeCase& c, std::ostream* os) { *os << c.name; }

class KeptShapeTest : public ::testing::TestWithParam<KeptShapeCase> {};

// Makes one change, runs one frame, then compares the kept shape with a fresh one, 200 times over.
// The changes pile up, so each step starts from whatever pose the earlier ones left.
TEST_P(KeptShapeTest, IsTheFreshShapeAfterEveryKindOfChange) {
  physics_test::WorldFixture f;
  eng::PhysicsWorld* physics = f.world.GetModule<eng::PhysicsWorld>();
  eng::GameObject* parent = f.world.CreateObject("parent");
  parent->transform()->SetPosition(Vec3(0.3f, -1.2f, 2.f));
  parent->transform()->SetRotation(eng::QuatFromEuler(Vec3(20, 35, -10)));
  // Uneven and mirrored in Y. With the child turned 30 degrees beneath it, the child's world
  // matrix is skewed, not just a turn and a scale.
  parent->transform()->SetLocalScale(Vec3(1.5f, -0.75f, 2.f));
  eng::GameObject* child = f.world.CreateObject("child", parent->transform());
  child->transform()->SetLocalRotation(eng::QuatFromEuler(Vec3(0, 0, 30)));
  eng::Collider* c = GetParam().add(*child);
  c->isTrigger = true;

  // A fixed seed, so a failing step comes back on the next run of the same build.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> u(-1.f, 1.f);
  auto somewhere = [&] { return Vec3(u(random), u(random), u(random)); };
  // The order matters: the loop below picks entries 0 and 3 by index. Random child scales stay
  // within 0.5 to 1.5, parent scales within 0.2 to 2.2, and field values within 0.25 to 0.75, so
  // no random size collapses to zero.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"child moves", [&] { child->transform()->SetLocalPosition(somewhere()); }},
      {"child placed in the world", [&] { child->transform()->SetPosition(somewhere()); }},
      {"child placed at zero", [&] { child->transform()->SetLocalPosition(Vec3(-0.f, 0.f, -0.f)); }},
      {"parent moves", [&] { parent->transform()->SetPosition(somewhere() * 3.f); }},
      {"child turns", [&] { child->transform()->SetLocalRotation(eng::QuatFromEuler(somewhere() * 90.f)); }},
      {"parent turns", [&] { parent->transform()->SetRotation(eng::QuatFromEuler(somewhere() * 90.f)); }},
      {"child scales", [&] { child->transform()->SetLocalScale(Vec3(1) + 0.5f * somewhere()); }},
      {"parent scales", [&] { parent->transform()->SetLocalScale(Vec3(1.2f) + somewhere()); }},
      {"a field changes", [&] { GetParam().changeField(*c, 0.5f + 0.25f * u(random)); }},
  };
  std::uniform_int_distribution<size_t> pick(0, changes.size() - 1);
  for (int step = 0; step < 200; ++step) {
    // Mostly moves, as a tool's frames are; now and then something else.
    const size_t k = step % 3 == 2 ? pick(random) : static_cast<size_t>(step % 4 == 0 ? 3 : 0);
    // Of every twelve steps, six move the child (1, 3, 6, 7, 9, 10), two move the parent (0, 4)
    // and four draw from the whole list (2, 5, 8, 11).
    changes[k].second();
    f.Frame();
    // Asked for again after each frame, so no pointer is carried over from one step to the next.
    const eng::phys::WorldShape* kept = physics->WorldShapeOf(*c);
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(Differences(*kept, eng::phys::ShapeOf(*c)), "") << "after '" << changes[k].first << "', step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, KeptShapeTest,
    ::testing::Values(
        KeptShapeCase{"Box",
                      [](eng::GameObject& g) -> eng::Collider* {
                        auto* b = g.AddComponent<eng::BoxCollider>();
                        // Off the object's origin, as in the other cases, so that turns and
                        // scalings shift the world centre as well.
                        b->center = Vec3(0.1f, -0.2f, 0.05f);
                        b->size = Vec3(0.3f, 0.12f, 0.5f);
                        return b;
                      },
                      [](eng::Collider& c, float v) { static_cast<eng::BoxCollider&>(c).size = Vec3(v, 0.1f, 2 * v); }},
        KeptShapeCase{"Sphere",
                      [](eng::GameObject& g) -> eng::Collider* {
                        auto* s = g.AddComponent<eng::SphereCollider>();
                        s->center = Vec3(0.02f, 0.3f, 0);
                        s->radius = 0.2f;
                        return s;
                      },
                      [](eng::Collider& c, float v) { static_cast<eng::SphereCollider&>(c).radius = v; }},
        KeptShapeCase{"Capsule",
                      [](eng::GameObject& g) -> eng::Collider* {
                        auto* s = g.AddComponent<eng::CapsuleCollider>();
                        s->center = Vec3(0, 0.1f, -0.1f);
                        s->radius = 0.05f;
                        s->height = 0.4f;
                        s->direction = 2;
                        return s;
                      },
                      [](eng::Collider& c, float v) {
                        auto& s = static_cast<eng::CapsuleCollider&>(c);
                        s.height = v;
                        // Steps through the three axes: from 2 to 0, then 1, then 2 again.
                        s.direction = (s.direction.get() + 1) % 3;
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
