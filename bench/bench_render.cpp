// Drawing, headless through the offscreen driver:
//
//   BM_GroomingView/540, /1080  the first level's grooming scene as shipped (its hairs where
//                               the scene puts them, seen from the grooming camera once it has
//                               settled), at 540x960 and 1080x1920
//   BM_BusyGroomingFrame/N      a made-up busier picture: N hair strands, particles, a full
//                               interface with text
//   BM_BuildBusyDrawList        building that list on the CPU
//
// Each frame is waited for (glFinish), not read back. Reports the frame time, the draw calls,
// which instancing and batching keep to a handful, the triangles drawn, and cpu_ms: the CPU
// time of every thread of the process a frame (a software GL draws on several).
// For two cores and two software-GL threads: taskset -c 0,1 env LP_NUM_THREADS=2 bench_render
// TRIMVALE_BENCH_SHOTS=folder writes a PNG of each grooming view.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <ctime>

#include "app/game.h"
#include "backends/gl/gl_renderer.h"
#include "backends/sdl/sdl_window.h"
#include "engine/fixed_step.h"
#include "engine/input_state.h"
#include "engine/render/draw_list.h"
#include "platform/clock.h"
#include "platform/mesh.h"
#include "platform/prefs.h"

namespace {

using namespace eng;

// CPU time of every thread of the process (the software GL's drawing threads included).
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

MeshRef Shared(PrimitiveType t) {
  const auto m = SharedPrimitive(t);  // one copy for the whole program
  return {m.get(), 100 + static_cast<uint64_t>(t), 1};
}

DrawList BusyGroomingFrame(int hairs) {
  DrawList list;
  list.screenWidth = 540;
  list.screenHeight = 960;
  list.hasCamera = true;
  list.cameraPosition = {0, 1.7f, -2.2f};
  list.view = glm::lookAtLH(list.cameraPosition, Vec3(0, 1.6f, 0), Vec3(0, 1, 0));
  list.projection = glm::perspectiveLH_NO(50 * kDeg2Rad, 540.f / 960.f, 0.1f, 100.f);
  // Head, body, chair, counter, floor.
  list.AddMesh(Shared(PrimitiveType::Sphere), {}, glm::scale(glm::translate(Mat4(1), {0, 1.6f, 0}), Vec3(0.6f)), {1, 0.82f, 0.7f, 1});
  list.AddMesh(Shared(PrimitiveType::Capsule), {}, glm::scale(glm::translate(Mat4(1), {0, 0.8f, 0.1f}), Vec3(0.7f, 0.5f, 0.5f)), {0.4f, 0.6f, 0.9f, 1});
  list.AddMesh(Shared(PrimitiveType::Plane), {}, Mat4(1), {0.9f, 0.85f, 0.8f, 1});
  for (int i = 0; i < 12; ++i)
    list.AddMesh(Shared(PrimitiveType::Cube), {}, glm::translate(Mat4(1), {-3.0f + i * 0.5f, 0.5f, 2.0f}), {0.8f, 0.7f, 0.9f, 1});
  // Hair: small capsules (as the hair template makes them) over the top half of the head.
  const float golden = 2.39996323f;
  for (int i = 0; i < hairs; ++i) {
    const float y = 1.0f - (i + 0.5f) / static_cast<float>(hairs);  // 1..0: the upper half
    const float r = std::sqrt(1 - y * y);
    const Vec3 n(std::cos(golden * i) * r, y, std::sin(golden * i) * r);
    Mat4 m = glm::translate(Mat4(1), Vec3(0, 1.6f, 0) + n * 0.3f);
    m = m * glm::mat4_cast(glm::rotation(Vec3(0, 1, 0), n)) * glm::scale(Mat4(1), Vec3(0.014f, 0.015f, 0.014f));
    list.AddMesh(Shared(PrimitiveType::Capsule), {}, m, {0.27f, 0.17f, 0.1f, 1});
  }
  for (int i = 0; i < 300; ++i)
    list.billboards.push_back({{std::sin(i * 0.7f) * 0.5f, 1.2f + (i % 30) * 0.03f, -0.3f}, 0.03f, {1, 1, 1, 0.7f}, 0});
  list.lines.push_back({{0.5f, 2.2f, -0.5f}, {0, 1.8f, 0}, 0.03f, {1, 1, 1, 0.8f}, {0.6f, 0.8f, 1, 0.2f}});
  // The interface: a progress strip, tool buttons, money and a price.
  for (int i = 0; i < 6; ++i) {
    UiDraw b;
    b.look = UiLook::Button;
    b.rect = {20.0f + i * 86, 40, 76, 76};
    b.color = {0.6f, 0.8f, 1, 1};
    list.ui.push_back(b);
    UiDraw t;
    t.kind = UiDraw::Text;
    t.rect = b.rect;
    t.text = std::to_string(i + 1);
    t.fontSize = 36;
    list.ui.push_back(t);
  }
  UiDraw ring;
  ring.sprite = "circle";
  ring.rect = {400, 820, 110, 110};
  ring.fill = UiFill::Radial;
  ring.fillAmount = 0.6f;
  ring.color = {1, 0.6f, 0.5f, 1};
  list.ui.push_back(ring);
  UiDraw money;
  money.kind = UiDraw::Text;
  money.rect = {20, 860, 300, 80};
  money.text = "12,345 $";
  money.fontSize = 52;
  money.color = {1, 1, 1, 1};
  list.ui.push_back(money);
  return list;
}

struct Context {
  SdlWindow window;
  GlRenderer renderer;
  bool ok = false;
  Context() {
    WindowConfig c;
    c.hidden = true;
    c.forceOffscreen = true;
    c.vsync = false;
    // Multisampled as the window loop would be: not on a software GL.
    ok = window.Open(c) && renderer.Init(window.isGles(), GlRenderer::IsSoftwareRenderer() ? 0 : 4);
  }
};

Context& Gl() {
  static Context c;
  return c;
}

void BM_BusyGroomingFrame(benchmark::State& state) {
  Context& gl = Gl();
  if (!gl.ok) {
    state.SkipWithError("no GL context can be made here");
    return;
  }
  const DrawList list = BusyGroomingFrame(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    gl.renderer.Render(list);
    glFinish();  // the frame is drawn when this returns
  }
  const RenderStats& s = gl.renderer.stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
  state.counters["instances"] = s.instances;
}
BENCHMARK(BM_BusyGroomingFrame)->Arg(500)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The grooming scene as the game builds it, after its camera has settled on the head.
struct GroomingScene {
  std::filesystem::path dir;
  eng::FixedWallClock clock;
  std::unique_ptr<app::Game> game;
  std::string error;
  GroomingScene() {
    char tmpl[] = "/tmp/trimvale-bench-render-XXXXXX";
    dir = mkdtemp(tmpl);
    app::GameConfig cfg;
    cfg.dataDir = dir;
    cfg.startScene = 4;  // the first level's grooming
    cfg.clock = &clock;
    game = std::make_unique<app::Game>(cfg);
    if (game->Boot(error) != 0) {
      game.reset();
      return;
    }
    eng::PlayerPrefs::SetInt("tutochek", 1);
    game->CreateSharedObjects();
    game->Start();
    eng::FixedStepper stepper = game->Stepper();
    stepper.Frames(180);  // three seconds: the camera is there
  }
  ~GroomingScene() {
    game.reset();
    std::filesystem::remove_all(dir);
  }
  DrawList View(int width, int height) {
    game->world().GetModule<InputState>()->SetScreenSize(width, height);
    return BuildDrawList(game->world());
  }
};

void BM_GroomingView(benchmark::State& state) {
  Context& gl = Gl();
  if (!gl.ok) {
    state.SkipWithError("no GL context can be made here");
    return;
  }
  static GroomingScene scene;
  if (!scene.game) {
    state.SkipWithError(("the grooming scene did not load: " + scene.error).c_str());
    return;
  }
  const int width = static_cast<int>(state.range(0));
  const DrawList list = scene.View(width, width * 16 / 9);
  // TRIMVALE_BENCH_SHOTS=folder: a PNG of each view, to compare the look before and after a
  // change to the drawing.
  if (const char* shots = std::getenv("TRIMVALE_BENCH_SHOTS")) {
    gl.renderer.Render(list);
    const std::string file = std::string(shots) + "/grooming_" + std::to_string(width) + ".png";
    if (!gl.renderer.SaveScreenshot(file)) std::fprintf(stderr, "could not write %s\n", file.c_str());
  }
  const double cpu0 = ProcessCpuSeconds();
  for (auto _ : state) {
    gl.renderer.Render(list);
    glFinish();
  }
  state.counters["cpu_ms"] = (ProcessCpuSeconds() - cpu0) * 1e3 / static_cast<double>(state.iterations());
  const RenderStats& s = gl.renderer.stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
  state.counters["instances"] = s.instances;
  std::printf("grooming view %dx%d: %ld triangles in %ld draw calls\n", width, width * 16 / 9,
              static_cast<long>(s.triangles), static_cast<long>(s.drawCalls));
}
// With --benchmark_repetitions=N the fastest run shows too: on a busy machine it is the
// steadiest figure (other work only ever makes a frame slower).
BENCHMARK(BM_GroomingView)
    ->Arg(540)
    ->Arg(1080)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

// Building the frame's list on the CPU (grouping thousands of instances by mesh).
void BM_BuildBusyDrawList(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BusyGroomingFrame(3000));
}
BENCHMARK(BM_BuildBusyDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
