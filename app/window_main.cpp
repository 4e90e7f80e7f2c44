#include "app/window_main.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>

#include "app/memory_report.h"
#include "backends/audio/sdl_audio.h"
#include "backends/gl/gl_renderer.h"
#include "backends/sdl/sdl_window.h"
#include "engine/audio/mixer.h"
#include "engine/input_state.h"
#include "engine/render/ads_overlay.h"
#include "engine/render/draw_list.h"
#include "engine/world.h"
#include "platform/ads.h"
#include "platform/system.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// The longest step one frame may take: after a stall (a window drag, a breakpoint) the game
// slows down instead of jumping ahead.
constexpr float kMaxStep = 0.1f;

struct FrameStats {
  double seconds = 0, frameMs = 0, worstMs = 0;
  int frames = 0;
  void Add(double ms) {
    frameMs += ms;
    worstMs = std::max(worstMs, ms);
    ++frames;
  }
};

}  // namespace


int RunWindow(eng::World& world, const WindowOptions& o, std::ostream& out, std::ostream& err) {
  return RunWindow([&world]() -> eng::World* { return &world; }, o, out, err);
}

int RunWindow(const std::function<eng::World*()>& worldWhenReady, const WindowOptions& o, std::ostream& out,
              std::ostream& err) {
  auto sinceStart = [] { return MillisecondsSinceStart(); };
  std::optional<DrawingHeapScope> opening(std::in_place);  // the window, the context, the renderer
  eng::SdlWindow window;
  eng::WindowConfig wc;
  wc.title = o.title;
  wc.width = o.width;
  wc.height = o.height;
  wc.hidden = o.hidden;
  wc.forceOffscreen = o.forceOffscreen;
  wc.vsync = o.vsync;
  wc.fitDisplay = o.fitDisplay;
  if (!window.Open(wc)) {
    err << "trimvale: no window could be opened (" << window.error() << ")\n";
    return 1;
  }
  const double windowOpen = sinceStart();
  eng::GlRenderer renderer;
  // Smooth edges, except on a software GL in the interactive loop, where they would cost two
  // or three times the frame (a screenshot can afford them).
  const int samples = (eng::GlRenderer::IsSoftwareRenderer() && o.screenshot.empty()) ? 0 : 4;
  if (!renderer.Init(window.isGles(), samples)) {
    err << "trimvale: the renderer could not start (" << renderer.error() << ")\n";
    return 1;
  }
  // The drawing code a frame needs is made by the driver the first time it is used: draw a
  // made-up frame now, while the game may still be booting, so the first real one finds it
  // ready.
  renderer.WarmUp(window.viewport().width, window.viewport().height);
  opening.reset();
  const double rendererReady = sinceStart();
  eng::World* ready = worldWhenReady();
  if (!ready) {
    DrawingHeapScope closing;
    renderer.Shutdown();
    window.Close();
    return kNoWorld;
  }
  eng::World& world = *ready;
  const double booted = sinceStart();  // the content read, the store open, the first scene built
  // The sound device opens once the first frame is on screen (finding out that there is none
  // can take a tenth of a second); what the game plays before then waits in the mixer.
  eng::SdlAudioBackend audio;
  bool sound = false, soundOpened = !o.audio;
  if (o.audio) eng::SetAudioBackend(&audio);
  auto describe = [&] {
    if (o.stats)
      out << "window: " << window.videoDriver() << ", " << window.glVersion()
          << (window.vsyncActive() ? ", vsync" : ", no vsync") << ", sound: " << (sound ? audio.driver() : "none") << "\n";
  };
  auto openSound = [&] {
    soundOpened = true;
    sound = audio.Open();
    if (!sound) eng::SetAudioBackend(nullptr);
    describe();
  };
  if (!o.audio) describe();

  eng::InputState* input = world.GetModule<eng::InputState>();
  // While the rewarded-video stand-in shows it takes every touch: the skip button ends it.
  window.pressFilter = [&window](int button, eng::Vec2 p) {
    if (!eng::Ads::IsShowing()) return false;
    const eng::GameViewport& vp = window.viewport();
    if (button == 0 && eng::AdsSkipButtonRect(vp.width, vp.height).Contains(p)) eng::Ads::Skip();
    return true;
  };
  float videoLength = 0;  // of the video showing: its seconds left when it first showed
  eng::SetDrawListOverlay([&videoLength](eng::World&, eng::DrawList& list) {
    if (!eng::Ads::IsShowing()) {
      videoLength = 0;
      return;
    }
    videoLength = std::max(videoLength, eng::Ads::SecondsLeft());
    eng::AddAdsOverlay(list, eng::Ads::SecondsLeft(), videoLength);
  });

  const bool offscreen = window.videoDriver() == "offscreen";
  const double frameBudget = o.maxFps > 0 ? 1.0 / o.maxFps : 0.0;
  const double startTime = world.time();
  auto last = Clock::now();
  FrameStats stats;
  uint64_t lastPrint = 0;
  long drawnFrames = 0;
  int drawn = 0;  // frames drawn in the current stats second
  int pulses = eng::Haptics::PulseCount();
  auto nudgeUntil = Clock::time_point{};
  bool nudged = false;
  int rc = 0;
  bool running = true;
  bool firstShown = false;
  while (running) {
    const auto frameStart = Clock::now();
    if (!window.PumpEvents(input, &world)) break;
    const float dt = std::clamp(std::chrono::duration<float>(frameStart - last).count(), 0.0f, kMaxStep);
    last = frameStart;
    world.Step(dt);
    if (o.onFrame && !o.onFrame(world)) running = false;

    eng::DrawList list = eng::BuildDrawList(world);
    const double played = world.time() - startTime;
    const bool shotDue = !o.screenshot.empty() && played >= o.screenshotAfter;
    // An idle screen (nothing moved, nothing changed) is not drawn again: the window keeps
    // showing it, and the loop sleeps. It is redrawn whenever the window asks (shown again,
    // resized, uncovered).
    const uint64_t print = list.Fingerprint();
    const bool redraw = window.TakeRedrawRequest() || shotDue || print != lastPrint || drawnFrames == 0;
    if (redraw) {
      DrawingHeapScope drawing;
      renderer.Render(list);
      lastPrint = print;
      ++drawnFrames;
      ++drawn;
    }
    if (shotDue) {
      if (renderer.SaveScreenshot(o.screenshot)) {
        out << "screenshot: " << o.screenshot << "\n";
      } else {
        err << "trimvale: could not write the screenshot " << o.screenshot << "\n";
        rc = 1;
      }
      running = false;
    }
    if (o.quitAfter > 0 && played >= o.quitAfter) running = false;
    // A light haptic pulse shows as a short nudge of the picture (a desktop cannot buzz).
    if (eng::Haptics::PulseCount() != pulses) {
      pulses = eng::Haptics::PulseCount();
      nudgeUntil = frameStart + std::chrono::milliseconds(90);
    }
    const bool nudging = frameStart < nudgeUntil;
    // Nobody can see an offscreen window: copying the frame into it would be wasted work.
    if ((redraw || nudging || nudged) && !offscreen) {
      eng::GameViewport vp = window.viewport();
      if (nudging) {
        const float t = std::chrono::duration<float>(nudgeUntil - frameStart).count();
        vp.x += static_cast<int>(std::lround(3.0 * std::sin(t * 140.0)));
        vp.y += static_cast<int>(std::lround(2.0 * std::cos(t * 110.0)));
      }
      DrawingHeapScope drawing;
      renderer.Present(window.drawableWidth(), window.drawableHeight(), vp);
      window.Swap();
    }
    if (redraw && !firstShown) {
      firstShown = true;
      if (o.startupTime) {
        const double shown = sinceStart();
        timespec cpu{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        out << "first frame: " << shown << " ms after start (window open at " << windowOpen
            << " ms, drawing ready at " << rendererReady << " ms, game ready at " << booted << " ms; "
            << static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) * 1e-6
            << " ms of CPU on all threads)\n";
      }
    }
    if (firstShown && !soundOpened) openSound();
    nudged = nudging;

    const double workMs = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
    if (o.stats) {
      stats.Add(workMs);
      stats.seconds += dt;
      if (stats.seconds >= 1.0) {
        const eng::RenderStats& r = renderer.stats();
        out << "frame " << stats.frameMs / stats.frames << " ms (worst " << stats.worstMs << "), "
            << stats.frames << " frames, " << drawn << " drawn, " << r.drawCalls << " draw calls, "
            << r.triangles << " triangles, " << r.instances << " instances, " << r.uiQuads << " ui quads\n";
        stats = {};
        drawn = 0;
      }
    }
    // Pace to the frame budget when the swap did not (no vsync here, or a driver that
    // claims it but does not wait).
    if (frameBudget > 0) {
      const auto due = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameBudget));
      if (Clock::now() < due) std::this_thread::sleep_until(due);
    }
  }

  // Closing the game is leaving it, as on a phone: the game hears that it lost the focus (and
  // saves what it keeps for that moment, like the time it was closed) before it goes.
  if (window.hasFocus()) world.SendApplicationFocus(false);
  eng::SetDrawListOverlay(nullptr);
  window.pressFilter = nullptr;
  if (o.audio) eng::SetAudioBackend(nullptr);
  audio.Close();
  DrawingHeapScope closing;
  renderer.Shutdown();
  window.Close();
  return rc;
}

// ---- screenshots of a headless world

namespace {
struct ScreenshotWindow {
  eng::SdlWindow window;
  eng::GlRenderer renderer;
  bool tried = false, ok = false;
  std::string problem;
};
std::unique_ptr<ScreenshotWindow> g_shot;
}  // namespace

bool RenderWorldScreenshot(eng::World& world, const std::string& file, std::string& problem, int width, int height) {
  DrawingHeapScope drawing;
  if (!g_shot) g_shot = std::make_unique<ScreenshotWindow>();
  ScreenshotWindow& s = *g_shot;
  if (!s.tried) {
    s.tried = true;
    eng::WindowConfig wc;
    wc.hidden = true;
    wc.vsync = false;
    wc.width = width;
    wc.height = height;
    if (!s.window.Open(wc)) s.problem = "no window could be opened (" + s.window.error() + ")";
    else if (!s.renderer.Init(s.window.isGles())) s.problem = "the renderer could not start (" + s.renderer.error() + ")";
    else s.ok = true;
  }
  if (!s.ok) {
    problem = s.problem;
    return false;
  }
  // Drawn at the size asked for, whatever screen size the run's input has.
  eng::InputState* input = world.GetModule<eng::InputState>();
  const int keepW = input ? input->width() : 0, keepH = input ? input->height() : 0;
  if (input) input->SetScreenSize(width, height);
  eng::DrawList list = eng::BuildDrawList(world);
  if (input) input->SetScreenSize(keepW, keepH);
  list.screenWidth = width;
  list.screenHeight = height;
  s.renderer.Render(list);
  if (!s.renderer.SaveScreenshot(file)) {
    problem = "could not write " + file;
    return false;
  }
  return true;
}

void ReleaseScreenshotWindow() {
  DrawingHeapScope drawing;
  g_shot.reset();
}

}  // namespace app
