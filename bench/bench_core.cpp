// The engine core's steady-state costs: an empty frame of a scene of 1,000 objects, raising
// a static event with ten subscribers; and destroying an object with many components (linear in
// their number: doubling the count should double the time).
#include <benchmark/benchmark.h>

#include "engine/modules.h"
#include "engine/world.h"
#include "platform/events.h"

namespace {

struct Quieto : eng::Component {
  int frames = 0;
  void Update() override { ++frames; }
};

void BM_EmptyFrameOf1000Objects(benchmark::State& state) {
  eng::World w;
  eng::InstallEngineModules(w);
  eng::GameObject* root = w.CreateObject("root");
  for (int i = 0; i < 1000; ++i) {
    auto* g = w.CreateObject("o" + std::to_string(i), i % 2 ? root->transform() : nullptr);
    if (i % 4 == 0) g->AddComponent<Quieto>();
  }
  w.Step(eng::kFixedStep);
  for (auto _ : state) w.Step(eng::kFixedStep);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EmptyFrameOf1000Objects);

void BM_RaiseEventWithTenSubscribers(benchmark::State& state) {
  eng::Event<int> ev("Banco.Evento");
  int sum = 0;
  for (int i = 0; i < 10; ++i) ev.Add([&sum](int v) { sum += v; });
  for (auto _ : state) {
    ev.Raise(1);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_RaiseEventWithTenSubscribers);

void BM_DestroyObjectWithManyComponents(benchmark::State& state) {
  eng::World w;
  eng::InstallEngineModules(w);
  for (auto _ : state) {
    state.PauseTiming();
    eng::GameObject* g = w.CreateObject("muchos");
    for (int64_t i = 0; i < state.range(0); ++i) g->AddComponent<Quieto>();  // all still to start
    state.ResumeTiming();
    w.DestroyImmediate(g);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DestroyObjectWithManyComponents)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity();

}  // namespace

BENCHMARK_MAIN();
