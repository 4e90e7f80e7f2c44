// Trimvale in a browser page: the browser's own frame loop drives the game.
//
// The page first brings the saved progress in from the browser's IndexedDB (an asynchronous
// step), then boots the game exactly as the window does and steps it by the real time between
// the browser's frames. An idle screen is not drawn again. With "?autoplay=N" in the address
// the built-in player first plays N levels (headless, as `trimvale autoplay` does) and reports
// on the console and in Module.trimvale.autoplay; the game then starts where it left off.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/autoplay.h"
#include "app/game.h"
#include "app/scenario.h"
#include "backends/gl/gl_renderer.h"
#include "backends/web/web_audio.h"
#include "backends/web/web_page.h"
#include "engine/audio/mixer.h"
#include "engine/render/ads_overlay.h"
#include "engine/render/draw_list.h"
#include "platform/ads.h"
#include "platform/prefs.h"
#include "platform/scenes.h"

namespace {

constexpr float kMaxStep = 0.1f;

struct Page {
  enum class Phase { Loading, Running, Failed } phase = Phase::Loading;
  eng::WebPage page;
  eng::GlRenderer renderer;
  eng::WebAudioBackend audio;
  std::unique_ptr<app::Game> game;
  double last = 0;
  uint64_t lastPrint = 0;
  long drawn = 0;
  float videoLength = 0;
};
Page* g_page = nullptr;

void SetStatus(const std::string& text) {
  EM_ASM({ Module.setStatus(UTF8ToString($0)); }, text.c_str());
}

int AutoplayLevels() {
  return EM_ASM_INT({
    var n = parseInt(new URLSearchParams(window.location.search).get('autoplay') || '0', 10);
    return (n > 0 && n <= 100) ? n : 0;
  });
}

app::GameConfig PageConfig() {
  app::GameConfig cfg;
  cfg.dataDir = "/save/trimvale";
  cfg.seed = static_cast<uint64_t>(emscripten_get_now());
  return cfg;
}

bool Boot(Page& p) {
  if (!p.page.Open()) {
    SetStatus("Trimvale needs WebGL2, which this browser does not give.");
    return false;
  }
  if (!p.renderer.Init(true, 0)) {
    SetStatus("Trimvale could not start its drawing: " + p.renderer.error());
    return false;
  }
  if (int levels = AutoplayLevels()) {
    std::ostringstream out, err;
    const int rc = app::RunAutoplay(PageConfig(), levels, out, err);
    const std::string report = out.str() + err.str() + "exit " + std::to_string(rc);
    std::cout << report << std::endl;
    EM_ASM({ Module.trimvale.autoplay = UTF8ToString($0); }, report.c_str());
  }
  app::GameConfig cfg = PageConfig();
  cfg.headless = false;
  p.game = std::make_unique<app::Game>(cfg);
  std::ostringstream err;
  if (p.game->BootReporting(err) != 0) {
    SetStatus(err.str());
    return false;
  }
  if (!err.str().empty()) std::cerr << err.str();
  if (p.audio.Open()) eng::SetAudioBackend(&p.audio);
  p.page.Attach(&p.game->input(), &p.game->world());
  p.page.pressFilter = [&p](eng::Vec2 at) {
    if (!eng::Ads::IsShowing()) return false;
    const eng::GameViewport& vp = p.page.viewport();
    if (eng::AdsSkipButtonRect(vp.width, vp.height).Contains(at)) eng::Ads::Skip();
    return true;
  };
  eng::SetDrawListOverlay([&p](eng::World&, eng::DrawList& list) {
    if (!eng::Ads::IsShowing()) {
      p.videoLength = 0;
      return;
    }
    p.videoLength = std::max(p.videoLength, eng::Ads::SecondsLeft());
    eng::AddAdsOverlay(list, eng::Ads::SecondsLeft(), p.videoLength);
  });
  p.game->Start();
  p.last = emscripten_get_now();
  return true;
}

void Frame() {
  Page& p = *g_page;
  if (p.phase == Page::Phase::Failed) return;
  if (p.phase == Page::Phase::Loading) {
    if (!EM_ASM_INT({ return Module.trimvaleSaveReady | 0; })) return;
    if (!Boot(p)) {
      p.phase = Page::Phase::Failed;
      return;
    }
    p.phase = Page::Phase::Running;
  }
  const double now = emscripten_get_now();
  const float dt = std::clamp(static_cast<float>((now - p.last) / 1000.0), 0.0f, kMaxStep);
  p.last = now;
  p.page.UpdateSize();
  p.game->world().Step(dt);
  p.audio.Pump();

  eng::DrawList list = eng::BuildDrawList(p.game->world());
  const uint64_t print = list.Fingerprint();
  if (p.page.TakeRedrawRequest() || print != p.lastPrint || p.drawn == 0) {
    p.renderer.Render(list);
    p.renderer.Present(p.page.drawableWidth(), p.page.drawableHeight(), p.page.viewport());
    p.lastPrint = print;
    if (p.drawn++ == 0) {
      EM_ASM({
        Module.trimvale.firstFrameMs = performance.now();
        document.getElementById('status').style.display = 'none';
      });
    }
  }
  EM_ASM({ Module.trimvale.scene = $0; }, eng::Scenes::ActiveIndex());
}

}  // namespace

// For scripts driving the page (the browser test): where a named object shows, in the canvas's
// CSS pixels ("x,y", or "" when it is not on screen), and a stored integer.
extern "C" EMSCRIPTEN_KEEPALIVE const char* trimvale_locate(const char* name) {
  static std::string answer;
  answer.clear();
  if (!g_page || g_page->phase != Page::Phase::Running || !name) return answer.c_str();
  if (eng::GameObject* obj = eng::FindObject(name))
    if (auto at = app::LocateOnScreen(obj)) {
      const eng::Vec2 css = g_page->page.GameToCss(*at);
      answer = std::to_string(css.x) + "," + std::to_string(css.y);
    }
  return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE int trimvale_get_int(const char* key, int fallback) {
  return key ? eng::PlayerPrefs::GetInt(key, fallback) : fallback;
}

int main() {
  g_page = new Page();
  // The saved progress lives in the browser's IndexedDB, mounted at /save; it is read in once
  // (asynchronously) before the game boots, and written back after every save.
  EM_ASM({
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    FS.syncfs(true, function (err) {
      if (err) console.warn('Trimvale: saved progress could not be read from the browser: ' + err);
      Module.trimvaleSaveReady = 1;
    });
    // Leaving the page writes what is pending.
    window.addEventListener('pagehide', function () { FS.syncfs(false, function () {}); });
  });
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
