#include "app/window_entry.h"

#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "app/memory_report.h"
#include "app/trace_hooks.h"
#include "engine/content/content_store.h"
#include "platform/log.h"
#include "platform/mesh.h"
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
  // The content is read, the store opened and the first scene built on a second thread while
  // this one opens the window and gets the drawing ready: on two cores the first frame comes
  // about a window's opening sooner.
  int bootRc = 0;
  std::ostringstream bootErr;
  // Both threads take the shared primitive meshes (the scene's renderers, the made-up frame):
  // made here first, they are only read from then on.
  for (eng::PrimitiveType t : {eng::PrimitiveType::Cube, eng::PrimitiveType::Sphere, eng::PrimitiveType::Cylinder,
                               eng::PrimitiveType::Capsule, eng::PrimitiveType::Plane, eng::PrimitiveType::Quad})
    eng::SharedPrimitive(t);
  std::thread boot([&] {
    bootRc = game.BootReporting(bootErr);
    if (bootRc != 0) return;
    try {
      // Started past the splash: the shared objects it would have left alive come first.
      if (cfg.startScene != 0) game.CreateSharedObjects();
      game.Start();
    } catch (const eng::ContentError& e) {
      bootErr << "Broken content: " << e.what() << "\n";
      bootRc = 2;
    }
  });
  auto joinBoot = [&] {
    if (!boot.joinable()) return;
    boot.join();
    err << bootErr.str();
  };
  std::optional<MemoryReporter> memory;
  WindowOptions o;
  o.screenshot = run.screenshot;
  o.screenshotAfter = run.screenshotAfter;
  o.fitDisplay = true;
  o.stats = run.stats;
  o.startupTime = run.startupTime;
  int rc = 0;
  try {
    rc = RunWindow(
        [&]() -> eng::World* {
          joinBoot();
          if (bootRc != 0) return nullptr;
          if (MemoryReportWanted()) memory.emplace(game.world(), out);
          return &game.world();
        },
        o, out, err);
  } catch (const eng::ContentError& e) {
    err << "Broken content: " << e.what() << "\n";
    rc = 2;
  }
  joinBoot();
  return bootRc != 0 ? bootRc : rc;
#else
  (void)cfg;
  (void)run;
  (void)out;
  err << "This build has no window; try --headless or autoplay.\n";
  return 1;
#endif
}

}  // namespace app
