// What a paint stroke costs with its counters kept up to date, against counting a whole
// 1024 × 1024 texture again. The counters should cost what the stroke touched, so the ratio
// printed at the end should be large (the texture holds hundreds of strokes' worth of texels).
//
// The reference, BM_PlainChannelPass: a plain C loop over the same bytes counting the texels
// whose green is at least half (what a channel counter counts). Two ratios read against it,
// both as engine / plain (1: as fast as the plain pass, larger: slower):
//   full remeasure / plain pass over the whole picture;
//   one stroke with its counters / the plain pass's cost for the texels the stroke touched.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <span>
#include <map>
#include <set>
#include <string>

#include "engine/modules.h"
#include "engine/world.h"
#include "platform/paint.h"
#include "platform/render.h"

namespace {

constexpr int kSide = 1024;

struct Scene {
  eng::World world;
  eng::PaintableTexture* texture = nullptr;
  eng::ChannelCounter* channels = nullptr;
  eng::ChangeCounter* changes = nullptr;

  Scene() {
    eng::InstallEngineModules(world);
    eng::GameObject* g = world.CreateObject("Cabello", nullptr, /*building=*/true);
    g->AddComponent<eng::MeshRenderer>()->primitive = eng::PrimitiveType::Sphere;
    texture = g->AddComponent<eng::PaintableTexture>();
    texture->width = texture->height = kSide;
    texture->baseColor = eng::Color(0.2f, 0.2f, 0.2f, 1);
    channels = g->AddComponent<eng::ChannelCounter>();
    changes = g->AddComponent<eng::ChangeCounter>();
    changes->reference = eng::Color(0.2f, 0.2f, 0.2f, 1);
    world.FinishBuilding(g);
    world.Step(eng::kFixedStep);  // the counters take their first measure
    benchmark::DoNotOptimize(channels->total());
    benchmark::DoNotOptimize(changes->total());
  }
};

Scene& TheScene() {
  static Scene s;
  return s;
}

// One spray stroke (about 50 texels across, ~2,000 texels) and the counters following it.
void BM_StrokeWithCounterUpdate(benchmark::State& state) {
  Scene& s = TheScene();
  eng::DecalBrush brush;
  brush.size = eng::Vec2(0.05f, 0.05f);
  brush.hardness = 0.6f;
  int i = 0;
  int64_t texels = 0;
  for (auto _ : state) {
    // Alternate colours and places so every stroke really changes its texels.
    brush.color = (i & 1) ? eng::Color(0.1f, 0.9f, 0.3f, 1) : eng::Color(0.9f, 0.1f, 0.6f, 1);
    const eng::Vec2 uv(0.1f + 0.8f * ((i * 37) % 100) / 100.0f, 0.1f + 0.8f * ((i * 53) % 100) / 100.0f);
    texels += eng::PaintDecalUv(*s.texture, uv, brush);
    benchmark::DoNotOptimize(s.channels->countG());
    benchmark::DoNotOptimize(s.changes->count());
    ++i;
  }
  state.counters["texels/stroke"] = benchmark::Counter(static_cast<double>(texels) / std::max(1, i));
}
BENCHMARK(BM_StrokeWithCounterUpdate);

// The same stroke pressed onto the sphere at a world point (the spray's and the mask's way).
void BM_StrokeAtWorldPoint(benchmark::State& state) {
  Scene& s = TheScene();
  eng::DecalBrush brush;
  brush.size = eng::Vec2(0.12f, 0.12f);
  brush.hardness = 0.6f;
  int i = 0;
  int64_t texels = 0;
  for (auto _ : state) {
    brush.color = (i & 1) ? eng::Color(0.1f, 0.9f, 0.3f, 1) : eng::Color(0.9f, 0.1f, 0.6f, 1);
    const float x = -0.2f + 0.4f * ((i * 37) % 100) / 100.0f;
    texels += eng::PaintDecalAt(eng::Vec3(x, 0, -0.5f), eng::Quat(1, 0, 0, 0), brush);
    benchmark::DoNotOptimize(s.channels->countG());
    ++i;
  }
  state.counters["texels/stroke"] = benchmark::Counter(static_cast<double>(texels) / std::max(1, i));
}
BENCHMARK(BM_StrokeAtWorldPoint);

// Counting the whole texture again, as a counter without per-texel state would after a stroke.
void BM_FullRecount(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    s.channels->Remeasure();
    s.changes->Remeasure();
    benchmark::DoNotOptimize(s.channels->countG());
    benchmark::DoNotOptimize(s.changes->count());
  }
}
BENCHMARK(BM_FullRecount);

// The plain pass over the texture's bytes, for reference.
void BM_PlainChannelPass(benchmark::State& state) {
  Scene& s = TheScene();
  const std::span<const eng::Rgba8> px = s.texture->pixels();
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(px.data());
  const size_t n = px.size();
  for (auto _ : state) {
    long green = 0;
    for (size_t i = 0; i < n; ++i) green += bytes[4 * i + 1] >= 128;
    benchmark::DoNotOptimize(green);
  }
  state.counters["texels"] = static_cast<double>(n);
}
BENCHMARK(BM_PlainChannelPass);

class Capture : public benchmark::ConsoleReporter {
 public:
  Capture() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    // One time per benchmark: the median when repetitions ran, else the single run.
    for (const Run& r : runs) {
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (r.run_type != Run::RT_Iteration && !median) continue;
      const std::string name = r.run_name.function_name;
      if (!median && medians_.count(name)) continue;
      if (median) medians_.insert(name);
      times[name] = r.GetAdjustedRealTime();
      if (auto it = r.counters.find("texels/stroke"); it != r.counters.end() && name == "BM_StrokeWithCounterUpdate")
        texelsPerStroke = it->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
  double texelsPerStroke = 0;

 private:
  std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Capture reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double stroke = reporter.times["BM_StrokeWithCounterUpdate"];
  const double full = reporter.times["BM_FullRecount"];
  const double plain = reporter.times["BM_PlainChannelPass"];
  if (stroke > 0 && full > 0)
    std::printf("full recount of %dx%d / stroke with counter update: %.1fx\n", kSide, kSide, full / stroke);
  if (plain > 0 && full > 0)
    std::printf("full remeasure / plain pass over the same %dx%d bytes = %.2f (goal: at most 2)\n", kSide, kSide,
                full / plain);
  if (plain > 0 && stroke > 0 && reporter.texelsPerStroke > 0) {
    const double plainForStroke = plain * reporter.texelsPerStroke / (static_cast<double>(kSide) * kSide);
    std::printf("stroke with counters / plain pass over its %.0f texels = %.1f (goal: at most 20)\n",
                reporter.texelsPerStroke, stroke / plainForStroke);
  }
  benchmark::Shutdown();
  return 0;
}
