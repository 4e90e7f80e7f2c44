#include "app/headless.h"

#include <iostream>
#include <optional>

#include "app/memory_report.h"
#include "engine/content/content_store.h"
#include "platform/log.h"
#include "platform/scenes.h"

namespace app {

int RunHeadless(GameConfig cfg, double seconds, std::ostream& out, std::ostream& err) {
  cfg.headless = true;
  Game game(cfg);
  if (int rc = game.BootReporting(err); rc != 0) return rc;
  std::optional<MemoryReporter> memory;
  if (MemoryReportWanted()) memory.emplace(game.world(), out);
  try {
    // Started past the splash: the shared objects it would have left alive come first.
    if (cfg.startScene != 0) game.CreateSharedObjects();
    game.Start();
    game.Stepper().Run(seconds);
  } catch (const eng::ContentError& e) {
    err << "Broken content: " << e.what() << "\n";
    return 2;
  }
  out << "Ran " << seconds << " s headless; scene " << eng::Scenes::ActiveIndex() << "\n";
  return 0;
}

}  // namespace app
