// One frame of 1,000 running tweens: the tween stage alone, and a whole world frame around it.
// Heap allocations made while stepping are counted (through the replaced operator new below)
// and reported per frame; in steady state there should be none.
//
// The reference, BM_PlainArrays: the same 1,000 looping linear moves as a plain loop over
// parallel arrays (time, length, from, to, position). The ratio printed at the end reads
// tween stage / plain loop: 1 would be as fast as the plain loop, 2 twice as slow. Before the
// timings, both run the same 1,000 frames and their positions are compared (the plain loop keeps
// its time in float, the tweens in double, so they agree to a rounding error).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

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
      objects.push_back(g);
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
  std::vector<eng::GameObject*> objects;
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

// The same looping moves as Kind::Moves, as plain arrays: no objects, no slots, no checks.
struct PlainMoves {
  explicit PlainMoves(size_t count) : n(count), elapsed(n, 0.0f), length(n, 2.0f), from(3 * n), to(3 * n), at(3 * n) {
    for (size_t i = 0; i < n; ++i) {
      from[3 * i] = to[3 * i] = float(i % 40);
      from[3 * i + 1] = to[3 * i + 1] = float(i / 40);
      from[3 * i + 2] = 0.0f;
      to[3 * i + 2] = 5.0f;
    }
  }
  void Step(float dt) {
    float* const e = elapsed.data();
    const float* const len = length.data();
    const float* const a = from.data();
    const float* const b = to.data();
    float* const p = at.data();
    for (size_t i = 0; i < n; ++i) {
      float t = e[i] + dt;
      if (t >= len[i]) t -= len[i];
      e[i] = t;
      const float u = t / len[i];
      for (size_t k = 0; k < 3; ++k) p[3 * i + k] = a[3 * i + k] + (b[3 * i + k] - a[3 * i + k]) * u;
    }
  }
  size_t n;
  std::vector<float> elapsed, length, from, to, at;
};

void BM_PlainArrays(benchmark::State& state) {
  PlainMoves plain{size_t(state.range(0))};
  for (auto _ : state) {
    plain.Step(eng::kFixedStep);
    benchmark::DoNotOptimize(plain.at.data());
    benchmark::ClobberMemory();
  }
}

// Both sides run the same frames; at a few frames mid-leg (away from a loop's end, where float
// and double time may wrap a frame apart) every position is compared. Returns the largest
// difference seen.
float LargestDifference(int count) {
  Scene scene(count, Kind::Moves);
  PlainMoves plain{size_t(count)};
  plain.Step(eng::kFixedStep);  // the scene's first frame has moved its tweens one step already
  float largest = 0.0f;
  for (int frame = 1; frame <= 1000; ++frame) {
    scene.runner->RunStage(eng::FrameStage::Tweens);
    plain.Step(eng::kFixedStep);
    if (frame != 30 && frame != 500 && frame != 1000) continue;
    for (size_t i = 0; i < scene.objects.size(); ++i) {
      const eng::Vec3 p = scene.objects[i]->transform()->localPosition();
      for (int k = 0; k < 3; ++k) largest = std::max(largest, std::fabs(p[k] - plain.at[3 * i + size_t(k)]));
    }
  }
  return largest;
}

BENCHMARK(BM_PlainArrays)->Arg(1000);
BENCHMARK_CAPTURE(BM_TweenStage, moves, Kind::Moves)->Arg(1000);
BENCHMARK_CAPTURE(BM_TweenStage, eased_ping_pongs, Kind::EasedPingPongs)->Arg(1000);
BENCHMARK_CAPTURE(BM_TweenStage, values_with_callbacks, Kind::ValuesWithCallbacks)->Arg(1000);
BENCHMARK(BM_WorldFrame)->Arg(1000);

// Keeps the time per iteration of each run, for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type != Run::RT_Aggregate || r.aggregate_name == "median")
        seconds[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const float difference = LargestDifference(1000);
  const bool same = difference <= 1e-3f;
  std::printf("same positions, 1,000 looping moves over 1,000 frames: %s (largest difference %.2g)\n",
              same ? "yes" : "NO", double(difference));
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto find = [&](const std::string& prefix) {
    for (const auto& [name, sec] : reporter.seconds)
      if (name.rfind(prefix, 0) == 0) return sec;
    return 0.0;
  };
  const double plain = find("BM_PlainArrays/1000"), moves = find("BM_TweenStage/moves/1000");
  if (plain > 0 && moves > 0)
    std::printf("1,000 looping moves: tween stage %.2f ns a tween, plain arrays %.2f ns; tween/plain = %.2f "
                "(1 is as fast as the plain loop)\n",
                moves * 1e9 / 1000, plain * 1e9 / 1000, moves / plain);
  else
    std::printf("tween/plain: not measured (a run was filtered out)\n");
  benchmark::Shutdown();
  return same ? 0 : 1;
}
