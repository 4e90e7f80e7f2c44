#include "app/window_entry.h"

#include <iostream>
#include <optional>

#include "app/memory_report.h"
#include "app/trace_hooks.h"
#include "engine/content/content_store.h"
#include "platform/log.h"
#ifdef TRIMVALE_HAS_WINDOW
#include "app/window_main.h"
#endif

namespace app {

void InstallScreenshotter() {
#ifdef TRIMVALE_HAS_WINDOW
  SetScreenshotter([](Game& game, const std::string& file, int width, int height, std::string& problem) {
    return RenderWorldScreenshot(game.world(), file, problem, width, height);
  });
#endif
}

int RunWindowed(GameConfig cfg, const WindowRun& run, std::ostream& out, std::ostream& err) {
#ifdef TRIMVALE_HAS_WINDOW
  cfg.headless = false;
  Game game(cfg);
  if (int rc = game.BootReporting(err); rc != 0) return rc;
  std::optional<MemoryReporter> memory;
  if (MemoryReportWanted()) memory.emplace(game.world(), out);
  WindowOptions o;
  o.screenshot = run.screenshot;
  o.screenshotAfter = run.screenshotAfter;
  o.fitDisplay = true;
  o.stats = run.stats;
  o.startupTime = run.startupTime;
  try {
    // Started past the splash: the shared objects it would have left alive come first.
    if (cfg.startScene != 0) game.CreateSharedObjects();
    game.Start();
    return RunWindow(game.world(), o, out, err);
  } catch (const eng::ContentError& e) {
    err << "Broken content: " << e.what() << "\n";
    return 2;
  }
#else
  (void)cfg;
  (void)run;
  (void)out;
  err << "This build has no window; try --headless or autoplay.\n";
  return 1;
#endif
}

}  // namespace app
