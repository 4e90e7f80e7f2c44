// One frame of the busiest grooming scene's physics: 2,000 hair colliders (small spheres and
// capsules standing on a head-sized sphere) and the clipper's trigger box sweeping through
// them. Beside it, the same overlap job done by Bullet's dynamic AABB tree broadphase
// (btDbvtBroadphase), and the ratio of the two.
//
//   BM_EngineHairFrame     our physics stage: shape refresh, broadphase, exact tests, messages
//   BM_EngineWholeFrame    a whole World::Step with the same scene (every engine module)
//   BM_BulletBroadphase    Bullet: move the tool's box, calculateOverlappingPairs (boxes only)
//   BM_BulletWorldFrame    Bullet as its collision world runs a frame: every box handed in again
//   BM_EnginePointerRay    one ray from the camera through the hair to the head
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/modules.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "platform/physics.h"

#ifdef TRIMVALE_HAS_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace {

constexpr int kHairs = 2000;
constexpr float kHeadRadius = 0.12f;
constexpr int kPathSteps = 720;

// Counts what the tool touches, as the clipper's task component would hear it.
struct ContactCounter : eng::Component {
  long enters = 0, exits = 0;
  void OnTriggerEnter(eng::Collider&) override { ++enters; }
  void OnTriggerExit(eng::Collider&) override { ++exits; }
};

// Hair roots spread evenly over the upper part of the head (a golden-angle spiral).
std::vector<eng::Vec3> HairRoots() {
  std::vector<eng::Vec3> out;
  const float golden = 2.39996323f;
  for (int i = 0; i < kHairs; ++i) {
    const float y = 1.f - 0.7f * (static_cast<float>(i) + 0.5f) / kHairs;  // the top 35 % of the sphere
    const float r = std::sqrt(std::max(0.f, 1.f - y * y));
    const float a = golden * static_cast<float>(i);
    out.emplace_back(kHeadRadius * r * std::cos(a), kHeadRadius * y, kHeadRadius * r * std::sin(a));
  }
  return out;
}

// The tool's path: circles over the scalp, creeping from the crown down the sides.
eng::Vec3 ToolAt(int step) {
  const float t = static_cast<float>(step % kPathSteps) / kPathSteps;
  const float around = 6.f * 6.2831853f * t;
  const float down = 0.15f + 0.9f * (0.5f - 0.5f * std::cos(6.2831853f * t));
  const float y = std::cos(down), r = std::sin(down);
  return (kHeadRadius + 0.01f) * eng::Vec3(r * std::cos(around), y, r * std::sin(around));
}

struct HairScene {
  eng::World world;
  eng::PhysicsWorld* physics = nullptr;
  eng::GameObject* tool = nullptr;
  ContactCounter* counter = nullptr;
  std::vector<eng::Bounds> hairBounds;

  HairScene() {
    eng::InstallEngineModules(world);
    physics = world.GetModule<eng::PhysicsWorld>();
    eng::GameObject* head = world.CreateObject("Cabeza");
    head->AddComponent<eng::SphereCollider>()->radius = kHeadRadius;
    head->layer = 16;
    eng::GameObject* hair = world.CreateObject("Cabello", head->transform());
    const std::vector<eng::Vec3> roots = HairRoots();
    for (int i = 0; i < kHairs; ++i) {
      eng::GameObject* h = world.CreateObject("pelo", hair->transform());
      h->layer = 8;
      const eng::Vec3 n = glm::normalize(roots[static_cast<size_t>(i)]);
      h->transform()->SetPosition(roots[static_cast<size_t>(i)] + n * 0.008f);
      h->transform()->SetRotation(glm::rotation(eng::Vec3(0, 1, 0), n));
      eng::Collider* c;
      if (i % 2 == 0) {
        auto* s = h->AddComponent<eng::SphereCollider>();
        s->radius = 0.004f;
        c = s;
      } else {
        auto* cap = h->AddComponent<eng::CapsuleCollider>();
        cap->radius = 0.002f;
        cap->height = 0.016f;
        c = cap;
      }
      hairBounds.push_back(c->bounds());
    }
    tool = world.CreateObject("AfeitadoraMaquina");
    auto* box = tool->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = eng::Vec3(0.03f, 0.012f, 0.05f);
    tool->AddComponent<eng::Rigidbody>();
    counter = tool->AddComponent<ContactCounter>();
    tool->transform()->SetPosition(ToolAt(0));
    world.Step(eng::kFixedStep);
  }
};

void BM_EngineHairFrame(benchmark::State& state) {
  HairScene scene;
  int step = 1;
  for (auto _ : state) {
    scene.tool->transform()->SetPosition(ToolAt(step++));
    scene.physics->Step();
  }
  state.counters["touching"] = static_cast<double>(scene.physics->touchingPairs());
  state.counters["enters/frame"] = static_cast<double>(scene.counter->enters) / static_cast<double>(step);
}
BENCHMARK(BM_EngineHairFrame);

void BM_EngineWholeFrame(benchmark::State& state) {
  HairScene scene;
  int step = 1;
  for (auto _ : state) {
    scene.tool->transform()->SetPosition(ToolAt(step++));
    scene.world.Step(eng::kFixedStep);
  }
  state.counters["enters/frame"] = static_cast<double>(scene.counter->enters) / static_cast<double>(step);
}
BENCHMARK(BM_EngineWholeFrame);

void BM_EnginePointerRay(benchmark::State& state) {
  HairScene scene;
  const eng::Ray ray(eng::Vec3(0.02f, 0.3f, -0.4f), glm::normalize(eng::Vec3(-0.02f, -0.25f, 0.4f)));
  long hits = 0;
  for (auto _ : state) {
    eng::RaycastHit hit;
    hits += eng::Physics::Raycast(ray, hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit"] = hits > 0 ? 1 : 0;
}
BENCHMARK(BM_EnginePointerRay);

#ifdef TRIMVALE_HAS_BULLET
btVector3 Bt(eng::Vec3 v) { return btVector3(v.x, v.y, v.z); }

void BM_BulletBroadphase(benchmark::State& state) {
  HairScene scene;  // the same boxes: the hairs' bounds and the tool's
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  std::vector<btBroadphaseProxy*> proxies;
  // Hairs are static and only meet moving things; the tool is the moving thing.
  for (const eng::Bounds& b : scene.hairBounds)
    proxies.push_back(broadphase.createProxy(Bt(b.min), Bt(b.max), BOX_SHAPE_PROXYTYPE, nullptr,
                                             btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DefaultFilter,
                                             &dispatcher));
  const eng::Vec3 half(0.015f, 0.006f, 0.025f);
  eng::Vec3 at = ToolAt(0);
  btBroadphaseProxy* tool = broadphase.createProxy(Bt(at - half), Bt(at + half), BOX_SHAPE_PROXYTYPE, nullptr,
                                                   btBroadphaseProxy::DefaultFilter,
                                                   btBroadphaseProxy::AllFilter, &dispatcher);
  broadphase.calculateOverlappingPairs(&dispatcher);
  int step = 1;
  long pairs = 0;
  for (auto _ : state) {
    at = ToolAt(step++);
    broadphase.setAabb(tool, Bt(at - half), Bt(at + half), &dispatcher);
    broadphase.calculateOverlappingPairs(&dispatcher);
    pairs += broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
  }
  state.counters["pairs/frame"] = static_cast<double>(pairs) / static_cast<double>(step);
  btBroadphasePairArray& last = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  int withTool = 0;
  for (int i = 0; i < last.size(); ++i)
    if (last[i].m_pProxy0 == tool || last[i].m_pProxy1 == tool) ++withTool;
  state.counters["cachedToolPairs"] = withTool;  // the cache drops stale pairs a few per frame
  for (btBroadphaseProxy* p : proxies) broadphase.destroyProxy(p, &dispatcher);
  broadphase.destroyProxy(tool, &dispatcher);
}
BENCHMARK(BM_BulletBroadphase);

// As a Bullet collision world runs its frame: every object's box handed to the broadphase
// (updateAabbs does this for all objects by default), then the pairs.
void BM_BulletWorldFrame(benchmark::State& state) {
  HairScene scene;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  std::vector<btBroadphaseProxy*> proxies;
  for (const eng::Bounds& b : scene.hairBounds)
    proxies.push_back(broadphase.createProxy(Bt(b.min), Bt(b.max), BOX_SHAPE_PROXYTYPE, nullptr,
                                             btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DefaultFilter,
                                             &dispatcher));
  const eng::Vec3 half(0.015f, 0.006f, 0.025f);
  eng::Vec3 at = ToolAt(0);
  btBroadphaseProxy* tool = broadphase.createProxy(Bt(at - half), Bt(at + half), BOX_SHAPE_PROXYTYPE, nullptr,
                                                   btBroadphaseProxy::DefaultFilter,
                                                   btBroadphaseProxy::AllFilter, &dispatcher);
  broadphase.calculateOverlappingPairs(&dispatcher);
  int step = 1;
  for (auto _ : state) {
    for (size_t i = 0; i < proxies.size(); ++i)
      broadphase.setAabb(proxies[i], Bt(scene.hairBounds[i].min), Bt(scene.hairBounds[i].max), &dispatcher);
    at = ToolAt(step++);
    broadphase.setAabb(tool, Bt(at - half), Bt(at + half), &dispatcher);
    broadphase.calculateOverlappingPairs(&dispatcher);
  }
  for (btBroadphaseProxy* p : proxies) broadphase.destroyProxy(p, &dispatcher);
  broadphase.destroyProxy(tool, &dispatcher);
}
BENCHMARK(BM_BulletWorldFrame);
#endif

// Keeps the time per iteration of every run, to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    // One time per benchmark: the median when repetitions ran, else the single run.
    for (const Run& r : runs) {
      const bool aggregate = r.run_type == Run::RT_Aggregate;
      if (aggregate && r.aggregate_name != "median") continue;
      const std::string name = r.run_name.function_name;
      if (!aggregate && medians_.count(name)) continue;
      if (aggregate) medians_.insert(name);
      seconds[name] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
  }

 private:
  std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto ours = reporter.seconds.find("BM_EngineHairFrame");
  bool printed = false;
  for (const char* name : {"BM_BulletBroadphase", "BM_BulletWorldFrame"}) {
    const auto theirs = reporter.seconds.find(name);
    if (ours == reporter.seconds.end() || theirs == reporter.seconds.end() || !(theirs->second > 0)) continue;
    std::printf("hair frame: engine %.2f us, %s %.2f us, ratio engine/Bullet = %.2f\n", ours->second * 1e6, name,
                theirs->second * 1e6, ours->second / theirs->second);
    printed = true;
  }
  if (!printed) std::printf("ratio engine/Bullet: not measured (Bullet missing or a run filtered out)\n");
  benchmark::Shutdown();
  return 0;
}
