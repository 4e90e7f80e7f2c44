// One frame of the busiest grooming scene's physics: N hair colliders (small spheres and
// capsules standing on a head-sized sphere) and the clipper's trigger box sweeping through
// them, at the hair counts a scene reaches (2k, 10k, 50k). Beside it the same job done two
// well-known ways with Bullet, on the same scene scaled x100 (in metres with millimetre hairs
// its narrowphase misses contacts), each warmed up the same 24 frames:
//
//   BM_EngineHairFrame/N    our physics stage: what moved, both trees, exact tests, messages
//   BM_EngineWholeFrame/N   a whole World::Step with the same scene (every engine module)
//   BM_EnginePointerRay/N   one ray from the camera through the hair to the head
//   BM_BulletBroadphase/N   Bullet's dynamic AABB tree (btDbvtBroadphase): move the tool's box,
//                           calculateOverlappingPairs (boxes only: no exact test)
//   BM_BulletGhost/N        Bullet's pair-caching ghost object in a collision world, then the
//                           exact boolean GJK test (btGjkEpaSolver2::Distance) of every pair it
//                           caches: the same touched set as ours
//
// Before timing, both engines run the same 240 frames and their touched sets are compared
// frame by frame (printed; shapes meeting within a rounding error may differ).
// `--hairs=N` runs one hair count only. Ratios print as engine / reference: below 1 the engine
// is faster, above 1 slower.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/modules.h"
#include "engine/physics/physics_world.h"
#include "engine/world.h"
#include "platform/physics.h"

#ifdef TRIMVALE_HAS_BULLET
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>
#endif

namespace {

constexpr float kHeadRadius = 0.12f;
constexpr int kPathSteps = 720;
constexpr int kWarmUp = 24;  // Bullet wants 10; ours settles its still hair into its tree by 16
constexpr int kCheckedFrames = 240;
const eng::Vec3 kToolSize(0.03f, 0.012f, 0.05f);

// Counts what the tool touches, as the clipper's task component would hear it.
struct ContactCounter : eng::Component {
  long enters = 0, exits = 0;
  void OnTriggerEnter(eng::Collider&) override { ++enters; }
  void OnTriggerExit(eng::Collider&) override { ++exits; }
};

// Hair roots spread evenly over the upper part of the head (a golden-angle spiral).
std::vector<eng::Vec3> HairRoots(int hairs) {
  std::vector<eng::Vec3> out;
  const float golden = 2.39996323f;
  for (int i = 0; i < hairs; ++i) {
    const float y = 1.f - 0.7f * (static_cast<float>(i) + 0.5f) / static_cast<float>(hairs);  // the top 35 %
    const float r = std::sqrt(std::max(0.f, 1.f - y * y));
    const float a = golden * static_cast<float>(i);
    out.emplace_back(kHeadRadius * r * std::cos(a), kHeadRadius * y, kHeadRadius * r * std::sin(a));
  }
  return out;
}

// The tool's path: circles over the scalp, creeping from the crown down the sides. Worked out
// once, so that the timed frames (ours and Bullet's alike) hold physics only, not the path's
// trigonometry.
eng::Vec3 ToolAt(int step) {
  static const std::vector<eng::Vec3> path = [] {
    std::vector<eng::Vec3> out;
    for (int s = 0; s < kPathSteps; ++s) {
      const float t = static_cast<float>(s) / kPathSteps;
      const float around = 6.f * 6.2831853f * t;
      const float down = 0.15f + 0.9f * (0.5f - 0.5f * std::cos(6.2831853f * t));
      const float y = std::cos(down), r = std::sin(down);
      out.push_back((kHeadRadius + 0.01f) * eng::Vec3(r * std::cos(around), y, r * std::sin(around)));
    }
    return out;
  }();
  return path[static_cast<size_t>(step % kPathSteps)];
}

struct Hair {
  eng::Vec3 at;
  eng::Quat rotation;
  bool sphere;
};

struct HairScene {
  eng::World world;
  eng::PhysicsWorld* physics = nullptr;
  eng::GameObject* tool = nullptr;
  eng::Collider* toolCollider = nullptr;
  ContactCounter* counter = nullptr;
  std::vector<Hair> hairs;
  std::map<const eng::Collider*, int> hairIndex;

  explicit HairScene(int count) {
    eng::InstallEngineModules(world);
    physics = world.GetModule<eng::PhysicsWorld>();
    eng::GameObject* head = world.CreateObject("Cabeza");
    head->AddComponent<eng::SphereCollider>()->radius = kHeadRadius;
    head->layer = 16;
    eng::GameObject* hair = world.CreateObject("Cabello", head->transform());
    const std::vector<eng::Vec3> roots = HairRoots(count);
    for (int i = 0; i < count; ++i) {
      eng::GameObject* h = world.CreateObject("pelo", hair->transform());
      h->layer = 8;
      const eng::Vec3 n = glm::normalize(roots[static_cast<size_t>(i)]);
      const Hair one{roots[static_cast<size_t>(i)] + n * 0.008f, glm::rotation(eng::Vec3(0, 1, 0), n), i % 2 == 0};
      h->transform()->SetPosition(one.at);
      h->transform()->SetRotation(one.rotation);
      eng::Collider* c;
      if (one.sphere) {
        auto* s = h->AddComponent<eng::SphereCollider>();
        s->radius = 0.004f;
        c = s;
      } else {
        auto* cap = h->AddComponent<eng::CapsuleCollider>();
        cap->radius = 0.002f;
        cap->height = 0.016f;
        c = cap;
      }
      hairs.push_back(one);
      hairIndex[c] = i;
    }
    tool = world.CreateObject("AfeitadoraMaquina");
    auto* box = tool->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = kToolSize;
    toolCollider = box;
    tool->AddComponent<eng::Rigidbody>();
    counter = tool->AddComponent<ContactCounter>();
    tool->transform()->SetPosition(ToolAt(0));
    world.Step(eng::kFixedStep);
  }

  void Frame(int step) {
    tool->transform()->SetPosition(ToolAt(step));
    physics->Step();
  }

  // The hairs the tool touches now.
  std::set<int> Touched() const {
    std::set<int> out;
    for (const auto& [a, b] : physics->TouchingColliders()) {
      const eng::Collider* other = a == toolCollider ? b : b == toolCollider ? a : nullptr;
      if (!other) continue;
      auto it = hairIndex.find(other);
      if (it != hairIndex.end()) out.insert(it->second);
    }
    return out;
  }
};

int HairsOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void BM_EngineHairFrame(benchmark::State& state) {
  HairScene scene(HairsOf(state));
  int step = 1;
  for (; step <= kWarmUp; ++step) scene.Frame(step);
  for (auto _ : state) scene.Frame(step++);
  state.counters["touching"] = static_cast<double>(scene.physics->touchingPairs());
  state.counters["enters/frame"] = static_cast<double>(scene.counter->enters) / static_cast<double>(step);
}

void BM_EngineWholeFrame(benchmark::State& state) {
  HairScene scene(HairsOf(state));
  int step = 1;
  for (; step <= kWarmUp; ++step) scene.Frame(step);
  for (auto _ : state) {
    scene.tool->transform()->SetPosition(ToolAt(step++));
    scene.world.Step(eng::kFixedStep);
  }
  state.counters["enters/frame"] = static_cast<double>(scene.counter->enters) / static_cast<double>(step);
}

void BM_EnginePointerRay(benchmark::State& state) {
  HairScene scene(HairsOf(state));
  for (int step = 1; step <= kWarmUp; ++step) scene.physics->Step();  // the hair settles in its tree
  const eng::Ray ray(eng::Vec3(0.02f, 0.3f, -0.4f), glm::normalize(eng::Vec3(-0.02f, -0.25f, 0.4f)));
  long hits = 0;
  for (auto _ : state) {
    eng::RaycastHit hit;
    hits += eng::Physics::Raycast(ray, hit) ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit"] = hits > 0 ? 1 : 0;
}

#ifdef TRIMVALE_HAS_BULLET
constexpr float kBulletScale = 100.f;
btVector3 Bt(eng::Vec3 v) { return btVector3(v.x, v.y, v.z) * kBulletScale; }
btTransform BtPose(eng::Vec3 at, eng::Quat q) { return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(at)); }

// The hair scene as a Bullet collision world: hairs static, the tool a pair-caching ghost.
struct BulletScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  btGhostPairCallback ghostCallback;
  btSphereShape hairSphere{0.004f * kBulletScale};
  // Bullet's capsule height leaves out the caps.
  btCapsuleShape hairCapsule{0.002f * kBulletScale, (0.016f - 2 * 0.002f) * kBulletScale};
  btSphereShape headShape{kHeadRadius * kBulletScale};
  btBoxShape toolShape{Bt(kToolSize * 0.5f)};
  std::vector<std::unique_ptr<btCollisionObject>> hairs;
  btCollisionObject head;
  btPairCachingGhostObject tool;
  std::map<const btCollisionObject*, int> index;

  explicit BulletScene(const std::vector<Hair>& from) {
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
    world.setForceUpdateAllAabbs(false);  // static things keep their boxes
    head.setCollisionShape(&headShape);
    head.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(&head, btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DefaultFilter);
    for (const Hair& h : from) {
      auto o = std::make_unique<btCollisionObject>();
      o->setCollisionShape(h.sphere ? static_cast<btCollisionShape*>(&hairSphere) : &hairCapsule);
      o->setWorldTransform(BtPose(h.at, h.rotation));
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::StaticFilter);
      index[o.get()] = static_cast<int>(hairs.size());
      hairs.push_back(std::move(o));
    }
    toolShape.setMargin(0);  // the exact box, no rounded edges
    tool.setCollisionShape(&toolShape);
    tool.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    tool.setWorldTransform(BtPose(ToolAt(0), eng::Quat(1, 0, 0, 0)));
    world.addCollisionObject(&tool, btBroadphaseProxy::SensorTrigger,
                             btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger);
    world.updateAabbs();
    world.computeOverlappingPairs();
  }
  ~BulletScene() {
    world.removeCollisionObject(&tool);
    for (auto& h : hairs) world.removeCollisionObject(h.get());
    world.removeCollisionObject(&head);
  }

  // Moves the tool, lets the ghost gather its candidate pairs, and tests each exactly; calls
  // touched(object) for every one that touches.
  template <class F>
  void Frame(int step, F&& touched) {
    tool.setWorldTransform(BtPose(ToolAt(step), eng::Quat(1, 0, 0, 0)));
    world.updateSingleAabb(&tool);
    world.computeOverlappingPairs();
    const btTransform& toolPose = tool.getWorldTransform();
    btAlignedObjectArray<btCollisionObject*>& candidates = tool.getOverlappingPairs();
    for (int i = 0; i < candidates.size(); ++i) {
      const btCollisionObject* o = candidates[i];
      btGjkEpaSolver2::sResults r;
      const auto* shape = static_cast<const btConvexShape*>(o->getCollisionShape());
      // The solver measures between the shapes' cores (a sphere's centre, a capsule's
      // segment); the margin is the rest (the tool's box has none).
      if (!btGjkEpaSolver2::Distance(&toolShape, toolPose, shape, o->getWorldTransform(), btVector3(1, 0, 0), r) ||
          r.distance <= shape->getMargin())
        touched(o);
    }
  }

  std::set<int> Touched(int step) {
    std::set<int> out;
    Frame(step, [&](const btCollisionObject* o) {
      auto it = index.find(o);
      if (it != index.end()) out.insert(it->second);
    });
    return out;
  }
};

void BM_BulletBroadphase(benchmark::State& state) {
  HairScene scene(HairsOf(state));  // the same boxes: the hairs' bounds and the tool's
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  std::vector<btBroadphaseProxy*> proxies;
  // Hairs are static and only meet moving things; the tool is the moving thing.
  for (const auto& [c, i] : scene.hairIndex) {
    const eng::Bounds b = c->bounds();
    proxies.push_back(broadphase.createProxy(Bt(b.min), Bt(b.max), BOX_SHAPE_PROXYTYPE, nullptr,
                                             btBroadphaseProxy::StaticFilter, btBroadphaseProxy::DefaultFilter,
                                             &dispatcher));
  }
  const eng::Vec3 half = kToolSize * 0.5f;
  eng::Vec3 at = ToolAt(0);
  btBroadphaseProxy* tool = broadphase.createProxy(Bt(at - half), Bt(at + half), BOX_SHAPE_PROXYTYPE, nullptr,
                                                   btBroadphaseProxy::DefaultFilter,
                                                   btBroadphaseProxy::AllFilter, &dispatcher);
  broadphase.calculateOverlappingPairs(&dispatcher);
  int step = 1;
  auto frame = [&] {
    at = ToolAt(step++);
    broadphase.setAabb(tool, Bt(at - half), Bt(at + half), &dispatcher);
    broadphase.calculateOverlappingPairs(&dispatcher);
  };
  for (int i = 0; i < kWarmUp; ++i) frame();
  long pairs = 0;
  for (auto _ : state) {
    frame();
    pairs += broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
  }
  state.counters["pairs/frame"] = static_cast<double>(pairs) / static_cast<double>(state.iterations());
  for (btBroadphaseProxy* p : proxies) broadphase.destroyProxy(p, &dispatcher);
  broadphase.destroyProxy(tool, &dispatcher);
}

void BM_BulletGhost(benchmark::State& state) {
  HairScene scene(HairsOf(state));
  BulletScene bullet(scene.hairs);
  int step = 1;
  long touched = 0;
  auto count = [&](const btCollisionObject*) { ++touched; };
  for (; step <= kWarmUp; ++step) bullet.Frame(step, count);
  touched = 0;
  for (auto _ : state) bullet.Frame(step++, count);
  state.counters["touching/frame"] = static_cast<double>(touched) / static_cast<double>(state.iterations());
}

// The same frames through both: the touched sets, frame by frame.
void CompareTouchedSets(int hairs) {
  HairScene scene(hairs);
  BulletScene bullet(scene.hairs);
  int sameFrames = 0;
  long differ = 0, contacts = 0;
  for (int step = 1; step <= kCheckedFrames; ++step) {
    scene.Frame(step);
    const std::set<int> ours = scene.Touched();
    const std::set<int> theirs = bullet.Touched(step);
    contacts += static_cast<long>(ours.size());
    if (ours == theirs) {
      ++sameFrames;
      continue;
    }
    for (int i : ours) differ += theirs.count(i) ? 0 : 1;
    for (int i : theirs) differ += ours.count(i) ? 0 : 1;
  }
  std::printf("touched sets, %d hairs: the same on %d of %d frames; %ld of %ld contacts differ\n", hairs, sameFrames,
              kCheckedFrames, differ, contacts);
}
#else
void CompareTouchedSets(int) { std::printf("touched sets: Bullet missing, nothing compared\n"); }
#endif

// Keeps the time per iteration of every run, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;  // "BM_X/N" -> seconds
  void ReportRuns(const std::vector<Run>& runs) override {
    // One time per benchmark: the median when repetitions ran, else the single run.
    for (const Run& r : runs) {
      const bool aggregate = r.run_type == Run::RT_Aggregate;
      if (aggregate && r.aggregate_name != "median") continue;
      const std::string name = r.run_name.function_name + "/" + r.run_name.args;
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
  std::vector<int> counts = {2000, 10000, 50000};
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--hairs=", 8) == 0) {
      const int n = std::atoi(argv[i] + 8);
      if (n < 1 || n > 1000000) {
        std::fprintf(stderr, "--hairs wants a count from 1 to 1000000\n");
        return 2;
      }
      counts = {n};
    } else {
      rest.push_back(argv[i]);
    }
  }
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 1;
  for (int n : counts) {
    benchmark::RegisterBenchmark("BM_EngineHairFrame", BM_EngineHairFrame)->Arg(n);
    benchmark::RegisterBenchmark("BM_EngineWholeFrame", BM_EngineWholeFrame)->Arg(n);
    benchmark::RegisterBenchmark("BM_EnginePointerRay", BM_EnginePointerRay)->Arg(n);
#ifdef TRIMVALE_HAS_BULLET
    benchmark::RegisterBenchmark("BM_BulletBroadphase", BM_BulletBroadphase)->Arg(n);
    benchmark::RegisterBenchmark("BM_BulletGhost", BM_BulletGhost)->Arg(n);
#endif
  }
  for (int n : counts) CompareTouchedSets(n);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("ratios read engine / reference: below 1 the engine is faster\n");
  bool printed = false;
  for (int n : counts) {
    const std::string arg = "/" + std::to_string(n);
    const auto ours = reporter.seconds.find("BM_EngineHairFrame" + arg);
    if (ours == reporter.seconds.end()) continue;
    for (const char* name : {"BM_BulletBroadphase", "BM_BulletGhost"}) {
      const auto theirs = reporter.seconds.find(name + arg);
      if (theirs == reporter.seconds.end() || !(theirs->second > 0)) continue;
      std::printf("hair frame, %d hairs: engine %.3f us, %s %.3f us, engine/%s = %.3f\n", n, ours->second * 1e6,
                  name, theirs->second * 1e6, name + 3, ours->second / theirs->second);
      printed = true;
    }
    const auto ray = reporter.seconds.find("BM_EnginePointerRay" + arg);
    if (ray != reporter.seconds.end())
      std::printf("pointer ray, %d hairs: %.2f us (goal: at most 5 us at 10k)\n", n, ray->second * 1e6);
  }
  if (!printed) std::printf("engine/Bullet: not measured (Bullet missing or a run filtered out)\n");
  benchmark::Shutdown();
  return 0;
}
