// The engine core's steady-state costs: an empty frame of a scene of 1,000 objects, and raising
// a static event with ten subscribers.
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

}  // namespace

BENCHMARK_MAIN();
