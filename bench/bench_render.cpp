// One frame of the busiest picture the game draws: a head with a few thousand hair strands,
// the barbershop around it, sprays of particles and a full interface with text, drawn
// headless through the offscreen driver. Reports the frame time and the draw calls, which
// instancing and batching keep to a handful.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "backends/gl/gl_renderer.h"
#include "backends/sdl/sdl_window.h"
#include "engine/render/draw_list.h"
#include "platform/mesh.h"

namespace {

using namespace eng;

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
  std::vector<uint8_t> px;
  int w, h;
  for (auto _ : state) {
    gl.renderer.Render(list);
    // Reading one pixel waits for the frame to finish drawing.
    gl.renderer.ReadPixels(px, w, h);
  }
  const RenderStats& s = gl.renderer.stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
  state.counters["instances"] = s.instances;
}
BENCHMARK(BM_BusyGroomingFrame)->Arg(500)->Arg(3000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Building the frame's list on the CPU (grouping thousands of instances by mesh).
void BM_BuildBusyDrawList(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BusyGroomingFrame(3000));
}
BENCHMARK(BM_BuildBusyDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
