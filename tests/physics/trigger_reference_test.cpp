// A random scene run for many frames: after every frame the contacts the physics service keeps,
// and the ones its messages announced, are exactly the pairs the plain geometry says touch
// (every trigger tested against every collider). Moves, parents carrying colliders, fields
// written, colliders switched off and on: whatever is still is never looked at, yet nothing
// is missed.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

#include "engine/physics/geometry.h"
#include "engine/physics/physics_world.h"
#include "physics_test_support.h"

namespace {

using eng::Collider;
using eng::Vec3;
using PairSet = std::set<std::pair<const Collider*, const Collider*>>;

std::pair<const Collider*, const Collider*> Ordered(const Collider* a, const Collider* b) {
  return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// Hears contacts: each side of a pair hears its enter and its exit once.
using Heard = std::map<std::pair<const Collider*, const Collider*>, int>;
struct PairProbe : eng::Component {
  Heard* heard = nullptr;
  const Collider* own = nullptr;
  void OnTriggerEnter(Collider& other) override { ++(*heard)[Ordered(own, &other)]; }
  void OnTriggerExit(Collider& other) override { --(*heard)[Ordered(own, &other)]; }
};

// The pairs both sides heard enter and not yet exit; a pair heard by one side only shows up
// as a pair of its own count, so the comparison fails on it.
PairSet Announced(const Heard& heard) {
  PairSet out;
  for (const auto& [pair, n] : heard) {
    EXPECT_TRUE(n == 0 || n == 2) << "a pair heard " << n << " times";
    if (n != 0) out.insert(pair);
  }
  return out;
}

PairSet GeometrySays(const std::vector<Collider*>& all) {
  PairSet out;
  for (size_t i = 0; i < all.size(); ++i) {
    if (!all[i]->isActiveAndEnabled()) continue;
    const eng::phys::WorldShape si = eng::phys::ShapeOf(*all[i]);
    for (size_t j = i + 1; j < all.size(); ++j) {
      if (!all[j]->isActiveAndEnabled()) continue;
      if (!all[i]->isTrigger && !all[j]->isTrigger) continue;
      if (all[i]->gameObject() == all[j]->gameObject()) continue;
      if (eng::phys::Overlap(si, eng::phys::ShapeOf(*all[j]))) out.insert(Ordered(all[i], all[j]));
    }
  }
  return out;
}

struct RandomScene {
  const char* name;
  unsigned seed;
  int colliders;
  float spread;  // side of the cube they live in
};

class TriggerReferenceTest : public ::testing::TestWithParam<RandomScene> {};

TEST_P(TriggerReferenceTest, TouchedSetMatchesTheGeometryEveryFrame) {
  const RandomScene run = GetParam();
  physics_test::WorldFixture f;
  std::mt19937 rng(run.seed);
  std::uniform_real_distribution<float> u(0.f, 1.f);
  auto anywhere = [&] { return Vec3(u(rng), u(rng), u(rng)) * run.spread; };

  // A few carriers: moving one moves every collider under it.
  std::vector<eng::GameObject*> carriers;
  for (int i = 0; i < 4; ++i) {
    carriers.push_back(f.world.CreateObject("carrier" + std::to_string(i)));
    carriers.back()->transform()->SetPosition(anywhere() * 0.5f);
  }
  std::vector<Collider*> all;
  std::vector<eng::GameObject*> objects;
  Heard heard;
  for (int i = 0; i < run.colliders; ++i) {
    eng::Transform* parent = u(rng) < 0.3f ? carriers[static_cast<size_t>(i) % carriers.size()]->transform() : nullptr;
    eng::GameObject* g = f.world.CreateObject("c" + std::to_string(i), parent);
    g->transform()->SetPosition(anywhere());
    g->transform()->SetEulerAngles(Vec3(u(rng), u(rng), u(rng)) * 360.f);
    Collider* c;
    const float kind = u(rng);
    if (kind < 0.4f) {
      auto* s = g->AddComponent<eng::SphereCollider>();
      s->radius = 0.05f + 0.3f * u(rng);
      c = s;
    } else if (kind < 0.7f) {
      auto* b = g->AddComponent<eng::BoxCollider>();
      b->size = Vec3(0.1f) + Vec3(u(rng), u(rng), u(rng)) * 0.5f;
      c = b;
    } else {
      auto* cap = g->AddComponent<eng::CapsuleCollider>();
      cap->radius = 0.05f + 0.1f * u(rng);
      cap->height = 0.2f + 0.6f * u(rng);
      cap->direction = static_cast<int>(u(rng) * 2.99f);
      c = cap;
    }
    c->isTrigger = u(rng) < 0.25f;
    auto* probe = g->AddComponent<PairProbe>();
    probe->heard = &heard;
    probe->own = c;
    all.push_back(c);
    objects.push_back(g);
  }

  auto* physics = f.world.GetModule<eng::PhysicsWorld>();
  for (int frame = 0; frame < 300; ++frame) {
    // Most things stay still; a few move a little or jump, and now and then something else
    // changes.
    for (size_t i = 0; i < objects.size(); ++i) {
      const float r = u(rng);
      eng::Transform* t = objects[i]->transform();
      if (r < 0.05f) t->SetPosition(t->position() + (Vec3(u(rng), u(rng), u(rng)) - 0.5f) * 0.1f);
      else if (r < 0.06f) t->SetPosition(anywhere());
      else if (r < 0.065f) t->Rotate(Vec3(0, 0, 40.f * u(rng)));
    }
    if (u(rng) < 0.2f) {
      eng::Transform* t = carriers[static_cast<size_t>(rng() % carriers.size())]->transform();
      t->SetPosition(t->position() + (Vec3(u(rng), u(rng), u(rng)) - 0.5f) * 0.3f);
    }
    Collider* some = all[rng() % all.size()];
    const float what = u(rng);
    if (what < 0.1f) some->isTrigger = !some->isTrigger;
    else if (what < 0.2f) some->SetEnabled(!some->enabled());
    else if (what < 0.3f) {
      if (auto* s = dynamic_cast<eng::SphereCollider*>(some)) s->radius = 0.05f + 0.3f * u(rng);
      if (auto* b = dynamic_cast<eng::BoxCollider*>(some)) b->size = Vec3(0.1f) + Vec3(u(rng), u(rng), u(rng)) * 0.5f;
    }
    f.Frame();

    const PairSet expected = GeometrySays(all);
    PairSet kept;
    for (const auto& [a, b] : physics->TouchingColliders()) kept.insert(Ordered(a, b));
    ASSERT_EQ(kept, expected) << "frame " << frame;
    ASSERT_EQ(Announced(heard), expected) << "frame " << frame;
  }
}

// The clipper's case: a box sweeping over still hair, a few millimetres a frame. Now and then it
// turns, jumps away, or a hair under it is switched off, moved or made bigger; still boxes lie
// among the hair too.
TEST(TriggerReference, AToolSweepingStillHairTouchesWhatTheGeometrySaysEveryFrame) {
  physics_test::WorldFixture f;
  std::mt19937 rng(29);
  std::uniform_real_distribution<float> u(0.f, 1.f);
  std::vector<Collider*> all;
  std::vector<eng::GameObject*> hairs;
  Heard heard;
  auto listen = [&](eng::GameObject* g, Collider* c) {
    auto* probe = g->AddComponent<PairProbe>();
    probe->heard = &heard;
    probe->own = c;
    all.push_back(c);
  };
  eng::GameObject* scalp = f.world.CreateObject("Cabello");
  for (int i = 0; i < 600; ++i) {
    eng::GameObject* g = f.world.CreateObject("pelo", scalp->transform());
    g->transform()->SetPosition(Vec3(u(rng) * 0.2f, 0.008f * u(rng), u(rng) * 0.2f));
    g->transform()->SetEulerAngles(Vec3(u(rng) - 0.5f, u(rng) - 0.5f, u(rng) - 0.5f) * 60.f);
    Collider* c;
    if (i % 50 == 0) {
      auto* b = g->AddComponent<eng::BoxCollider>();
      b->size = Vec3(0.004f, 0.01f, 0.004f);
      c = b;
    } else if (i % 2 == 0) {
      auto* s = g->AddComponent<eng::SphereCollider>();
      s->radius = 0.004f;
      c = s;
    } else {
      auto* cap = g->AddComponent<eng::CapsuleCollider>();
      cap->radius = 0.002f;
      cap->height = 0.016f;
      c = cap;
    }
    listen(g, c);
    hairs.push_back(g);
  }
  eng::GameObject* tool = f.world.CreateObject("AfeitadoraMaquina");
  auto* box = tool->AddComponent<eng::BoxCollider>();
  box->isTrigger = true;
  box->size = Vec3(0.03f, 0.012f, 0.05f);
  tool->AddComponent<eng::Rigidbody>();
  listen(tool, box);

  auto* physics = f.world.GetModule<eng::PhysicsWorld>();
  Vec3 centre(0.1f, 0.01f, 0.1f);
  float angle = 0;
  for (int frame = 0; frame < 500; ++frame) {
    angle += 0.06f;
    const float r = 0.04f + 0.03f * std::sin(0.01f * static_cast<float>(frame));
    tool->transform()->SetPosition(centre + Vec3(r * std::cos(angle), 0.004f * std::sin(3.f * angle), r * std::sin(angle)));
    if (frame % 37 == 36) tool->transform()->Rotate(Vec3(0, 25.f * u(rng), 10.f * (u(rng) - 0.5f)));
    if (frame % 97 == 96) centre = Vec3(0.05f + 0.1f * u(rng), 0.01f, 0.05f + 0.1f * u(rng));
    if (frame % 29 == 28) {
      Collider* c = all[rng() % (all.size() - 1)];
      c->SetEnabled(!c->enabled());
    }
    if (frame % 41 == 40) {
      eng::Transform* t = hairs[rng() % hairs.size()]->transform();
      t->SetPosition(t->position() + Vec3(u(rng) - 0.5f, 0, u(rng) - 0.5f) * 0.01f);
    }
    if (frame % 59 == 58) {
      if (auto* s = hairs[rng() % hairs.size()]->GetComponent<eng::SphereCollider>()) s->radius = 0.002f + 0.004f * u(rng);
    }
    f.Frame();

    const PairSet expected = GeometrySays(all);
    PairSet kept;
    for (const auto& [a, b] : physics->TouchingColliders()) kept.insert(Ordered(a, b));
    ASSERT_EQ(kept, expected) << "frame " << frame;
    ASSERT_EQ(Announced(heard), expected) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, TriggerReferenceTest,
                         ::testing::Values(RandomScene{"Sparse", 1, 120, 6.f}, RandomScene{"Crowded", 7, 200, 2.5f},
                                           RandomScene{"Packed", 42, 80, 1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
