// One frame of 1,000 running tweens: the tween stage alone, and a whole world frame around it.
// Heap allocations made while stepping are counted (through the replaced operator new below)
// and reported per frame; in steady state there should be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/modules.h"
#include "engine/tween/tween_runner.h"
#include "engine/world.h"
#include "platform/tween.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
namespace {
// Out of line: inlined into a caller, the free would look paired with that caller's new.
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }
}  // namespace
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }

namespace {

enum class Kind { Moves, EasedPingPongs, ValuesWithCallbacks };

// A world with `count` objects, each with a tween that never ends.
struct Scene {
  explicit Scene(int count, Kind kind) {
    eng::InstallEngineModules(world);
    for (int i = 0; i < count; ++i) {
      eng::GameObject* g = world.CreateObject("pelo");
      g->transform()->SetLocalPosition(eng::Vec3(float(i % 40), float(i / 40), 0));
      switch (kind) {
        case Kind::Moves:
          eng::Tween::MoveLocal(g, eng::Vec3(float(i % 40), float(i / 40), 5.0f), 2.0f).LoopForever();
          break;
        case Kind::EasedPingPongs:
          eng::Tween::Scale(g, 1.2f, 0.5f).Ease(eng::Ease::OutBack).PingPongForever();
          break;
        case Kind::ValuesWithCallbacks:
          eng::Tween::Value(g, 0, 100, 1.0f).LoopForever().OnUpdate([this](float v) { sink += v; });
          break;
      }
    }
    world.Step(eng::kFixedStep);  // every tween has started
    runner = world.GetModule<eng::TweenRunner>();
  }
  eng::World world;
  eng::TweenRunner* runner = nullptr;
  float sink = 0;
};

void ReportAllocations(benchmark::State& state, long before) {
  const long made = g_allocations.load() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(double(made) / double(state.iterations()));
}

void BM_TweenStage(benchmark::State& state, Kind kind) {
  Scene scene(int(state.range(0)), kind);
  const long before = g_allocations.load();
  for (auto _ : state) scene.runner->RunStage(eng::FrameStage::Tweens);
  ReportAllocations(state, before);
  state.counters["tweens"] = double(scene.runner->RunningCount());
  benchmark::DoNotOptimize(scene.sink);
}

void BM_WorldFrame(benchmark::State& state) {
  Scene scene(int(state.range(0)), Kind::Moves);
  const long before = g_allocations.load();
  for (auto _ : state) scene.world.Step(eng::kFixedStep);
  ReportAllocations(state, before);
}

BENCHMARK_CAPTURE(BM_TweenStage, moves, Kind::Moves)->Arg(1000);
BENCHMARK_CAPTURE(BM_TweenStage, eased_ping_pongs, Kind::EasedPingPongs)->Arg(1000);
BENCHMARK_CAPTURE(BM_TweenStage, values_with_callbacks, Kind::ValuesWithCallbacks)->Arg(1000);
BENCHMARK(BM_WorldFrame)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
